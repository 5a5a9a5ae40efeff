#pragma once

#include <optional>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

// What the scene camera sees: the ground under the centre of the screen. Main thread only.
class ICameraView {
public:
    ICameraView() = default;
    ICameraView(const ICameraView&) = delete;
    ICameraView& operator=(const ICameraView&) = delete;
    virtual ~ICameraView() = default;

    // The grid cell of `sector`'s map that lies on the ground under the camera's centre, or none
    // when the camera does not look at that sector's ground.
    virtual std::optional<engine::Vector2Int> GroundCellUnderCentre(BusinessSectorsTypes sector) const = 0;
};

}  // namespace fd
