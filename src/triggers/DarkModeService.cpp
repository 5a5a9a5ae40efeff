/*
 * Keeps the state of the dark mode and the lists of what stays lit in it, and tells listeners
 * about changes by signals. Regions, views and attentions may be added before the mode is entered:
 * they are stored silently, and signals go out only while the mode is on. Leaving the mode empties
 * all the lists, so they have to be filled again for the next time. Views are held as plain
 * pointers and compared by address; nothing here owns them.
 */
#include "triggers/DarkModeService.h"

#include <algorithm>

#include "city/map/BusinessSectorExtensions.h"
#include "contracts/triggers/DarkModeRegionSignals.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"
#include "triggers/DarkModeViewSignals.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

namespace fd {

DarkModeService::DarkModeService() = default;
DarkModeService::~DarkModeService() = default;

void DarkModeService::Inject(ioc::Injector& in) {
    in(jFrameHooks)(jDarkModeStateChangedSignal)(jDarkModeRegionAddedSignal)(jDarkModeViewAddedSignal)(jDarkModeViewRemovedSignal);
}

double DarkModeService::Now() const {
    return jFrameHooks->Time().time;
}

bool DarkModeService::DidJustChangedDarkMode() const {
    // A switch at 12.000 still counts as recent at 12.008 but not at 12.020. Before the first
    // switch the difference is infinite, so the answer is false.
    return Now() - m_timeSinceLastChange <= kJustChangedSeconds;
}

void DarkModeService::EnterDarkMode(bool value) {
    // Asking for the current state sends no signal, keeps the lists and does not renew the time of
    // the last switch.
    if (value == m_isDarkMode) {
        return;
    }
    m_timeSinceLastChange = Now();
    if (!value) {
        m_regions.clear();
        m_views.clear();
        m_attentions.clear();
        // The views are pooled: a view used again after the mode must not find the cell or the
        // material it had in it.
        m_positionsByView.clear();
        m_materialsByView.clear();
    }
    // Set after the lists are emptied and before the dispatch, so a listener that asks back sees
    // the new state and, on leaving, no regions or views.
    m_isDarkMode = value;
    jDarkModeStateChangedSignal->Dispatch(value);
}

void DarkModeService::AddRegion(BusinessSectorsTypes sector, engine::Vector2Int position,
                                engine::Vector2Int size) {
    m_regions[sector].push_back({position, size});
    if (m_isDarkMode) {
        jDarkModeRegionAddedSignal->Dispatch(sector, position, size);
    }
}

void DarkModeService::RemoveRegion(BusinessSectorsTypes sector, engine::Vector2Int position,
                                   engine::Vector2Int size) {
    if (const auto found = m_regions.find(sector); found != m_regions.end()) {
        // Removes every rectangle equal in both position and size, so a region added twice is gone
        // after one removal, and one that differs in either stays.
        std::erase(found->second, DarkModeRegion{position, size});
    }
    // The region listeners rebuild from GetRegions on this one signal, for an addition and a
    // removal alike, and also when nothing was removed.
    if (m_isDarkMode) {
        jDarkModeRegionAddedSignal->Dispatch(sector, position, size);
    }
}

BusinessSectorsTypes DarkModeService::SectorOf(const MapObjectView& view) {
    // The order decides: a locked sector's view answers with the sector it stands for, even if it
    // also has a sector id of its own. A view with neither counts as Town.
    if (const auto* locked = view.GetComponent<LockedSectorView>()) {
        return locked->SectorId();
    }
    if (const auto sectorId = view.SectorId()) {
        return BusinessSectorExtensions::ToBusinessSectorType(*sectorId);
    }
    return BusinessSectorsTypes::Town;
}

void DarkModeService::SetSelected(MapObjectView& view, bool on) {
    if (auto* materials = view.SemiTransparentComponent()) {
        materials->SetModeState(MaterialMode::Selected, on);
    }
}

void DarkModeService::AddMapObjectView(MapObjectView& view, bool addRegion, bool cachePosition,
                                       bool cacheMaterial) {
    m_views.push_back(&view);
    if (addRegion) {
        const engine::Vector2Int cell = view.GridPosition();
        AddRegion(SectorOf(view), cell, view.GridDimensions());
        if (cachePosition) {
            // Remembers the cell the region was added at, because the view may stand elsewhere
            // when it is removed.
            m_positionsByView[&view] = cell;
        }
    }
    if (cacheMaterial) {
        const auto* renderer = view.GetComponent<engine::Renderer>();
        const input::MeshCollider* collider = view.MeshCollider();
        m_materialsByView[&view] = {renderer != nullptr ? renderer->SharedMaterial() : nullptr,
                                    collider != nullptr && collider->IsEnabled()};
    }
    if (m_isDarkMode) {
        jDarkModeViewAddedSignal->Dispatch(&view);
        SetSelected(view, true);
    }
}

void DarkModeService::RemoveMapObjectView(MapObjectView& view) {
    // Drops one entry only, unlike the region removal: a view added twice is still contained after
    // the first call.
    if (const auto found = std::find(m_views.begin(), m_views.end(), &view); found != m_views.end()) {
        m_views.erase(found);
    }
    engine::Vector2Int cell = view.GridPosition();
    // The cached cell wins over the current one. A view added at (4, 7) and since moved to (5, 7)
    // must release the region at (4, 7), as a removal at (5, 7) would match nothing. The size is
    // read anew, so it has to be the same as when the view was added.
    if (const auto cached = m_positionsByView.find(&view); cached != m_positionsByView.end()) {
        cell = cached->second;
        m_positionsByView.erase(cached);
    }
    RemoveRegion(SectorOf(view), cell, view.GridDimensions());
    if (m_isDarkMode) {
        jDarkModeViewRemovedSignal->Dispatch(&view);
        SetSelected(view, false);
    }
}

void DarkModeService::AddAttention(MapObjectView& view) {
    // Attentions share the added and removed signals with the views but bring no region and leave
    // the view's material state alone.
    m_attentions.push_back(&view);
    if (m_isDarkMode) {
        jDarkModeViewAddedSignal->Dispatch(&view);
    }
}

void DarkModeService::RemoveAttention(MapObjectView& view) {
    if (const auto found = std::find(m_attentions.begin(), m_attentions.end(), &view);
        found != m_attentions.end()) {
        m_attentions.erase(found);
    }
    if (m_isDarkMode) {
        jDarkModeViewRemovedSignal->Dispatch(&view);
    }
}

const std::vector<DarkModeRegion>* DarkModeService::GetRegions(BusinessSectorsTypes sector) const {
    const auto found = m_regions.find(sector);
    // Null means the sector has had no region since the lists were last emptied; once its regions
    // are removed one by one, the answer is an empty list instead. The pointer leads into the
    // service's own map and is dead after the mode is left, so callers should not keep it.
    return found != m_regions.end() ? &found->second : nullptr;
}

bool DarkModeService::ContainsView(const MapObjectView& view) const {
    const auto same = [&view](const MapObjectView* entry) { return entry == &view; };
    return std::any_of(m_views.begin(), m_views.end(), same) ||
           std::any_of(m_attentions.begin(), m_attentions.end(), same);
}

}  // namespace fd
