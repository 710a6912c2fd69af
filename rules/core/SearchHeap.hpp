#pragma once

namespace engine_kiro::core {

// Keeps freed heap memory in the process between searches. Each search tree is built and freed
// within one move; when the allocator hands that memory back to the system and maps it again for
// the next tree, a move arrives milliseconds after its budget. Call once at start-up.
void keepSearchHeapMapped();

} // namespace engine_kiro::core
