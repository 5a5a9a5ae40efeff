#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Camera.h"

namespace fd::testing {

// The main camera of the engine's active scene: the scene's own when it has one, else a camera
// object tagged main made for the test. Tests place and turn it through its object's transform.
inline input::Camera& SceneMainCamera(engine::Engine& engine) {
    if (input::Camera* camera = input::Camera::Main()) {
        return *camera;
    }
    engine::GameObject& object = engine.CreateGameObject("Main Camera");
    object.SetTag(std::string(input::Camera::kMainCameraTag));
    return object.AddComponent<input::Camera>();
}

}  // namespace fd::testing
