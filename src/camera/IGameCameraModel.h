#pragma once

#include "platform/engine/Vector3.h"
#include "platform/rx/ReactiveProperty.h"

namespace fd {

// The city camera's model: its zoom range and default zoom.
class IGameCameraModel {
public:
    IGameCameraModel() = default;
    IGameCameraModel(const IGameCameraModel&) = delete;
    IGameCameraModel& operator=(const IGameCameraModel&) = delete;
    virtual ~IGameCameraModel() = default;

    virtual float MaxZoom() const = 0;
    virtual float MinZoom() const = 0;
    virtual float DefaultZoom() const = 0;
    // The camera's pitch in degrees: views face the camera with the rotation (AngleDegrees, 45, 0).
    virtual float AngleDegrees() const = 0;
    // The camera's world position.
    virtual engine::Vector3 Position() const = 0;
    // The screen point of a world position (pixels from the screen's bottom-left corner, the depth
    // in z). A camera that does not say takes world positions as screen points.
    virtual engine::Vector3 WorldToScreenPoint(const engine::Vector3& world) const { return world; }
    // Whether the grayscale effect is on (it reports its present value to each new subscriber);
    // null for a camera without the effect.
    virtual rx::ReactiveProperty<bool>* GrayscaleActiveProperty() { return nullptr; }
};

}  // namespace fd
