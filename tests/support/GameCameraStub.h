#pragma once

// A game camera that stays where it is: every move, zoom and focus is taken and ignored, and the
// conversions are those of the interface. It keeps the map positions it was asked to zoom to, in
// order. Header-only.

#include <memory>
#include <optional>
#include <vector>

#include "contracts/camera/IGameCamera.h"

namespace fd::testing {

class GameCameraStub : public IGameCamera {
public:
    using IGameCamera::FocusOnMapObject;
    using IGameCamera::ZoomTo;
    void ZoomTo(Vector2F mapPosition, CameraSwipeMode, float, std::optional<CameraDuration>, bool,
                bool) override {
        zoomedTo.push_back(mapPosition);
    }
    void ZoomTo(const std::shared_ptr<IMapObject>&, CameraSwipeMode, float, std::optional<CameraDuration>,
                bool) override {}
    CameraDuration FocusOnMapObject(const std::shared_ptr<IMapObject>&, std::optional<float>, bool) override {
        return {};
    }

    std::vector<Vector2F> zoomedTo;
};

}  // namespace fd::testing
