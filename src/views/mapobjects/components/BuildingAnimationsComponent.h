#pragma once

#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/BuildingStatus.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

// The animations of a building view ("BuildingAnimationsComponent"), as far as the build mode
// drives them: the lift effect shown when the building is lifted, the offset of the lifted
// sprite, the switch of the view's sprites, and the status of the lift that others follow. Main
// thread only.
class BuildingAnimationsComponent : public MapObjectViewComponent {
public:
    bool canShowLiftVfx = true;
    // The sprite's offset from the centre of its cells.
    engine::Vector3 offset;

    // Dispatched with the new status whenever it changes.
    signals::Signal<BuildingStatus> OnChangedBuildingStatusDispatch;

    void ResetOffsetToCenter() { offset = engine::Vector3::Zero(); }
    BuildingStatus Status() const { return m_status; }
    // Stores a status other than the present one and then dispatches it; the same status again
    // does nothing.
    void Status(BuildingStatus status);
    // Switches the view's main sprite and its animated sprites together; nothing between uses.
    void SetSpriteRendererEnabled(bool enabled);
    // Turns the shadow with the sprite after a decoration changed its direction.
    void RotateShadow();

private:
    BuildingStatus m_status = BuildingStatus::Default;
};

}  // namespace fd
