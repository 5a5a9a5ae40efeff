#pragma once

namespace fd {

// What the lift animation of a building does.
enum class BuildingStatus {
    Default = 0,
    LiftingAsMergeable = 1,
    LiftingAsTarget = 2,
    LiftingAsSelected = 3,
    Landing = 4,
};

}  // namespace fd
