#pragma once

#include "platform/engine/Bounds.h"
#include "platform/engine/Renderer.h"

namespace fd::engine {

// A renderer of a mesh whose shader draws beyond the vertices (the sector grids): its bounds are
// whatever was set last, so that culling keeps it while any of it shows; before a set, those of
// every renderer. Main thread only.
class MeshRenderer final : public CloneableComponent<MeshRenderer, Renderer> {
public:
    void SetBounds(const Bounds& bounds) {
        m_bounds = bounds;
        m_hasBounds = true;
    }
    Bounds WorldBounds() const override { return m_hasBounds ? m_bounds : Renderer::WorldBounds(); }

private:
    Bounds m_bounds;
    bool m_hasBounds = false;
};

// A renderer of a quad primitive: a square of side 1 in its object's local x-y plane, centred on the
// object, facing along its forward axis. Its bounds are the box around the four corners where the
// object's transform puts them. Main thread only.
class QuadRenderer final : public CloneableComponent<QuadRenderer, Renderer> {
public:
    Bounds WorldBounds() const override;
};

}  // namespace fd::engine
