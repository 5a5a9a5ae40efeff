#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "camera/CameraDuration.h"
#include "camera/CameraSwipeMode.h"
#include "core/types/Vector2F.h"

namespace fd {

class IMapObject;
class MapObjectView;

// The city camera: its moves and zooms. Main thread only.
class IGameCamera {
public:
    IGameCamera() = default;
    IGameCamera(const IGameCamera&) = delete;
    IGameCamera& operator=(const IGameCamera&) = delete;
    virtual ~IGameCamera() = default;

    // Moves to `mapObject` and zooms to `zoom`; `hard` makes the move a hard automatic swipe.
    virtual void ZoomTo(const std::shared_ptr<IMapObject>& mapObject, CameraSwipeMode mode, float zoom,
                        CameraDuration duration, bool hard) = 0;
    // Moves to the map position (x, y) and zooms to `zoom`; with `autoZoom` the zoom is part of the
    // automatic move.
    virtual void ZoomTo(float x, float y, CameraSwipeMode mode, float zoom, CameraDuration duration,
                        bool hard, bool autoZoom) = 0;
    // Flies to `mapObject`; without a zoom the zoom is the camera's minimum zoom plus the object's
    // grid width and height. `activeZoom` lets the flight zoom.
    virtual void FocusOnMapObject(const std::shared_ptr<IMapObject>& mapObject, std::optional<float> zoom,
                                  bool activeZoom) = 0;
    // The camera's map position for a map object view (where the camera stands to show it). A
    // camera that does not say gives the origin.
    virtual Vector2F GetMapObjectPosition(const MapObjectView& /*view*/) const { return {}; }
    // Moves to a map position; `onArrived` (may be empty) runs when the move ends. A camera that
    // does not say stays where it is.
    virtual void SwipeTo(Vector2F /*position*/, CameraSwipeMode /*mode*/, std::function<void()> /*onArrived*/,
                         bool /*hard*/) {}
};

}  // namespace fd
