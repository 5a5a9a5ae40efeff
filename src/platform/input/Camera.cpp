#include "platform/input/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"

namespace fd::input {

Ray Camera::ScreenPointToRay(const engine::Vector3& screenPoint) const {
    const engine::Transform& transform = GetTransform();
    const engine::Quaternion rotation = transform.Rotation();
    const float halfHeight = static_cast<float>(pixelHeight) / 2.0f;
    const float unitsPerPixel = halfHeight > 0.0f ? orthographicSize / halfHeight : 0.0f;
    const float right = (screenPoint.x - static_cast<float>(pixelWidth) / 2.0f) * unitsPerPixel;
    const float up = (screenPoint.y - halfHeight) * unitsPerPixel;
    Ray ray;
    ray.origin = transform.Position() + rotation * engine::Vector3::Right() * right +
                 rotation * engine::Vector3::Up() * up;
    ray.direction = (rotation * engine::Vector3::Forward()).Normalized();
    return ray;
}

engine::Vector3 Camera::WorldToScreenPoint(const engine::Vector3& worldPoint) const {
    const engine::Transform& transform = GetTransform();
    const engine::Quaternion rotation = transform.Rotation();
    const float halfHeight = static_cast<float>(pixelHeight) / 2.0f;
    const float pixelsPerUnit = orthographicSize > 0.0f ? halfHeight / orthographicSize : 0.0f;
    const engine::Vector3 offset = worldPoint - transform.Position();
    const float right = engine::Vector3::Dot(offset, rotation * engine::Vector3::Right());
    const float up = engine::Vector3::Dot(offset, rotation * engine::Vector3::Up());
    const float forward = engine::Vector3::Dot(offset, (rotation * engine::Vector3::Forward()).Normalized());
    return {right * pixelsPerUnit + static_cast<float>(pixelWidth) / 2.0f, up * pixelsPerUnit + halfHeight,
            forward};
}

engine::Vector3 Camera::ScreenToWorldPoint(const engine::Vector3& screenPoint) const {
    return ScreenPointToRay(screenPoint).GetPoint(screenPoint.z);
}

engine::Vector3 Camera::ScreenToViewportPoint(const engine::Vector3& screenPoint) const {
    const float x = pixelWidth > 0 ? screenPoint.x / static_cast<float>(pixelWidth) : 0.0f;
    const float y = pixelHeight > 0 ? screenPoint.y / static_cast<float>(pixelHeight) : 0.0f;
    return {x, y, screenPoint.z};
}

engine::Vector3 Camera::ViewportToScreenPoint(const engine::Vector3& viewportPoint) const {
    return {viewportPoint.x * static_cast<float>(pixelWidth),
            viewportPoint.y * static_cast<float>(pixelHeight), viewportPoint.z};
}

engine::Vector3 Camera::WorldToViewportPoint(const engine::Vector3& worldPoint) const {
    return ScreenToViewportPoint(WorldToScreenPoint(worldPoint));
}

engine::Vector3 Camera::ViewportToWorldPoint(const engine::Vector3& viewportPoint) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewportPoint));
}

Camera* Camera::Main() {
    const engine::Engine* current = engine::Engine::Current();
    if (current == nullptr) {
        return nullptr;
    }
    for (Camera* camera : current->FindObjectsOfType<Camera>()) {
        if (camera->IsActiveAndEnabled() && camera->GetGameObject().CompareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

}  // namespace fd::input
