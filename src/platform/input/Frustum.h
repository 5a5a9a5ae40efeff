#pragma once

#include <array>

#include "platform/engine/Bounds.h"
#include "platform/engine/Vector3.h"

namespace fd::input {

class Camera;

// A plane: the points p with Dot(normal, p) + distance = 0; points with a positive value lie on the
// side the normal points to.
struct Plane {
    engine::Vector3 normal;
    float distance = 0.0f;

    float GetDistanceToPoint(const engine::Vector3& point) const {
        return engine::Vector3::Dot(normal, point) + distance;
    }
};

// The six planes around what a camera sees, normals pointing inwards: left, right, bottom, top,
// near, far. Headless cameras are orthographic, so the volume is a box: the camera's screen
// (orthographicSize up and down, as much times the aspect left and right) between its near and far
// clip distances.
using FrustumPlanes = std::array<Plane, 6>;

FrustumPlanes CalculateFrustumPlanes(const Camera& camera);

// Whether any of the box lies inside the planes (a box that only touches a plane counts as inside).
bool TestPlanesAABB(const FrustumPlanes& planes, const engine::Bounds& bounds);

}  // namespace fd::input
