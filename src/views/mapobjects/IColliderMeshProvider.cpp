/*
 * Runs a component's CreateMesh and leaves a live collider with either the new mesh or none, not a
 * stale one.
 */
#include "views/mapobjects/IColliderMeshProvider.h"

#include "platform/engine/Mesh.h"
#include "platform/engine/Vector3.h"
#include "platform/input/Physics.h"

namespace fd {

std::shared_ptr<const engine::Mesh> IColliderMeshProvider::TryCreateMesh(const engine::Transform& destination,
                                                                         input::MeshCollider* meshCollider) {
    if (meshCollider == nullptr || meshCollider->IsDestroyed()) {
        return nullptr;
    }
    std::shared_ptr<const engine::Mesh> mesh = CreateMesh(destination);
    if (mesh == nullptr) {
        meshCollider->sharedMesh = nullptr;
        return nullptr;
    }
    const engine::Vector3 size = mesh->bounds.size;
    // The negated test also rejects a NaN size, which `<= 0` would let through; a flat (2, 0, 2)
    // gives 8 and passes.
    if (!(engine::Vector3::Dot(size, size) > 0.0f)) {
        meshCollider->sharedMesh = nullptr;
        return nullptr;
    }
    meshCollider->sharedMesh = mesh;
    return mesh;
}

}  // namespace fd
