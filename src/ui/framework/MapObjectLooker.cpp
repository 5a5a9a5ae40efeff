/*
 * Places an object at its target's world position plus Offset.
 */
#include "ui/framework/MapObjectLooker.h"

#include "platform/engine/Transform.h"

namespace fd {

void MapObjectLooker::SetTarget(engine::GameObject* target) {
    m_target = target;
    // Moving now avoids showing the old place until the next late update.
    Follow();
}

void MapObjectLooker::Follow() {
    const engine::GameObject* target = m_target.Get();
    if (target == nullptr) {
        return;
    }
    GetTransform().SetPosition(target->GetTransform().Position() + Offset);
}

}  // namespace fd
