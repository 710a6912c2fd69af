#pragma once

namespace engine_kiro::core {

/// Lets every thread allocate from the one main heap. Each search starts fresh worker threads;
/// with a heap per thread, the freed trees stay in heaps that nothing can hand back to the system
/// while their slack (below) is kept, and each heap's touched share grows with the largest tree it
/// ever held. Call first thing in main, before any thread starts.
void shareOneHeap();

/// Keeps freed heap memory in the process between searches. Each search tree is built and freed
/// within one move; when the allocator hands that memory back to the system and maps it again for
/// the next tree, a move arrives milliseconds after its budget. Call once at start-up.
void keepSearchHeapMapped();

/// Hands the pages of freed search trees back to the system: the slack above keeps them resident
/// otherwise, and a long session would creep upwards game after game. Call between games, while
/// nothing is searched: never on the frame of a move, since the next trees fault the pages in
/// again.
void releaseSearchHeap();

} // namespace engine_kiro::core
