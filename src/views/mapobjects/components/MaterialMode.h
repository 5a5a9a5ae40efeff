#pragma once

#include <array>

namespace fd {

// The looks a map object view's sprites can take; the active mode of highest priority is shown
// (the priority order is data: MaterialModeOrder).
enum class MaterialMode {
    Default = 0,
    Transparent = 1,
    Construction = 2,
    Blocked = 3,
    LockedSector = 4,
    Dark = 5,
    HideEye = 6,
    Selected = 7,
    Merging = 8,
    Drag = 9,
    Highlight = 10,
};

// Every mode, in enum order.
inline constexpr std::array<MaterialMode, 11> kAllMaterialModes = {
    MaterialMode::Default,      MaterialMode::Transparent, MaterialMode::Construction, MaterialMode::Blocked,
    MaterialMode::LockedSector, MaterialMode::Dark,        MaterialMode::HideEye,      MaterialMode::Selected,
    MaterialMode::Merging,      MaterialMode::Drag,        MaterialMode::Highlight};

}  // namespace fd
