#include "views/map/LockedSubMapView.h"

#include <algorithm>

#include "city/map/CitySectors.h"

namespace fd {

void LockedSubMapView::Add(const std::shared_ptr<CityLockedSector>& sector) {
    if (sector == nullptr || std::find(m_views.begin(), m_views.end(), sector) != m_views.end()) {
        return;
    }
    m_views.push_back(sector);
}

void LockedSubMapView::UnlockSector(const std::shared_ptr<CityLockedSector>& sector) {
    if (sector == nullptr) {
        return;
    }
    // The unlock may carry another copy of the sector: the locked sector's id decides.
    const auto sameSector = [&sector](const std::shared_ptr<CityLockedSector>& shown) {
        return shown == sector || (shown->LockedSector != nullptr && sector->LockedSector != nullptr &&
                                   shown->LockedSector->Id == sector->LockedSector->Id);
    };
    std::erase_if(m_views, sameSector);
}

}  // namespace fd
