#pragma once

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
};

}  // namespace fd
