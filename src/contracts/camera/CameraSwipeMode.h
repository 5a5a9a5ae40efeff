#pragma once

#include <cstdint>

namespace fd {

// How the camera travels to the target of a move. Values without a name here are still valid.
enum class CameraSwipeMode : std::int32_t {
    // Straight to the target (the mode used at start).
    Jump = 0,
    // Along a flight path to the target.
    Fly = 1,
};

}  // namespace fd
