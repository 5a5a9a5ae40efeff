/*
 * Keeps the process-wide list of running sprite renderers and works out the world box of a shown
 * sprite. Enabling a renderer joins it to the list and disabling takes it off, both through its
 * own slot.
 */
#include "platform/ui/SpriteRenderer.h"

#include "platform/engine/Transform.h"

namespace fd::ui {

namespace {

engine::RunningList<SpriteRenderer>& RunningRenderers() {
    // Never destroyed: a renderer of an engine that outlives the statics still leaves it.
    static auto& renderers = *new engine::RunningList<SpriteRenderer>();
    return renderers;
}

}  // namespace

std::span<SpriteRenderer* const> SpriteRenderer::Running() {
    return RunningRenderers().Items();
}

void SpriteRenderer::SetRunningListener(engine::RunningList<SpriteRenderer>::Listener* listener) {
    RunningRenderers().SetListener(listener);
}

void SpriteRenderer::OnEnable() {
    m_running.Join(RunningRenderers(), *this);
}

void SpriteRenderer::OnDisable() {
    m_running.Leave();
}

engine::Bounds SpriteRenderer::WorldBounds() const {
    const engine::Transform& transform = GetTransform();
    if (!m_sprite) {
        return {transform.Position(), engine::Vector3::Zero()};
    }
    const float side = m_flipX ? -1.0f : 1.0f;
    // Empty until the first vertex opens the box; starting from a default box would stretch it to
    // a point the sprite may not cover.
    std::optional<engine::Bounds> bounds;
    for (const engine::Vector2& vertex : m_sprite->Vertices()) {
        // The flip comes before the transform, so it mirrors about the pivot in local space: x
        // from -0.2 to 0.8 becomes -0.8 to 0.2. Transforming each vertex, not the corners of a
        // local box, keeps the result tight when the object is rotated.
        const engine::Vector3 world = transform.TransformPoint({side * vertex.x, vertex.y, 0.0f});
        if (bounds) {
            bounds->Encapsulate(world);
        } else {
            bounds = engine::Bounds{world, engine::Vector3::Zero()};
        }
    }
    return bounds.value_or(engine::Bounds{transform.Position(), engine::Vector3::Zero()});
}

}  // namespace fd::ui
