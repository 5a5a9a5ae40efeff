#pragma once

#include <algorithm>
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
// is found. The grid is searched in square rings from the centre out, so the point is one nearest
// the centre and a view under its centre costs one ray.
inline std::optional<engine::Vector2> ScreenPointOn(const input::Camera& camera, const MapObjectView& view,
                                                    int reach, int step) {
    const engine::Vector3 centre = camera.WorldToScreenPoint(view.GetTransform().Position());
    const auto hits = [&](int dx, int dy) {
        const engine::Vector2 at{centre.x + static_cast<float>(dx), centre.y + static_cast<float>(dy)};
        input::RaycastHit hit;
        return input::Physics::Raycast(camera.ScreenPointToRay({at.x, at.y, 0.0f}), hit, 1000.0f,
                                       input::LayerMask::kEverything) &&
               &hit.collider->GetGameObject() == &view.GetGameObject();
    };
    const int rings = reach / step;
    for (int ring = 0; ring <= rings; ++ring) {
        const int edge = ring * step;
        for (int dy = -edge; dy <= edge; dy += step) {
            // Inner rows of a ring hold only its two side points; its top and bottom rows are whole.
            const int dxStep = (dy == -edge || dy == edge) ? step : std::max(2 * edge, step);
            for (int dx = -edge; dx <= edge; dx += dxStep) {
                if (hits(dx, dy)) {
                    return engine::Vector2{centre.x + static_cast<float>(dx),
                                           centre.y + static_cast<float>(dy)};
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace fd::testing
