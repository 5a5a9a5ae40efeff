#pragma once

namespace fd {

// Sets up the C library's heap for the game's process; called first thing in main, before any
// thread starts. Nothing happens where the C library is not glibc. A release game linked with
// mimalloc sets that allocator's options instead (app/ReleaseAllocator.h).
void ApplyHeapSettings();

}  // namespace fd
