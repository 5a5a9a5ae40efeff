#pragma once

#include <array>
#include <span>

#include "platform/engine/Vector3.h"
#include "platform/input/Physics.h"

namespace fd {

// Ray casts from the main camera through a screen point, and the conversion of screen movement to
// map directions. The casts are static but for the one that hands out a hit buffer: that buffer
// is the tools object's own, so each owner of one keeps its hits apart from everybody else's.
class InputTools final {
public:
    static constexpr float kRayDistance = 1000.0f;
    static constexpr float kSphereRadius = 2.0f;
    static constexpr std::size_t kHitBufferSize = 100;
    static constexpr float kCos45 = 0.70710677f;

    // Casts the ray through (x, y, 0) against `layerMask`, fills this object's buffer (at most 100
    // hits, nearest first) and hands it out as `hits`; the next call on this object overwrites it.
    // No main camera: no hits.
    int RaycastScene(const engine::Vector3& touchPosition, std::span<const input::RaycastHit>& hits,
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
    std::array<input::RaycastHit, kHitBufferSize> m_raycastHits{};
};

}  // namespace fd
