/*
 * Turns a screen point into a ray from the main camera and casts it into the scene, for one hit,
 * many hits or a sphere. Each cast gets its ray from MainRay first and reports no hit when there
 * is no main camera. The displacement conversion is plain arithmetic and needs no camera.
 */
#include "core/input/InputTools.h"

#include "platform/input/Camera.h"

namespace fd {

// On false `ray` is left as it was, so callers must test the result before casting.
bool InputTools::MainRay(const engine::Vector3& touchPosition, input::Ray& ray) {
    const input::Camera* camera = input::Camera::Main();
    if (camera == nullptr) {
        return false;
    }
    ray = camera->ScreenPointToRay(engine::Vector3(touchPosition.x, touchPosition.y, 0.0f));
    return true;
}

int InputTools::RaycastScene(const engine::Vector3& touchPosition, std::span<const input::RaycastHit>& hits,
                             int layerMask) {
    input::Ray ray;
    int count = 0;
    if (MainRay(touchPosition, ray)) {
        count = input::Physics::RaycastNonAlloc(ray, m_raycastHits, kRayDistance, layerMask);
    }
    // The span points into this object's own buffer, so it must not be used after the object is
    // gone.
    hits = std::span<const input::RaycastHit>(m_raycastHits.data(), static_cast<std::size_t>(count));
    return count;
}

input::RaycastHit InputTools::RaycastScene(const engine::Vector3& touchPosition, int layerMask) {
    input::RaycastHit hit;
    RaycastSceneOptimized(touchPosition, hit, layerMask);
    return hit;
}

bool InputTools::RaycastSceneOptimized(const engine::Vector3& touchPosition, input::RaycastHit& hit,
                                       int layerMask) {
    input::Ray ray;
    if (!MainRay(touchPosition, ray)) {
        // Clears a hit the caller may be reusing, so that no earlier result survives a missing
        // camera.
        hit = input::RaycastHit{};
        return false;
    }
    return input::Physics::Raycast(ray, hit, kRayDistance, layerMask);
}

int InputTools::RaycastSceneOptimized(const engine::Vector3& touchPosition, std::span<input::RaycastHit> hits,
                                      int layerMask) {
    input::Ray ray;
    if (!MainRay(touchPosition, ray)) {
        return 0;
    }
    return input::Physics::RaycastNonAlloc(ray, hits, kRayDistance, layerMask);
}

bool InputTools::SphereRaycastScene(const engine::Vector3& touchPosition, int layerMask) {
    input::Ray ray;
    input::RaycastHit hit;
    return MainRay(touchPosition, ray) &&
           input::Physics::SphereCast(ray, kSphereRadius, hit, kRayDistance, layerMask);
}

// The result is twice as long as the movement measured in screen fractions: 100 of 1000 pixels to
// the right gives a = 0.1414 and (0.1414, 0, -0.1414), length 0.2. Swipe tolerances are compared
// with this length. Both screen sizes must be non-zero.
engine::Vector3 InputTools::ConvertDisplacement(const engine::Vector3& delta, float screenWidth,
                                                float screenHeight) {
    const float a = delta.x / screenWidth / kCos45;
    const float b = delta.y / screenHeight / kCos45;
    return engine::Vector3(a + b, 0.0f, b - a);
}

}  // namespace fd
