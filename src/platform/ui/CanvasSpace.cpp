/*
 * Converts between screen points and the world planes that branches of a world-space canvas are
 * laid out on. WorldCanvasOf decides whether an object needs this at all, PlaneOfBranch builds the
 * plane from the branch's top-most rectangle, and RectPlane casts a screen point onto it or
 * projects a layout point back. The two functions for shown positions chain these steps and use
 * the plain screen rectangle when no world-space canvas applies. Planes are built anew from the
 * current transforms on each call.
 */
#include "platform/ui/CanvasSpace.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace fd::ui {

namespace {

using engine::Vector2;
using engine::Vector3;

// Smallest cosine between the ray and the plane's normal that still counts as a hit, for a ray of
// unit length and axes at right angles.
constexpr float kParallel = 1e-6f;

// The nearest enabled canvas at or above `object`.
const Canvas* DrawingCanvas(const engine::GameObject& object) {
    for (const engine::GameObject* at = &object; at != nullptr; at = at->Parent()) {
        if (const Canvas* canvas = at->GetComponent<Canvas>(); canvas != nullptr && canvas->IsEnabled()) {
            return canvas;
        }
    }
    return nullptr;
}

// The top-most object with a rectangle at or above `object`.
const engine::GameObject* TopRect(const engine::GameObject& object) {
    const engine::GameObject* top = nullptr;
    // Climbs to the very top instead of stopping at a gap, so an object without a rectangle in
    // between does not split the branch.
    for (const engine::GameObject* at = &object; at != nullptr; at = at->Parent()) {
        if (at->GetComponent<RectTransform>() != nullptr) {
            top = at;
        }
    }
    return top;
}

}  // namespace

std::optional<Vector2> RectPlane::FromScreen(Vector2 screenPoint) const {
    if (camera == nullptr) {
        return std::nullopt;
    }
    // Left unnormalised: its length appears above and below the division for the distance and
    // cancels out.
    const Vector3 normal = Vector3::Cross(axisX, axisY);
    const float xx = Vector3::Dot(axisX, axisX);
    const float yy = Vector3::Dot(axisY, axisY);
    if (xx <= 0.0f || yy <= 0.0f) {
        return std::nullopt;
    }
    const input::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    const float along = Vector3::Dot(ray.direction, normal);
    // Scaled by the axis lengths, so that a canvas with a tiny world scale is not mistaken for one
    // seen edge-on.
    if (std::abs(along) < kParallel * std::sqrt(xx * yy)) {
        return std::nullopt;
    }
    const float distance = Vector3::Dot(origin - ray.origin, normal) / along;
    if (distance < 0.0f) {
        return std::nullopt;
    }
    const Vector3 offset = ray.GetPoint(distance) - origin;
    // The axes may be skewed by a parent's scale under a rotation: solve the 2x2 system.
    const float xy = Vector3::Dot(axisX, axisY);
    const float ox = Vector3::Dot(offset, axisX);
    const float oy = Vector3::Dot(offset, axisY);
    // Zero when the axes are parallel, where no single solution exists. With axes (2, 0, 0) and
    // (0, 2, 0) and offset (4, 6, 0), xx and yy are 4, xy is 0, ox is 8, oy is 12 and det is 16,
    // which gives the layout point (2, 3).
    const float det = xx * yy - xy * xy;
    if (det <= 0.0f) {
        return std::nullopt;
    }
    return Vector2{(ox * yy - oy * xy) / det, (oy * xx - ox * xy) / det};
}

Vector2 RectPlane::ToScreen(Vector2 layout) const {
    if (camera == nullptr) {
        return {};
    }
    const Vector3 shown = camera->WorldToScreenPoint(ToWorld(layout));
    return {shown.x, shown.y};
}

const Canvas* WorldCanvasOf(const engine::GameObject& object) {
    const Canvas* canvas = DrawingCanvas(object);
    if (canvas == nullptr) {
        return nullptr;
    }
    // Only the root's mode counts; a mode set on a nested canvas is passed over.
    const Canvas* root = canvas;
    while (const Canvas* parent = root->ParentCanvas()) {
        root = parent;
    }
    return root->GetRenderMode() == RenderMode::WorldSpace ? root : nullptr;
}

std::optional<RectPlane> PlaneOfBranch(const engine::GameObject& top, const Canvas& canvas) {
    const input::Camera* camera = canvas.WorldCamera();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const engine::Transform& transform = top.GetTransform();
    // The scale comes from the parent because the top object's own scale is already part of its
    // rectangle. With a parent scale of 0.01 and no rotation, layout point (100, 50) lies 1 to the
    // right of the position and 0.5 above it.
    const Vector3 scale =
        top.Parent() != nullptr ? top.Parent()->GetTransform().LossyScale() : Vector3::One();
    const engine::Quaternion rotation = transform.Rotation();
    return RectPlane{transform.Position(), rotation * (Vector3::Right() * scale.x),
                     rotation * (Vector3::Up() * scale.y), camera};
}

std::optional<Rect> ShownScreenBounds(const RectTransform& rect) {
    const engine::GameObject& object = rect.GetGameObject();
    const Canvas* world = WorldCanvasOf(object);
    if (world == nullptr) {
        return rect.ScreenRect();
    }
    // TopRect finds at least the object itself here, since it carries `rect`.
    const std::optional<RectPlane> plane = PlaneOfBranch(*TopRect(object), *world);
    if (!plane) {
        return std::nullopt;
    }
    const Rect layout = rect.ScreenRect();
    const Vector2 corners[] = {
        layout.min, {layout.min.x, layout.max.y}, layout.max, {layout.max.x, layout.min.y}};
    // Starts from a corner, as an empty rectangle would stretch the bounds to the screen's origin.
    // All four corners are needed because a turned plane can make any of them the outermost.
    Rect bounds{plane->ToScreen(corners[0]), plane->ToScreen(corners[0])};
    for (const Vector2& corner : corners) {
        const Vector2 shown = plane->ToScreen(corner);
        bounds.min = {std::min(bounds.min.x, shown.x), std::min(bounds.min.y, shown.y)};
        bounds.max = {std::max(bounds.max.x, shown.x), std::max(bounds.max.y, shown.y)};
    }
    return bounds;
}

std::optional<Vector2> ShownScreenCenter(const RectTransform& rect) {
    const engine::GameObject& object = rect.GetGameObject();
    const Canvas* world = WorldCanvasOf(object);
    if (world == nullptr) {
        return rect.ScreenRect().Center();
    }
    const std::optional<RectPlane> plane = PlaneOfBranch(*TopRect(object), *world);
    if (!plane) {
        return std::nullopt;
    }
    // The centre itself is projected; under perspective it need not be the middle of the shown
    // bounds.
    return plane->ToScreen(rect.ScreenRect().Center());
}

}  // namespace fd::ui
