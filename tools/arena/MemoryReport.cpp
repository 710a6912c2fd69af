/*
 * Samples the memory of the running process and formats the sample as one line of text. The
 * resident size is read from /proc, while the heap figures and arena count exist only under glibc
 * and otherwise keep their zero defaults.
 */
#include "tools/arena/MemoryReport.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#if __has_include(<malloc.h>) && defined(__GLIBC__)
#include <malloc.h>
#define DREL_ARENA_MALLOC_INFO 1
#endif

namespace drel::arena {
namespace {

long residentKiB() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) {
        return 0;
    }
    long pages = 0;
    long resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
    std::fclose(statm);
    // The file counts in pages, so 500 pages of 4096 bytes give 500 * 4 = 2000 KiB. Unreadable
    // content gives 0.
    return read == 2 ? resident * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

#ifdef DREL_ARENA_MALLOC_INFO
// The allocator describes each arena as one <heap nr="..."> element of its report.
unsigned countArenas() {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* report = ::open_memstream(&text, &size);
    if (report == nullptr) {
        return 0;
    }
    const bool written = ::malloc_info(0, report) == 0;
    // The stream has to be closed before text is read, since only then are pointer and contents
    // final. The buffer belongs to the caller, hence the free below.
    std::fclose(report);
    unsigned arenas = 0;
    for (char const* at = text; written && at != nullptr && (at = std::strstr(at, "<heap nr="));
         ++at) {
        ++arenas;
    }
    std::free(text);
    return arenas;
}
#endif

} // namespace

MemorySample sampleMemory() {
    MemorySample sample;
    sample.residentKiB = residentKiB();
#ifdef DREL_ARENA_MALLOC_INFO
    struct mallinfo2 const info = ::mallinfo2();
    // Blocks mapped on their own are counted apart from the rest, so both are added.
    sample.heapInUseKiB = (info.uordblks + info.hblkhd) / 1024;
    sample.heapFreeKiB = info.fordblks / 1024;
    sample.arenas = countArenas();
#endif
    return sample;
}

std::string describeMemory(std::uint64_t game, MemorySample const& sample) {
    return "game=" + std::to_string(game) + " rss_kib=" + std::to_string(sample.residentKiB) +
           " heap_in_use_kib=" + std::to_string(sample.heapInUseKiB) +
           " heap_free_kib=" + std::to_string(sample.heapFreeKiB) +
           " arenas=" + std::to_string(sample.arenas);
}

} // namespace drel::arena
