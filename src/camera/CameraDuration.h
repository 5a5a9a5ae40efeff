#pragma once

namespace fd {

// How long a camera move takes, given by a speed: the move lasts as long as its distance takes at
// that speed (world units per second).
struct CameraDuration {
    static constexpr CameraDuration Speed(float unitsPerSecond) { return CameraDuration{unitsPerSecond}; }

    float speed = 0.0f;

    friend constexpr bool operator==(const CameraDuration&, const CameraDuration&) = default;
};

}  // namespace fd
