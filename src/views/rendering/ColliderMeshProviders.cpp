/*
 * Builds collision meshes from three kinds of source: the sprites of several renderers, the sprite
 * of one renderer, and a polygon of grid points. Each CreateMesh takes the transform that the mesh
 * is meant for and returns a shared mesh, or null when none could be made. The two sprite
 * components also remap their references after cloning, so that a copy works with its own
 * renderers.
 */
#include "views/rendering/ColliderMeshProviders.h"

#include <algorithm>
#include <utility>

#include "contracts/data/settings/ICityMapSettings.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Transform.h"
#include "platform/input/Physics.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/View.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/rendering/MeshUtils.h"

namespace fd {
namespace {

// An empty optional becomes a null pointer, which is how the sprite providers report that there is
// no mesh.
std::shared_ptr<const engine::Mesh> Share(std::optional<engine::Mesh> mesh) {
    return mesh ? std::make_shared<const engine::Mesh>(std::move(*mesh)) : nullptr;
}

}  // namespace

std::shared_ptr<const engine::Mesh> CombinedSpritesColliderMeshProvider::CreateMesh(
    const engine::Transform& destination) {
    std::vector<const ui::SpriteRenderer*> renderers;
    renderers.reserve(sprites.size());
    for (const engine::ObjectRef<ui::SpriteRenderer>& sprite : sprites) {
        // A renderer that is gone is passed on as null, so the list keeps the length and order of
        // `sprites`.
        renderers.push_back(sprite.Get());
    }
    return Share(optimizeVertices
                     ? MeshUtils::GenerateOptimizedCollisionMesh(renderers, destination, threshold)
                     : MeshUtils::GenerateMeshFromSprites(renderers, destination));
}

std::shared_ptr<const engine::Mesh> CombinedSpritesColliderMeshProvider::CreateCollider() {
    engine::GameObject& object = GetGameObject();
    // The collider found or added is remembered, so later calls refill the same one instead of
    // adding another.
    if (m_collider.Get() == nullptr) {
        input::MeshCollider* collider = object.GetComponent<input::MeshCollider>();
        m_collider = collider != nullptr ? collider : &object.AddComponent<input::MeshCollider>();
    }
    return TryCreateMesh(object.GetTransform(), m_collider.Get());
}

void CombinedSpritesColliderMeshProvider::OnCloned(const engine::CloneMap& clones) {
    for (engine::ObjectRef<ui::SpriteRenderer>& sprite : sprites) {
        sprite = clones.Remap(sprite);
    }
    m_collider = clones.Remap(m_collider);
}

void CombinedSpritesColliderMeshProvider::Awake() {
    if (createMeshOnBuild) {
        CreateCollider();
    }
}

std::shared_ptr<const engine::Mesh> CustomCoolliderMeshProvider::CreateMesh(
    const engine::Transform& destination) {
    const ui::SpriteRenderer* renderer = spriteRenderer.Get();
    // A missing renderer and a renderer without a sprite are treated alike: logged, with null
    // returned.
    if (renderer == nullptr || !renderer->GetSprite().has_value()) {
        engine::Log::Error("No Sprite!");
        return nullptr;
    }
    return Share(MeshUtils::GenerateMeshFromSprite(&*renderer->GetSprite(),
                                                   renderer->GetGameObject().GetTransform(), destination));
}

void CustomCoolliderMeshProvider::OnCloned(const engine::CloneMap& clones) {
    spriteRenderer = clones.Remap(spriteRenderer);
}

float MeshColliderEditor::CellScale() const {
    // A scene component is not injected: the grid is the running game's, reached through its context.
    ioc::Context* context = ioc::ContextOf(*this);
    if (context != nullptr && context->GetInjectionBinder().HasBinding<ICityMapSettings>()) {
        return context->GetInjectionBinder().Get<ICityMapSettings>().GridCellScale();
    }
    return gridCellScale;
}

std::shared_ptr<const engine::Mesh> MeshColliderEditor::CreateMesh(const engine::Transform& destination) {
    if (vertices.size() < 3) {
        engine::Log::Error("Need at least 3 vertices to create a mesh.");
        return nullptr;
    }
    // Works on a copy, so that inverting the outline does not reorder the component's own points.
    std::vector<GridPoint> points = vertices;
    if (invert) {
        std::reverse(points.begin(), points.end());
    }
    const engine::Vector3 origin = GetGameObject().GetTransform().Position();
    const float scale = CellScale();
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Outline Mesh";
    for (const GridPoint& point : points) {
        // Only the object's position counts, not its rotation or scale. With a cell of 2.32 and
        // the object at (10, 0, 20), point (2, 3) becomes x = 4.64 + 10 = 14.64 and z = 6.96 + 20
        // = 26.96.
        const engine::Vector3 world{static_cast<float>(point.x) * scale + origin.x, origin.y,
                                    static_cast<float>(point.y) * scale + origin.z};
        const engine::Vector3 local = destination.InverseTransformPoint(world);
        // Depth is dropped after the change of space, leaving a flat outline for the
        // triangulation.
        mesh->vertices.emplace_back(local.x, local.y, 0.0f);
    }
    // The triangles must exist before the normals, which are computed from them.
    mesh->triangles = MeshUtils::Triangulate(mesh->vertices);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace fd
