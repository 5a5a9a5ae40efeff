#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Mesh.h"

namespace fd {

// The view of a decoration building the player does not play with (scenery drawn as a mesh), as far
// as its followers use it: the mesh it shows, in its object's local space. Main thread only.
class NonPlayableBuildingView : public engine::CloneableComponent<NonPlayableBuildingView> {
public:
    NonPlayableBuildingView() = default;
    NonPlayableBuildingView(const NonPlayableBuildingView&) = default;

    // Null while it shows none.
    std::shared_ptr<const engine::Mesh> SharedMesh;
};

}  // namespace fd
