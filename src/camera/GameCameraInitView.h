#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/ioc/View.h"

namespace fd {

class IGameCamera;

// On the scene's camera object: when it registers with the context it initialises the camera
// service with the object's CameraBounds (if any), its position, the pitch below and its engine
// camera.
class GameCameraInitView final : public engine::CloneableComponent<GameCameraInitView, ioc::View> {
public:
    GameCameraInitView() = default;
    GameCameraInitView(const GameCameraInitView& other)
        : engine::CloneableComponent<GameCameraInitView, ioc::View>(other),
          AngleDegrees(other.AngleDegrees) {}

    void Inject(ioc::Injector& in) override;
    IGameCamera* jGameCamera = nullptr;  // not owned

    // The camera's pitch in degrees.
    float AngleDegrees = 30.0f;
};

}  // namespace fd
