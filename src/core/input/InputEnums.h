#pragma once

#include <cstdint>

namespace fd {

// Input actions a state may allow (flags).
enum class InputActionType : std::uint16_t {
    None = 0,
    Tap = 1,
    LongTap = 2,
    Drag = 4,
};

constexpr InputActionType operator|(InputActionType a, InputActionType b) {
    return static_cast<InputActionType>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr InputActionType operator&(InputActionType a, InputActionType b) {
    return static_cast<InputActionType>(static_cast<std::uint16_t>(a) & static_cast<std::uint16_t>(b));
}

// What the player's touch is doing on the map now.
enum class InputCurrentAction {
    None = 0,
    ScrollMap = 1,
    DragObject = 2,
    ZoomMap = 3,
    RoadConstruction = 4,
    RoadDeletion = 5,
};

// The map layer a touch started on.
enum class InputLayerType {
    None = 0,
    Ground = 1,
    UI = 2,
    Building = 3,
    Arrow = 4,
    Orb = 5,
    Character = 6,
    Clouds = 7,
    Bubble = 8,
};

}  // namespace fd
