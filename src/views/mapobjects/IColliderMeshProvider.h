#pragma once

#include <memory>

namespace fd {

namespace engine {
struct Mesh;
class Transform;
}  // namespace engine

namespace input {
class MeshCollider;
}

// A component of a view template that builds the view's tap collider instead of the default one.
class IColliderMeshProvider {
public:
    virtual ~IColliderMeshProvider() = default;

    // The collider mesh with vertices local to `destination`, or null.
    virtual std::shared_ptr<const engine::Mesh> CreateMesh(const engine::Transform& destination) = 0;

    // Installs CreateMesh(destination) as the collider's shared mesh and gives it out. A missing or
    // destroyed collider is left alone; a missing mesh, or one whose bounds have no size, clears
    // the collider's mesh. Null in both cases.
    std::shared_ptr<const engine::Mesh> TryCreateMesh(const engine::Transform& destination,
                                                      input::MeshCollider* meshCollider);
};

}  // namespace fd
