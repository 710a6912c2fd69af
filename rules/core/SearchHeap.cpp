#include "rules/core/SearchHeap.hpp"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace engine_kiro::core {

void keepSearchHeapMapped() {
#if defined(M_TOP_PAD)
    // 64 MiB of slack above the top of each heap covers the largest tree of the hardest
    // difficulty, so the next tree reuses the pages of the last one.
    constexpr int kTopPad = 64 << 20;
    mallopt(M_TOP_PAD, kTopPad);
#endif
}

} // namespace engine_kiro::core
