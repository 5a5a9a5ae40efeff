#pragma once

#include <cstdint>

namespace fd {

// How a tutorial or prompt pointer moves: no pointer, a tap from one of four sides, a drag, a long
// tap, a tap or a drag, a merge.
enum class PointerMode : std::int32_t {
    Invisible = 0,
    Tap = 1,
    TapLeft = 2,
    TapRight = 3,
    TapBottom = 4,
    Drag = 5,
    LongTap = 6,
    TapOrDrag = 7,
    Merge = 8,
};

}  // namespace fd
