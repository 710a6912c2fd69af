#include "rules/core/SearchHeap.hpp"

#include <gtest/gtest.h>

#include <memory_resource>

namespace engine_kiro::core {
namespace {

// A tree's arena block handed back is the one the next tree gets, whichever thread asks.
TEST(SearchHeapTest, ABlockHandedBackIsHandedOutAgainUntilTheCacheIsReleased) {
    std::pmr::memory_resource* const blocks = searchBlocks();
    constexpr std::size_t kSize = 3 * 1024 * 1024 + 64;
    void* const first = blocks->allocate(kSize, 16);
    blocks->deallocate(first, kSize, 16);
    void* const again = blocks->allocate(kSize, 16);
    EXPECT_EQ(again, first);
    blocks->deallocate(again, kSize, 16);
    // A block of another size never takes it: the kept one is still held by the cache.
    void* const other = blocks->allocate(kSize + 16, 16);
    EXPECT_NE(other, first);
    blocks->deallocate(other, kSize + 16, 16);
    releaseSearchHeap();
}

} // namespace
} // namespace engine_kiro::core
