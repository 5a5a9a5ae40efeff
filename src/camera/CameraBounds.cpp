/*
 * Keeps the centre of the camera's view inside a rectangle on the ground. FitToGround only stores
 * the ground and moves the object to its centre; the box takes its new size at the next
 * ClampByBorders. The clamp places four corners through the object's transform and pushes the
 * point back over each edge it lies beyond.
 */
#include "camera/CameraBounds.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"

namespace fd {

namespace {

constexpr float kDegenerateEdge = 1e-5f;
constexpr float kDegenerateAngle = 1e-15f;

// The orthogonal projection of `p` onto the line through a and b.
engine::Vector3 ProjectOntoLine(const engine::Vector3& a, const engine::Vector3& b,
                                const engine::Vector3& p) {
    // With a at the origin, b = (0, 0, 10) and p = (3, 0, 4), pointLength is 5, the cosine 40 / 50
    // = 0.8 and length 4, which gives (0, 0, 4). The line does not end at a and b, so the result
    // may lie past a corner.
    const engine::Vector3 edge = a - b;
    const float edgeLength = edge.Magnitude();
    // Two corners in one place give no direction: u stays zero and the result is a.
    const engine::Vector3 u = edgeLength <= kDegenerateEdge ? engine::Vector3{} : edge / edgeLength;
    const engine::Vector3 toPoint = a - p;
    const float pointLength = toPoint.Magnitude();
    float angle = 0.0f;
    if (edgeLength * pointLength >= kDegenerateAngle) {
        // Rounding can carry the quotient just past 1, where acos gives NaN.
        const float cosine =
            std::clamp(engine::Vector3::Dot(edge, toPoint) / (edgeLength * pointLength), -1.0f, 1.0f);
        angle = std::acos(cosine);
    }
    const float length = pointLength * std::cos(angle);
    return a - u * length;
}

}  // namespace

float CameraBounds::ScreenAspect() const {
    const input::Camera* camera = GetGameObject().GetComponent<input::Camera>();
    if (camera != nullptr && camera->pixelHeight > 0) {
        return static_cast<float>(camera->pixelWidth) / static_cast<float>(camera->pixelHeight);
    }
    return 1080.0f / 1920.0f;
}

// The aspect cancels out of z, leaving 2 * zoom + 0.25. At aspect 0.5625 and zoom 8 the result is
// x = 4.75, z = 16.25.
engine::Vector3 CameraBounds::Shrink(float zoom) const {
    const float aspect = ScreenAspect();
    return {(2.0f * aspect * zoom + 0.5f) * 0.5f, 0.0f,
            (2.0f * aspect * zoom / (aspect * kVSize / kVAspect) + 0.5f) * 0.5f};
}

void CameraBounds::FitToGround(const engine::Bounds& ground) {
    const engine::Vector3 half = ground.Extents();
    // The negated comparisons also turn away NaN. A rejected ground leaves the earlier one in
    // force.
    if (!(half.x > 0.0f) || !(half.z > 0.0f) || !std::isfinite(half.x) || !std::isfinite(half.z)) {
        return;
    }
    m_ground = engine::Bounds{{ground.center.x, 0.0f, ground.center.z}, {ground.size.x, 0.0f, ground.size.z}};
    GetTransform().SetPosition(m_ground->center);
}

engine::Vector3 CameraBounds::ClampByBorders(engine::Vector3 point, float zoom) {
    if (m_ground.has_value()) {
        const engine::Vector3 shrink = Shrink(std::max(zoom, 0.0f));
        Bounds.center = {};
        // The growth cancels what is taken off below: a ground 40 wide at aspect 0.5625 and zoom 8
        // gives size.x 49.5, then ex = (49.5 - 9.5) / 2 = 20, half the ground. Any x and z set
        // from outside are overwritten here; y is kept.
        Bounds.size = {m_ground->size.x + 2.0f * shrink.x, Bounds.size.y, m_ground->size.z + 2.0f * shrink.z};
    }
    const float aspect = ScreenAspect();
    const engine::Vector3 extents = Bounds.Extents();
    const float ex = (2.0f * extents.x - (2.0f * aspect * zoom + 0.5f)) * 0.5f;
    const float ez = (2.0f * extents.z - (2.0f * aspect * zoom / (aspect * kVSize / kVAspect) + 0.5f)) * 0.5f;
    const float ey = extents.y;
    const engine::Transform& transform = GetTransform();
    m_vertices = {transform.TransformPoint({-ex, ey, -ez}), transform.TransformPoint({-ex, ey, ez}),
                  transform.TransformPoint({ex, ey, ez}), transform.TransformPoint({ex, ey, -ez})};
    // The corners run clockwise seen from above, so a negative cross product means outside. Each
    // edge tests the point as the previous ones left it: with ex = 5 and ez = 10, (-7, 12) becomes
    // (-5, 12), then (-5, 10).
    for (std::size_t i = 0; i < m_vertices.size(); ++i) {
        const engine::Vector3& a = m_vertices[i];
        const engine::Vector3& b = m_vertices[(i + 1) % m_vertices.size()];
        if ((b.z - a.z) * (point.x - a.x) - (b.x - a.x) * (point.z - a.z) < 0.0f) {
            point = ProjectOntoLine(a, b, point);
        }
    }
    m_project = point;
    return point;
}

}  // namespace fd
