#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "contracts/camera/CameraAlignPosition.h"
#include "contracts/camera/CameraDuration.h"
#include "contracts/camera/CameraSwipeMode.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Vector3.h"
#include "platform/input/Physics.h"
#include "vocabulary/Vector2F.h"
#include "vocabulary/Vector3F.h"

namespace fd {

namespace input {
class Camera;
}
class CameraBounds;
class ICityMap;
class IMapObject;
class IStaticPosition;
class MapObjectView;

// The city camera service: pinch and drag steps with their inertia, automatic moves and zooms,
// and conversions between screen, viewport and world. It never moves the engine camera itself: it
// writes targets into the camera state (IGameCameraModel) and dispatches the camera signals, which
// the camera view applies. Durations left empty are computed from the distance and the zoom
// change. The members with a body here do nothing (or give the origin) for a camera that does not
// implement them, so that doubles implement only what they record. Main thread only.
class IGameCamera {
public:
    IGameCamera() = default;
    IGameCamera(const IGameCamera&) = delete;
    IGameCamera& operator=(const IGameCamera&) = delete;
    virtual ~IGameCamera() = default;

    // When the scene's camera registers: the border box (may be null: no clamp), the camera's
    // position and pitch, and the engine camera (its orthographic size is the start zoom).
    virtual void Init(CameraBounds* /*bounds*/, Vector3F /*position*/, float /*angle*/,
                      input::Camera* /*camera*/) {}
    virtual void SetZoomStatus(bool /*enabled*/) {}
    // One pinch step; ZoomFinish ends the pinch and starts the zoom inertia.
    virtual void Zoom(float /*zoomStrength*/) {}
    virtual void ZoomFinish() {}
    virtual void AutoZoom(float /*zoom*/, std::optional<CameraDuration> /*duration*/, bool /*hardAutoZoom*/,
                          bool /*enableAutoZoom*/) {}
    // One drag step; SwipeEnd ends the drag and starts the swipe inertia.
    virtual void Swipe(Vector3F /*direction*/) {}
    virtual void SwipeEnd() {}
    // An automatic move to a camera position, or to the camera position that shows a map position.
    virtual void SwipeTo(Vector3F /*position*/, CameraSwipeMode /*mode*/,
                         std::optional<CameraDuration> /*duration*/, bool /*hardAutoSwipe*/) {}
    virtual void SwipeTo(Vector2F /*mapPosition*/, CameraSwipeMode /*mode*/,
                         std::optional<CameraDuration> /*duration*/, bool /*hardAutoSwipe*/) {}
    // Moves to the map position; with `enableAutoZoom` it also zooms to `zoom`.
    virtual void ZoomTo(Vector2F mapPosition, CameraSwipeMode mode, float zoom,
                        std::optional<CameraDuration> duration, bool hardAutoSwipe, bool enableAutoZoom) = 0;
    // Moves to the map object without zooming; `zoom` only lengthens the computed duration.
    virtual void ZoomTo(const std::shared_ptr<IMapObject>& target, CameraSwipeMode mode, float zoom,
                        std::optional<CameraDuration> duration, bool hardAutoSwipe) = 0;
    // Moves to the view without zooming (the duration counts the zoom of its grid size).
    virtual void ZoomTo(const MapObjectView& /*target*/, CameraSwipeMode /*mode*/,
                        std::optional<CameraDuration> /*duration*/, bool /*hardAutoSwipe*/) {}
    virtual Vector2F GetVector2fFromStaticPosition(IStaticPosition& /*position*/) { return {}; }
    // The camera position that shows the map position at the centre of the view.
    virtual Vector3F Map2WorldPosition(Vector2F /*mapPosition*/) { return {}; }
    // Flies to a map position, object or view; returns the duration used. Without a zoom an object
    // is shown at the minimum zoom plus its grid width and height (a view that is not there counts
    // as one cell by one), and a position keeps the zoom unless it lies outside the zoom range.
    virtual CameraDuration FocusOnMapObject(Vector2F /*position*/, std::optional<float> /*zoom*/,
                                            bool /*activeZoom*/) {
        return {};
    }
    virtual CameraDuration FocusOnMapObject(const std::shared_ptr<IMapObject>& mapObject,
                                            std::optional<float> zoom, bool activeZoom) = 0;
    virtual CameraDuration FocusOnMapObject(const MapObjectView* /*view*/, std::optional<float> /*zoom*/) {
        return {};
    }
    virtual void FocusByStaticPosition(IStaticPosition& /*position*/) {}
    // The camera's map position for a map object or its view ((0, 0) for none).
    virtual Vector2F GetMapObjectPosition(const std::shared_ptr<IMapObject>& /*mapObject*/) { return {}; }
    virtual Vector2F GetMapObjectPosition(const MapObjectView& /*view*/) const { return {}; }
    // Moves the camera to a side or the centre of the city map's grid.
    virtual void AlignCamera(const ICityMap& /*cityMap*/, CameraAlignPosition /*align*/,
                             CameraSwipeMode /*mode*/, std::optional<CameraDuration> /*duration*/) {}
    virtual void SetGrayscaleActive(bool /*active*/) {}
    virtual void SetHighlightActive(bool /*active*/) {}

    // The engine camera's conversions (screen points in pixels; viewport points in 0..1 from the
    // bottom-left corner; z is the distance in front of the camera). Without a camera the point
    // itself.
    virtual engine::Vector3 WorldToScreenPoint(const engine::Vector3& point) const { return point; }
    virtual engine::Vector3 ScreenToWorldPoint(const engine::Vector3& point) const { return point; }
    virtual engine::Vector3 WorldToViewportPoint(const engine::Vector3& point) const { return point; }
    virtual engine::Vector3 ViewportToWorldPoint(const engine::Vector3& point) const { return point; }
    virtual engine::Vector3 ScreenToViewportPoint(const engine::Vector3& point) const { return point; }
    // The engine camera these conversions go through (null: none), for a follower that places
    // itself again only when the camera moved, zoomed or its screen changed.
    virtual input::Camera* EngineCamera() const { return nullptr; }
    // The first hit of a ray through the viewport point, up to 1000 units, against the layers of
    // `layerMask`; an empty hit when nothing is hit.
    virtual input::RaycastHit RaycastViewportPoint(const engine::Vector3& /*viewportPoint*/,
                                                   int /*layerMask*/) const {
        return {};
    }
    // Whether the world point shows on screen (in front of the camera).
    virtual bool IsVisible(const engine::Vector3& /*worldPoint*/) const { return false; }
    virtual void SetActive(bool /*active*/) {}
    // Whether the box lies entirely inside the camera's view.
    virtual bool RenderTheWholeObject(const engine::Bounds& /*bounds*/) const { return false; }
    virtual engine::Vector3 GetCameraPosition() const { return {}; }
    virtual engine::Vector3 GetCameraDirection() const { return {}; }

    // Beside the moves above, for the panels that fly the camera back when they close: a move to a
    // map position at the automatic swipe speed; `onArrived` (may be empty) runs when the camera
    // state has reached it, which until the camera view applies the moves is at once.
    virtual void SwipeTo(Vector2F /*mapPosition*/, CameraSwipeMode /*mode*/,
                         const std::function<void()>& /*onArrived*/, bool /*hardAutoSwipe*/) {}
};

}  // namespace fd
