#pragma once

#include <span>
#include <string_view>

#include "views/mapobjects/MapObjectView.h"

namespace fd {

class LockedSectorView;

// The map object view of a locked sector, on the scene object of its LockedSectorView: the view
// through which drops, deliveries, conditions and attentions find the sector as a map object. It
// carries the locked sector components (attention, dark mode and focus), which reach the sector's
// art through the sector view beside it. The city map makes it when the sector's map object is
// first asked for and gives it the model; the sector view disposes its components when it goes
// back to its pool. Main thread only.
class LockedAreaMapObjectView final
    : public engine::CloneableComponent<LockedAreaMapObjectView, MapObjectView> {
public:
    LockedAreaMapObjectView() = default;
    LockedAreaMapObjectView(const LockedAreaMapObjectView& other) : CloneableComponent(other) {}
    LockedAreaMapObjectView& operator=(const LockedAreaMapObjectView&) = delete;
    ~LockedAreaMapObjectView() override = default;

    // The sector view on the same scene object, or null.
    LockedSectorView* SectorView() const;

protected:
    std::span<const std::string_view> GetComponentsNames() const override;
};

// The locked sector view on the target's scene object; null for another view (or none).
LockedSectorView* LockedSectorViewOf(const MapObjectView* view);

}  // namespace fd
