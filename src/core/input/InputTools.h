#pragma once

#include <array>
#include <span>

#include "platform/engine/Vector3.h"
#include "platform/input/Physics.h"

namespace fd {

// Ray casts from the main camera through a screen point, and the conversion of screen movement to
// map directions.
class InputTools final {
public:
    static constexpr float kRayDistance = 1000.0f;
    static constexpr float kSphereRadius = 2.0f;
    static constexpr std::size_t kHitBufferSize = 100;
    static constexpr float kCos45 = 0.70710677f;

    // Casts the ray through (x, y, 0) against `layerMask`, fills the shared buffer (at most 100
    // hits, nearest first) and hands it out as `hits`; the next call overwrites it. No main camera:
    // no hits.
    static int RaycastScene(const engine::Vector3& touchPosition, std::span<const input::RaycastHit>& hits,
                            int layerMask);
    // The nearest hit of the same ray, or an empty hit.
    static input::RaycastHit RaycastScene(const engine::Vector3& touchPosition, int layerMask);
    static bool RaycastSceneOptimized(const engine::Vector3& touchPosition, input::RaycastHit& hit,
                                      int layerMask);
    // Fills the caller's buffer; returns the count.
    static int RaycastSceneOptimized(const engine::Vector3& touchPosition, std::span<input::RaycastHit> hits,
                                     int layerMask);
    // A sphere of radius 2 along the same ray; whether it hit.
    static bool SphereRaycastScene(const engine::Vector3& touchPosition, int layerMask);

    // A screen movement (dx, dy) as a move on the map plane turned by 45 degrees, in screen-size
    // units: a = dx / width / cos 45, b = dy / height / cos 45, result (a + b, 0, b - a).
    static engine::Vector3 ConvertDisplacement(const engine::Vector3& delta, float screenWidth,
                                               float screenHeight);

private:
    static bool MainRay(const engine::Vector3& touchPosition, input::Ray& ray);
    static std::array<input::RaycastHit, kHitBufferSize> s_raycastHits;
};

}  // namespace fd
