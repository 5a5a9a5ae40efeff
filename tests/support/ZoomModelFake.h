#pragma once

#include "contracts/camera/IGameCameraModel.h"
#include "platform/engine/Vector3.h"

namespace fd::test {

// A camera model over the zoom range minZoom..20; the current zoom and its percent as the test
// sets them.
class ZoomModelFake final : public IGameCameraModel {
public:
    engine::Vector3 Position() const override { return {}; }
    float AngleDegrees() const override { return 30.0f; }
    float CurrentZoom() const override { return zoom; }
    float DefaultZoom() const override { return 10.0f; }
    float MinZoom() const override { return minZoom; }
    float MaxZoom() const override { return 20.0f; }
    float CurrentZoomPercent() override { return (zoom - minZoom) / (20.0f - minZoom); }
    float zoom = 5.0f;
    float minZoom = 5.0f;
};

}  // namespace fd::test
