#pragma once

#include <optional>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Rect.h"

namespace fd::engine {
class GameObject;
}
namespace fd::input {
class Camera;
}

namespace fd::ui {

class Canvas;
class RectTransform;

// The plane a branch of a world-space canvas is laid out on (see Canvas): a layout point p lies at
// origin + axisX * p.x + axisY * p.y in the world, seen through `camera`.
struct RectPlane {
    engine::Vector3 origin;
    engine::Vector3 axisX;
    engine::Vector3 axisY;
    const input::Camera* camera = nullptr;

    engine::Vector3 ToWorld(engine::Vector2 layout) const {
        return origin + axisX * layout.x + axisY * layout.y;
    }
    // The layout point the screen point's ray meets on the plane; none when the ray runs along the
    // plane, meets it behind the camera, or the plane has no size.
    std::optional<engine::Vector2> FromScreen(engine::Vector2 screenPoint) const;
    engine::Vector2 ToScreen(engine::Vector2 layout) const;
};

// The root canvas of the canvas that draws `object` when it is a world-space one, else nullptr.
const Canvas* WorldCanvasOf(const engine::GameObject& object);

// The plane of the branch whose top-most rectangle is `top` under the world-space canvas `canvas`
// (its world camera); none without a camera.
std::optional<RectPlane> PlaneOfBranch(const engine::GameObject& top, const Canvas& canvas);

// Where a rectangle shows on the screen: its screen rectangle under a screen canvas (or none);
// under a world-space canvas the screen bounds of its corners seen through the canvas's camera,
// none without a camera.
std::optional<Rect> ShownScreenBounds(const RectTransform& rect);
// The screen point its centre shows at (as ShownScreenBounds).
std::optional<engine::Vector2> ShownScreenCenter(const RectTransform& rect);

}  // namespace fd::ui
