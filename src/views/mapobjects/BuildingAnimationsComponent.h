#pragma once

#include "platform/engine/Vector3.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

// The animations of a building view ("BuildingAnimationsComponent"), as far as the build mode
// drives them: the lift effect shown when the building is lifted, the offset of the lifted
// sprite, and the switch of the view's sprites. Main thread only.
class BuildingAnimationsComponent : public MapObjectViewComponent {
public:
    bool canShowLiftVfx = true;
    // The sprite's offset from the centre of its cells.
    engine::Vector3 offset;

    void ResetOffsetToCenter() { offset = engine::Vector3::Zero(); }
    // Switches the view's main sprite and its animated sprites together; nothing between uses.
    void SetSpriteRendererEnabled(bool enabled);
};

}  // namespace fd
