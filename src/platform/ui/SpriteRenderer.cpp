#include "platform/ui/SpriteRenderer.h"

#include "platform/engine/Transform.h"

namespace fd::ui {

engine::Bounds SpriteRenderer::WorldBounds() const {
    const engine::Transform& transform = GetTransform();
    if (!m_sprite) {
        return {transform.Position(), engine::Vector3::Zero()};
    }
    const float side = m_flipX ? -1.0f : 1.0f;
    std::optional<engine::Bounds> bounds;
    for (const engine::Vector2& vertex : m_sprite->Vertices()) {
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
