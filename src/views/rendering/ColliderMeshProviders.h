#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "views/mapobjects/IColliderMeshProvider.h"

namespace fd {

namespace ui {
class SpriteRenderer;
}

// A collider made of the sprites of several renderers, plain or with near vertices welded. With
// createMeshOnBuild the collider is built as the object wakes.
class CombinedSpritesColliderMeshProvider final
    : public engine::CloneableComponent<CombinedSpritesColliderMeshProvider>,
      public IColliderMeshProvider {
public:
    std::vector<engine::ObjectRef<ui::SpriteRenderer>> sprites;
    bool createMeshOnBuild = false;
    bool optimizeVertices = false;
    float threshold = 0.1f;

    std::shared_ptr<const engine::Mesh> CreateMesh(const engine::Transform& destination) override;
    // Fills the collider (this component's, else the object's first, else a new one) for the
    // object's own transform.
    std::shared_ptr<const engine::Mesh> CreateCollider();
    input::MeshCollider* Collider() const { return m_collider.Get(); }

    void OnCloned(const engine::CloneMap& clones) override;

protected:
    void Awake() override;

private:
    engine::ObjectRef<input::MeshCollider> m_collider;
};

// A collider shaped by one renderer's sprite.
class CustomCoolliderMeshProvider final : public engine::CloneableComponent<CustomCoolliderMeshProvider>,
                                          public IColliderMeshProvider {
public:
    engine::ObjectRef<ui::SpriteRenderer> spriteRenderer;

    std::shared_ptr<const engine::Mesh> CreateMesh(const engine::Transform& destination) override;
    void OnCloned(const engine::CloneMap& clones) override;
};

struct GridPoint {
    int x = 0;
    int y = 0;
};

// A collider drawn as a polygon of grid points (in cells from the object) over the map's x-z
// plane, brought into the destination's x-y plane and cut by ear clipping.
class MeshColliderEditor final : public engine::CloneableComponent<MeshColliderEditor>,
                                 public IColliderMeshProvider {
public:
    // The cell size used when the game's map settings are not known.
    static constexpr float kDefaultGridCellScale = 2.32f;

    std::vector<GridPoint> vertices;
    bool invert = false;
    // The cell size when no running context binds the city map settings (their GridCellScale wins).
    float gridCellScale = kDefaultGridCellScale;

    // The running context's GridCellScale, else gridCellScale.
    float CellScale() const;

    // "Outline Mesh", or null (logged) for fewer than three points.
    std::shared_ptr<const engine::Mesh> CreateMesh(const engine::Transform& destination) override;
};

}  // namespace fd
