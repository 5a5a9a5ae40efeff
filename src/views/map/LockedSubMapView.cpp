/*
 * Keeps a map's locked sectors in three places: the ordered list, the views by sector id and the
 * lookup by cell. Add fills all three, while UnlockSector and Clear empty just the first two, so
 * taking a sector off completely also needs RemoveLockedSectorGridPositions. The mutex guards the
 * cell lookup alone; the list and the views are used without a lock.
 */
#include "views/map/LockedSubMapView.h"

#include <algorithm>

#include "contracts/city/map/ICitySectors.h"

namespace fd {

LockedSubMapView::LockedSubMapView() = default;

LockedSubMapView::~LockedSubMapView() = default;

void LockedSubMapView::Add(const std::shared_ptr<ICityLockedSector>& sector) {
    // Compares pointers, so another copy of a listed sector is listed too; the id check below
    // keeps it from getting a second view.
    if (sector == nullptr || std::find(m_views.begin(), m_views.end(), sector) != m_views.end()) {
        return;
    }
    m_views.push_back(sector);
    const std::shared_ptr<ILockedSector> record = sector->GetLockedSector();
    // A sector without a record stays in the list but gets neither a view nor cells.
    if (record == nullptr) {
        return;
    }
    const int id = record->SectorId().Value();
    if (GetSectorView(id) == nullptr) {
        auto view = std::make_unique<LockedSectorView>(sector, m_changedState);
        // SetCover reaches just the views that exist when it is called, so a new one is given the
        // stored cover here.
        view->SetCover(m_cover);
        m_sectorViews.emplace_back(id, std::move(view));
    }
    const std::scoped_lock lock(m_cellsMutex);
    // The upper bounds are exclusive: x 4 with width 3 and y 2 with height 2 gives columns 4 to 6
    // and rows 2 to 3, six cells. try_emplace leaves a cell that is already taken unchanged.
    for (int x = record->GetX(); x < record->GetX() + record->GetWidth(); ++x) {
        for (int y = record->GetY(); y < record->GetY() + record->GetHeight(); ++y) {
            m_cells.try_emplace(engine::Vector2Int{x, y}, record);
        }
    }
}

void LockedSubMapView::SetCover(const LockedSectorView::Cover& cover) {
    m_cover = cover;
    for (const auto& entry : m_sectorViews) {
        entry.second->SetCover(m_cover);
    }
}

LockedSectorView* LockedSubMapView::GetSectorView(int lockedSectorId) const {
    for (const auto& [id, view] : m_sectorViews) {
        if (id == lockedSectorId) {
            return view.get();
        }
    }
    return nullptr;
}

std::vector<LockedSectorView*> LockedSubMapView::SectorViews() const {
    std::vector<LockedSectorView*> views;
    views.reserve(m_sectorViews.size());
    for (const auto& entry : m_sectorViews) {
        views.push_back(entry.second.get());
    }
    return views;
}

std::shared_ptr<ILockedSector> LockedSubMapView::GetLockedSectorByGridPoint(engine::Vector2Int cell) const {
    const std::scoped_lock lock(m_cellsMutex);
    const auto found = m_cells.find(cell);
    // The shared_ptr is copied while the lock is held, so the caller's record stays alive even if
    // the cell is erased right afterwards.
    return found != m_cells.end() ? found->second : nullptr;
}

void LockedSubMapView::RemoveLockedSectorGridPositions(const ILockedSector& sector) {
    const std::scoped_lock lock(m_cellsMutex);
    // Another copy of the record may hold the cells: the sector's id decides.
    std::erase_if(m_cells, [&sector](const auto& entry) {
        return entry.second != nullptr && entry.second->SectorId() == sector.SectorId();
    });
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
        // The entry can be dereferenced because Add turns null sectors away. When either side has
        // no record, only the pointer comparison above can match.
        const std::shared_ptr<ILockedSector> record = shown->GetLockedSector();
        return record != nullptr && unlocked != nullptr && record->SectorId() == unlocked->SectorId();
    };
    std::erase_if(m_views, sameSector);
    if (unlocked != nullptr) {
        std::erase_if(m_sectorViews,
                      [id = unlocked->SectorId().Value()](const auto& entry) { return entry.first == id; });
    }
}

void LockedSubMapView::UpdateMap() {
    ++m_updates;
    // A view's announcement may change the map: walk a copy of the list and skip views gone since.
    for (LockedSectorView* view : SectorViews()) {
        // Compares addresses without touching the view, which may already be destroyed. If
        // updating the first of three views unlocks the second, the second is skipped and the
        // third still updated; a view added meanwhile is not in the copy.
        const bool stillShown = std::any_of(m_sectorViews.begin(), m_sectorViews.end(),
                                            [view](const auto& entry) { return entry.second.get() == view; });
        if (stillShown) {
            view->UpdateView();
        }
    }
}

// The cover and the signal are kept too, so sectors added afterwards get views set up the same
// way.
void LockedSubMapView::Clear() {
    m_views.clear();
    m_sectorViews.clear();
}

}  // namespace fd
