/*
 * Gives the position of the target, or of the component's own object when no target is available.
 */
#include "views/rendering/LookAtPointProviders.h"

#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"

namespace fd {

engine::Vector3 DefaultLookAtPointProvider::GetLookAtPointWorld() const {
    const engine::Component* aim = target.Get();
    return (aim != nullptr ? aim->GetGameObject() : GetGameObject()).GetTransform().Position();
}

void DefaultLookAtPointProvider::OnCloned(const engine::CloneMap& clones) {
    // Without this, the clone would keep aiming at the original's target.
    target = clones.Remap(target);
}

}  // namespace fd
