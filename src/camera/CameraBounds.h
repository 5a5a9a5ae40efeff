#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace fd {

// The box the centre of the camera's view stays in, on the camera's scene object. Only the box's
// extents count: it is centred on the component's origin and placed, turned and scaled by the
// object's transform. Main thread only.
class CameraBounds final : public engine::Component {
public:
    static constexpr float kVAspect = 1.5f;
    static constexpr float kVSize = 0.75f;

    engine::Bounds Bounds;

    // `point` (a ground point) moved into the box shrunk by the ground the camera shows at `zoom`:
    // projected onto each edge it lies outside of, edge by edge in order. The screen's aspect is
    // that of the engine camera on this object (portrait 1080 x 1920 without one).
    engine::Vector3 ClampByBorders(engine::Vector3 point, float zoom);

    // Holds the box to the ground `ground` (only its x and z count), moving this object to the
    // ground's centre: from then on each clamp first sizes the box to the ground grown by what the
    // clamp takes off at its zoom, so at every zoom the centre of the view may reach the ground's
    // edge and never passes it, and the ground is always in view. A ground of no size changes
    // nothing.
    void FitToGround(const engine::Bounds& ground);
    const std::optional<engine::Bounds>& Ground() const { return m_ground; }

    // The corners of the last clamp, and the point it gave.
    const std::array<engine::Vector3, 4>& Vertices() const { return m_vertices; }
    const engine::Vector3& Project() const { return m_project; }

    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<CameraBounds>(*this);
    }

private:
    float ScreenAspect() const;
    // What the clamp takes off each half side (x, z) at `zoom`.
    engine::Vector3 Shrink(float zoom) const;

    // The ground the box is held to; none: the box as set.
    std::optional<engine::Bounds> m_ground;
    std::array<engine::Vector3, 4> m_vertices{};
    engine::Vector3 m_project;
};

}  // namespace fd
