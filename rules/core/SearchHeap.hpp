#pragma once

#include <memory_resource>

namespace engine_kiro::core {

/// Where the arenas of search trees take their blocks: blocks handed back are kept (up to a cap)
/// and handed out again to the next tree of any thread, so a tree's memory is warm and never
/// scattered over the heaps of the threads that made it. releaseSearchHeap gives them back to
/// the system. Safe from any thread.
std::pmr::memory_resource* searchBlocks();

/// Lets every thread allocate from the one main heap. Each search starts fresh worker threads;
/// with a heap per thread, the freed trees stay in heaps that nothing can hand back to the system
/// while their slack (below) is kept, and each heap's touched share grows with the largest tree it
/// ever held. Call first thing in main, before any thread starts.
void shareOneHeap();

/// Keeps freed heap memory in the process between searches. Each search tree is built and freed
/// within one move; when the allocator hands that memory back to the system and maps it again for
/// the next tree, a move arrives milliseconds after its budget. Call once at start-up.
void keepSearchHeapMapped();

/// Hands the kept search blocks and the pages of freed search trees back to the system: the slack
/// above keeps them resident otherwise, and a long session would creep upwards game after game.
/// Call between games, while nothing is searched: never on the frame of a move, since the next
/// trees fault the pages in again.
void releaseSearchHeap();

} // namespace engine_kiro::core
