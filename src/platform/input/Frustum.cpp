/*
 * Describes an orthographic camera's view as six inward-facing planes and tests boxes against
 * them. The planes are a snapshot, returned by value: after the camera moves or its size or clip
 * distances change, they must be calculated again before the next test.
 */
#include "platform/input/Frustum.h"

#include <cmath>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"

namespace fd::input {

FrustumPlanes CalculateFrustumPlanes(const Camera& camera) {
    const engine::Transform& transform = camera.GetTransform();
    const engine::Quaternion rotation = transform.Rotation();
    const engine::Vector3 position = transform.Position();
    const engine::Vector3 right = (rotation * engine::Vector3::Right()).Normalized();
    const engine::Vector3 up = (rotation * engine::Vector3::Up()).Normalized();
    const engine::Vector3 forward = (rotation * engine::Vector3::Forward()).Normalized();
    const float halfHeight = camera.orthographicSize;
    // Without pixel height the aspect is 0, and the view shrinks to a strip without width.
    const float aspect = camera.pixelHeight > 0
                             ? static_cast<float>(camera.pixelWidth) / static_cast<float>(camera.pixelHeight)
                             : 0.0f;
    const float halfWidth = halfHeight * aspect;
    const float alongRight = engine::Vector3::Dot(right, position);
    const float alongUp = engine::Vector3::Dot(up, position);
    const float alongForward = engine::Vector3::Dot(forward, position);
    // With right = (1, 0, 0), the camera at x = 3 and a half width of 2, the first plane reads x -
    // 1 and the second 5 - x: both are positive only between 1 and 5.
    return {{
        {right, halfWidth - alongRight},
        {right * -1.0f, halfWidth + alongRight},
        {up, halfHeight - alongUp},
        {up * -1.0f, halfHeight + alongUp},
        {forward, -alongForward - camera.nearClipPlane},
        {forward * -1.0f, alongForward + camera.farClipPlane},
    }};
}

bool TestPlanesAABB(const FrustumPlanes& planes, const engine::Bounds& bounds) {
    const engine::Vector3 extents = bounds.Extents();
    for (const Plane& plane : planes) {
        // The corner of the box farthest along the normal.
        const float reach = std::abs(extents.x * plane.normal.x) + std::abs(extents.y * plane.normal.y) +
                            std::abs(extents.z * plane.normal.z);
        // One plane with the whole box behind it settles the matter: a centre at -1.5 with a reach
        // of 1 gives -0.5.
        if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace fd::input
