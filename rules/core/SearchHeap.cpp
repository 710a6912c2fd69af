#include "rules/core/SearchHeap.hpp"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

namespace engine_kiro::core {

namespace {

// The blocks of the arenas of finished trees, by size, until a later tree asks for one.
class BlockCache final : public std::pmr::memory_resource {
  public:
    // The blocks of the trees four threads hold at once, with room to spare; anything beyond is
    // handed back at once, so a long session cannot creep upwards through the cache.
    static constexpr std::size_t kKeptBytes = std::size_t{64} << 20;

    void clear() {
        std::lock_guard<std::mutex> const lock(mutex_);
        for (Block const& block : blocks_) {
            ::operator delete(block.memory, block.alignment);
        }
        blocks_.clear();
        kept_ = 0;
    }

  private:
    struct Block {
        void* memory;
        std::size_t size;
        std::align_val_t alignment;
    };

    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        auto const align = static_cast<std::align_val_t>(alignment);
        {
            std::lock_guard<std::mutex> const lock(mutex_);
            for (std::size_t i = blocks_.size(); i-- > 0;) {
                if (blocks_[i].size == bytes && blocks_[i].alignment == align) {
                    void* const memory = blocks_[i].memory;
                    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(i));
                    kept_ -= bytes;
                    return memory;
                }
            }
        }
        return ::operator new(bytes, align);
    }

    void do_deallocate(void* memory, std::size_t bytes, std::size_t alignment) override {
        auto const align = static_cast<std::align_val_t>(alignment);
        {
            std::lock_guard<std::mutex> const lock(mutex_);
            if (kept_ + bytes <= kKeptBytes) {
                blocks_.push_back({memory, bytes, align});
                kept_ += bytes;
                return;
            }
        }
        ::operator delete(memory, align);
    }

    bool do_is_equal(std::pmr::memory_resource const& other) const noexcept override {
        return this == &other;
    }

    std::mutex mutex_;
    std::vector<Block> blocks_;
    std::size_t kept_ = 0;
};

BlockCache& blockCache() {
    // Never destroyed: a tree may still hand a block back while the process exits.
    static BlockCache* const cache = new BlockCache();
    return *cache;
}

} // namespace

std::pmr::memory_resource* searchBlocks() {
    return &blockCache();
}

void shareOneHeap() {
#if defined(M_ARENA_MAX)
    mallopt(M_ARENA_MAX, 1);
#endif
}

void keepSearchHeapMapped() {
#if defined(M_TOP_PAD)
    // 64 MiB of slack above the top of each heap covers the largest tree of the hardest
    // difficulty, so the next tree reuses the pages of the last one.
    constexpr int kTopPad = 64 << 20;
    mallopt(M_TOP_PAD, kTopPad);
#endif
}

void releaseSearchHeap() {
    blockCache().clear();
#if defined(M_TOP_PAD)
    malloc_trim(0);
#endif
}

} // namespace engine_kiro::core
