#include "rules/core/SearchHeap.hpp"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace engine_kiro::core {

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
#if defined(M_TOP_PAD)
    malloc_trim(0);
#endif
}

} // namespace engine_kiro::core
