#pragma once

#include <optional>

#include "platform/assets/Asset.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Sprite.h"

namespace fd {

// Meshes cut from sprites, for the colliders of building views. A sprite is its rectangle: four
// vertices around its pivot, in world units of kPixelsPerUnit pixels, at depth 0, as two triangles.
class MeshUtils final {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    // Nothing for an absent sprite; else the mesh "<sprite name> mesh" of the sprite's own geometry.
    static std::optional<assets::Mesh> GenerateMeshFromSprite(const ui::Sprite* sprite) {
        if (sprite == nullptr) {
            return std::nullopt;
        }
        assets::Mesh mesh;
        mesh.name = sprite->name + " mesh";
        const float left = -sprite->pivot.x / kPixelsPerUnit;
        const float bottom = -sprite->pivot.y / kPixelsPerUnit;
        const float right = left + sprite->width / kPixelsPerUnit;
        const float top = bottom + sprite->height / kPixelsPerUnit;
        mesh.vertices = {{left, bottom, 0.0f}, {left, top, 0.0f}, {right, top, 0.0f}, {right, bottom, 0.0f}};
        mesh.triangles = {0, 1, 2, 2, 3, 0};
        return mesh;
    }

    // The same mesh with each vertex carried from the sprite's space to world space by
    // `spriteTransform` and then into `targetTransform`'s local space. An absent sprite writes
    // "No Sprite!" to the engine's error log and yields nothing.
    static std::optional<assets::Mesh> GenerateMeshFromSprite(const ui::Sprite* sprite,
                                                              const engine::Transform& spriteTransform,
                                                              const engine::Transform& targetTransform) {
        if (sprite == nullptr) {
            engine::Log::Error("No Sprite!");
            return std::nullopt;
        }
        std::optional<assets::Mesh> mesh = GenerateMeshFromSprite(sprite);
        for (engine::Vector3& vertex : mesh->vertices) {
            vertex = targetTransform.InverseTransformPoint(spriteTransform.TransformPoint(vertex));
        }
        return mesh;
    }
};

}  // namespace fd
