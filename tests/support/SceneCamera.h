#pragma once

#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "views/mapobjects/MapObjectView.h"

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

// A screen point, within `reach` pixels of the view's centre and searched on a grid of `step`
// pixels, whose nearest ray hit through `camera` is a collider of `view`; none when no such point
// is found.
inline std::optional<engine::Vector2> ScreenPointOn(const input::Camera& camera, const MapObjectView& view,
                                                    int reach, int step) {
    const engine::Vector3 centre = camera.WorldToScreenPoint(view.GetTransform().Position());
    for (int dy = -reach; dy <= reach; dy += step) {
        for (int dx = -reach; dx <= reach; dx += step) {
            const engine::Vector2 at{centre.x + static_cast<float>(dx), centre.y + static_cast<float>(dy)};
            input::RaycastHit hit;
            if (input::Physics::Raycast(camera.ScreenPointToRay({at.x, at.y, 0.0f}), hit, 1000.0f,
                                        input::LayerMask::kEverything) &&
                &hit.collider->GetGameObject() == &view.GetGameObject()) {
                return at;
            }
        }
    }
    return std::nullopt;
}

}  // namespace fd::testing
