#pragma once

namespace fd {

// Sets the options of mimalloc, the allocator the release game is linked with when it is installed
// (src/app/CMakeLists.txt); called first thing in main, in place of the C library's heap settings.
void ApplyReleaseAllocatorSettings();

}  // namespace fd
