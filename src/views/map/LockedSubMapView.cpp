#include "views/map/LockedSubMapView.h"

#include <algorithm>

#include "contracts/city/map/ICitySectors.h"

namespace fd {

void LockedSubMapView::Add(const std::shared_ptr<ICityLockedSector>& sector) {
    if (sector == nullptr || std::find(m_views.begin(), m_views.end(), sector) != m_views.end()) {
        return;
    }
    m_views.push_back(sector);
}

void LockedSubMapView::UnlockSector(const std::shared_ptr<ICityLockedSector>& sector) {
    if (sector == nullptr) {
        return;
    }
    // The unlock may carry another copy of the sector: the locked sector's id decides.
    const std::shared_ptr<ILockedSector> unlocked = sector->GetLockedSector();
    const auto sameSector = [&sector, &unlocked](const std::shared_ptr<ICityLockedSector>& shown) {
        if (shown == sector) {
            return true;
        }
        const std::shared_ptr<ILockedSector> record = shown->GetLockedSector();
        return record != nullptr && unlocked != nullptr && record->SectorId() == unlocked->SectorId();
    };
    std::erase_if(m_views, sameSector);
}

}  // namespace fd
