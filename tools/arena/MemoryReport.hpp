#pragma once

#include <cstdint>
#include <string>

namespace drel::arena {

/// What the process holds at one moment: resident pages from /proc, and the allocator's own
/// account where the C library gives one (zero elsewhere).
struct MemorySample {
    long residentKiB = 0;
    /// Bytes handed out and not yet freed.
    std::uint64_t heapInUseKiB = 0;
    /// Freed bytes the allocator keeps for later requests instead of handing them back.
    std::uint64_t heapFreeKiB = 0;
    /// The allocator's arenas: one per thread that allocated at the same time as another.
    unsigned arenas = 0;
};

MemorySample sampleMemory();

/// "game=N rss_kib=R heap_in_use_kib=U heap_free_kib=F arenas=A"
std::string describeMemory(std::uint64_t game, MemorySample const& sample);

} // namespace drel::arena
