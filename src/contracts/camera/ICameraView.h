#pragma once

#include <optional>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd::engine {
class ChangeSource;
class Transform;
}  // namespace fd::engine
namespace fd::input {
class Camera;
}

namespace fd {

// The scene's city camera: its object's transform, its engine camera, and the ground under the
// centre of the screen. Main thread only.
class ICameraView {
public:
    ICameraView() = default;
    ICameraView(const ICameraView&) = delete;
    ICameraView& operator=(const ICameraView&) = delete;
    virtual ~ICameraView() = default;

    // The camera object's transform; null once the object is gone.
    virtual engine::Transform* Transform() const = 0;
    // The engine camera on the same object; null without one.
    virtual input::Camera* Camera() const = 0;

    // The grid cell of `sector`'s map that lies on the ground under the camera's centre, or none
    // when the camera does not look at that sector's ground.
    virtual std::optional<engine::Vector2Int> GroundCellUnderCentre(BusinessSectorsTypes sector) const = 0;
    // Told after each change of the engine camera's size (a zoom), as its transform's Changes()
    // tell its moves; null when nothing tells it.
    virtual engine::ChangeSource* SizeChanges() { return nullptr; }
};

}  // namespace fd
