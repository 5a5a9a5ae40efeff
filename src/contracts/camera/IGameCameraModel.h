#pragma once

#include "platform/engine/Vector3.h"
#include "platform/rx/ReactiveProperty.h"
#include "vocabulary/Vector3F.h"

namespace fd {

// The city camera's shared state: where it stands, its pitch, zoom and zoom range, and its
// effects. The camera service writes targets into it; the camera view writes the engine camera's
// actual position and size back. The reactive properties tell each new subscriber their present
// value at once. Test doubles that hold no state may leave the properties null; the camera service
// then does not initialise. Main thread only.
class IGameCameraModel {
public:
    IGameCameraModel() = default;
    IGameCameraModel(const IGameCameraModel&) = delete;
    IGameCameraModel& operator=(const IGameCameraModel&) = delete;
    virtual ~IGameCameraModel() = default;

    // The grayscale camera effect is on (initially false).
    virtual rx::ReactiveProperty<bool>* GrayscaleActiveProperty() { return nullptr; }
    // The highlight camera effect is on (initially false).
    virtual rx::ReactiveProperty<bool>* HighlightActiveProperty() { return nullptr; }
    // While true, pinch and drag steps are ignored (the tutorials set it).
    virtual rx::ReactiveProperty<bool>* IsNeedToLockSwipeProperty() { return nullptr; }
    // The camera position (world; y is the camera's height).
    virtual rx::ReactiveProperty<Vector3F>* PositionProperty() { return nullptr; }
    // The camera's pitch in degrees.
    virtual rx::ReactiveProperty<float>* AngleDegreesProperty() { return nullptr; }
    // The current orthographic size.
    virtual rx::ReactiveProperty<float>* CurrentZoomProperty() { return nullptr; }
    // Copied from the settings when the camera is initialised.
    virtual rx::ReactiveProperty<float>* DefaultZoomProperty() { return nullptr; }
    virtual rx::ReactiveProperty<float>* MinZoomProperty() { return nullptr; }
    virtual rx::ReactiveProperty<float>* MaxZoomProperty() { return nullptr; }
    // Recomputed on every read: 0 when min equals max, else (current - min) / (max - min) in 0..1.
    virtual rx::ReactiveProperty<float>* CurrentZoomPercentProperty() { return nullptr; }

    // The present values of the properties above.
    virtual bool GrayscaleActive() const { return false; }
    virtual bool HighlightActive() const { return false; }
    virtual engine::Vector3 Position() const = 0;
    // The camera's pitch in degrees: views face the camera with the rotation (AngleDegrees, 45, 0).
    virtual float AngleDegrees() const = 0;
    virtual float CurrentZoom() const { return 0.0f; }
    virtual float DefaultZoom() const = 0;
    virtual float MinZoom() const = 0;
    virtual float MaxZoom() const = 0;
    virtual float CurrentZoomPercent() { return 0.0f; }

    // True while the camera view's automatic zoom runs, toward AutoZoomTargetValue.
    virtual bool IsAutoZoomInProgress() const { return false; }
    virtual void IsAutoZoomInProgress(bool /*value*/) {}
    virtual float AutoZoomTargetValue() const { return 0.0f; }
    virtual void AutoZoomTargetValue(float /*value*/) {}

    // Beside the state, for the HUD and the panels that place themselves over the city: the screen
    // point of a world position through the scene's camera (pixels from the screen's bottom-left
    // corner, the depth in z). A model without a camera takes world positions as screen points.
    virtual engine::Vector3 WorldToScreenPoint(const engine::Vector3& world) const { return world; }
};

}  // namespace fd
