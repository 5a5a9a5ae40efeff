#pragma once

#include <array>
#include <memory>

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

    // Sets the box around the ground `ground` (only its x and z count), moving this object to the
    // ground's centre: each half side is the ground's plus the ground the clamp keeps between the
    // view's centre and the box's edge at `minZoom`, so at the closest zoom the centre of the view
    // reaches the ground's edge and farther out it is held inside, the ground always in view. A
    // side never falls below what the clamp takes at `maxZoom` (plus half a unit), so a ground
    // smaller than the view holds the centre near its middle instead of turning the box inside
    // out. Zooms are orthographic sizes; a ground of no size leaves the box as it is.
    void FitToGround(const engine::Bounds& ground, float minZoom, float maxZoom);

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

    std::array<engine::Vector3, 4> m_vertices{};
    engine::Vector3 m_project;
};

}  // namespace fd
