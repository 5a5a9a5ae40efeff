#include "views/mapobjects/components/PlatformObjectSemiTransparentComponent.h"

#include "platform/engine/CachedCast.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/IPlatformMapObjectView.h"

namespace fd {

void PlatformObjectSemiTransparentComponent::SetMode(MaterialMode mode) {
    MapObjectSemiTransparentComponent::SetMode(mode);
    auto* platform = engine::CachedDynamicCast<IPlatformMapObjectView>(Target());
    const engine::MaterialPtr material = GetMaterial(mode);
    if (platform == nullptr || material == nullptr) {
        return;
    }
    // The groups follow also when the shown mode did not change: a group that came on since
    // takes the look of the mode.
    const bool ownLook =
        mode == MaterialMode::Default || mode == MaterialMode::Construction || mode == MaterialMode::Selected;
    for (IBuildingGroup* group : platform->ActiveGroups()) {
        if (ownLook) {
            platform->UpdateGroup(*group);
        } else if (group->GetRequirementStatus() == RequirementStatus::Complete) {
            group->ShowCustomMaterial(material, true);
        }
    }
}

}  // namespace fd
