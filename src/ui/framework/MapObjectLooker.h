#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

namespace fd {

// Keeps its scene object over a target object: each frame, after the targets have moved (late
// update), it takes the target's world position plus its offset. A target that goes leaves it
// where it was. Main thread only.
class MapObjectLooker final : public engine::CloneableComponent<MapObjectLooker> {
public:
    // Follows `target` from now on (nullptr stops following) and goes over it at once.
    void SetTarget(engine::GameObject* target);
    engine::GameObject* Target() const { return m_target.Get(); }

    // Added to the target's position (editor-set, copied to clones).
    engine::Vector3 Offset;

    // Puts the object over its target now.
    void Follow();

protected:
    void LateUpdate() override { Follow(); }

private:
    engine::ObjectRef<engine::GameObject> m_target;
};

}  // namespace fd
