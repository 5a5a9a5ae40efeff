#pragma once

#include <string>

namespace fd {

// What the lift animation of a building does.
enum class BuildingStatus {
    Default = 0,
    LiftingAsMergeable = 1,
    LiftingAsTarget = 2,
    LiftingAsSelected = 3,
    Landing = 4,
};

// The status's name, as the animation logs it; a value outside the enumeration gives its number.
inline std::string ToString(BuildingStatus status) {
    switch (status) {
        case BuildingStatus::Default: return "Default";
        case BuildingStatus::LiftingAsMergeable: return "LiftingAsMergeable";
        case BuildingStatus::LiftingAsTarget: return "LiftingAsTarget";
        case BuildingStatus::LiftingAsSelected: return "LiftingAsSelected";
        case BuildingStatus::Landing: return "Landing";
    }
    return std::to_string(static_cast<int>(status));
}

}  // namespace fd
