#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace fd {

// The animations of a building view, as far as the build mode drives them: the lift effect shown
// when the building is lifted, and the offset of the lifted sprite. Main thread only.
class BuildingAnimationsComponent final : public engine::CloneableComponent<BuildingAnimationsComponent> {
public:
    bool canShowLiftVfx = true;
    // The sprite's offset from the centre of its cells.
    engine::Vector3 offset;

    void ResetOffsetToCenter() { offset = engine::Vector3::Zero(); }
};

}  // namespace fd
