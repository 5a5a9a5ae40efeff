/*
 * Links the map object view of a locked sector to the sector view on the same scene object.
 */
#include "views/mapobjects/kinds/LockedAreaMapObjectView.h"

#include "platform/engine/CachedCast.h"
#include "platform/engine/GameObject.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

namespace fd {

LockedSectorView* LockedAreaMapObjectView::SectorView() const {
    // Looked up afresh at each call, so no pointer is kept that could outlive the sector view.
    return HasGameObject() ? GetGameObject().GetComponent<LockedSectorView>() : nullptr;
}

std::span<const std::string_view> LockedAreaMapObjectView::GetComponentsNames() const {
    return ViewComponentNames::kLockedSectorView;
}

LockedSectorView* LockedSectorViewOf(const MapObjectView* view) {
    const auto* area = engine::CachedDynamicCast<const LockedAreaMapObjectView>(view);
    return area != nullptr ? area->SectorView() : nullptr;
}

}  // namespace fd
