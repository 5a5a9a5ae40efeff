/*
 * Carries city map signals to the one CityMapView this mediator serves. Registering hands the view
 * its grid scale, makes it known to the game manager and connects the handlers. Signals reach the
 * mediators of all sectors, so handlers for maps, map objects and added locked sectors first
 * compare the sector with the view's own. A map loads in three steps: its start sizes the view and
 * pauses road tiles, additions fill it, and its finish computes the tiles and sorts by depth.
 */
#include "views/map/CityMapMediator.h"

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "platform/engine/CachedCast.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/map/CityMapView.h"

namespace fd {

void CityMapMediator::Inject(ioc::Injector& in) {
    in(jGameManager)(jStartCityMapInitializationSignal)(jSignalOnFullClearMap)(jSignalRemoveMapObjectView)(jMapObjectAddedSignal)(jSignalOnMapObjectUpgradedOnMap)(jSignalMoveMapObjectView)(jFinishCityMapInitSignal)(jSignalOnMapObjectRemoved)(jLockedSectorAddedSignal)(jSignalOnSubSectorsUpdated)(jSignalOnSubSectorUnlocked)(jCityMapSettings);
}

CityMapView* CityMapMediator::MapView() const {
    return engine::CachedDynamicCast<CityMapView>(GetView());
}

// Also false when there is no CityMapView, which is why the handlers that pass this check use the
// view without a null test of their own.
bool CityMapMediator::IsOwnSector(int sectorValue) const {
    const CityMapView* view = MapView();
    return view != nullptr && static_cast<BusinessSectorsTypes>(sectorValue) == view->BusinessSector;
}

void CityMapMediator::OnRegister() {
    CityMapView* view = MapView();
    if (view == nullptr) {
        return;
    }
    // With no view the function has already returned, so nothing is registered or connected. The
    // scale is set ahead of RegisterMapView, so the game manager receives a view that already has
    // it.
    view->GridCellScale = jCityMapSettings->GridCellScale();
    jGameManager->RegisterMapView(view->BusinessSector, *view);
    m_connections += jStartCityMapInitializationSignal->AddListener(
        [this](const std::shared_ptr<ICityMap>& map) { OnInitMap(map); });
    m_connections += jSignalOnFullClearMap->AddListener(
        [this](const std::shared_ptr<ICityMap>& map) { OnFullClearMap(map); });
    m_connections += jSignalRemoveMapObjectView->AddListener(
        [this](const std::shared_ptr<IMapObject>& model) { OnRemoveMapObjectView(model); });
    m_connections += jMapObjectAddedSignal->AddListener(
        [this](engine::Vector2Int cell, const std::shared_ptr<IMapObject>& model,
               const std::function<void()>& callback) { AddObjectOnMap(cell, model, callback); });
    // Every sector's view hears the upgrade; only the view that holds the model's map id acts.
    m_connections += jSignalOnMapObjectUpgradedOnMap->AddListener(
        [view](const std::shared_ptr<IMapObject>& model) { view->UpgradeMapObject(model); });
    m_connections += jSignalMoveMapObjectView->AddListener(
        [this](engine::Vector2Int cell, const std::shared_ptr<IMapObject>& model,
               const std::function<void()>& callback) { MoveObjectOnMap(cell, model, callback); });
    m_connections += jFinishCityMapInitSignal->AddListener(
        [this](const std::shared_ptr<ICityMap>& map) { OnBuildingSettingOnMap(map); });
    m_connections += jSignalOnMapObjectRemoved->AddListener(
        [this](const std::shared_ptr<IMapObject>& model) { OnRemoveMapObject(model); });
    m_connections += jLockedSectorAddedSignal->AddListener(
        [this](const std::shared_ptr<ICityLockedSector>& sector) { OnLockedSectorAdded(sector); });
    m_connections += jSignalOnSubSectorsUpdated->AddListener([this] { OnSubSectorsUpdated(); });
    m_connections += jSignalOnSubSectorUnlocked->AddListener(
        [this](const std::shared_ptr<ICityLockedSector>& sector) { OnSubSectorUnlocked(sector); });
}

// The listeners capture this mediator and, for upgrades, the raw view pointer, so they have to be
// disconnected before either is destroyed.
void CityMapMediator::OnRemove() {
    // The view stays registered with the game manager.
    m_connections.DisconnectAll();
}

void CityMapMediator::OnInitMap(const std::shared_ptr<ICityMap>& map) {
    CityMapView* view = MapView();
    if (map == nullptr || !IsOwnSector(static_cast<int>(map->BusinessSector()))) {
        return;
    }
    const ICityGrid& grid = map->CityGrid();
    // Height goes first, then width. This call has to precede the two lines below, which use the
    // view's grids without a null test.
    view->Initialize(grid.Height(), grid.Width());
    // The objects of the map are only stored while it loads: the tiles are computed at its end.
    view->RoadGrid()->updateRoadTiles = false;
    view->TileGrid()->updateRoadTiles = false;
}

// An object of another sector is dropped here without running the callback; for an own object the
// callback is passed on to the view.
void CityMapMediator::AddObjectOnMap(engine::Vector2Int cell, const std::shared_ptr<IMapObject>& model,
                                     const std::function<void()>& callback) {
    if (model == nullptr || !IsOwnSector(model->SectorId().Value())) {
        return;
    }
    MapView()->SetMapObject(cell, model, callback);
}

void CityMapMediator::OnLockedSectorAdded(const std::shared_ptr<ICityLockedSector>& sector) {
    if (sector == nullptr || !IsOwnSector(sector->GetBusinessSectorId().Value())) {
        return;
    }
    MapView()->AddLockedSector(sector);
}

void CityMapMediator::OnBuildingSettingOnMap(const std::shared_ptr<ICityMap>& map) {
    CityMapView* view = MapView();
    if (map == nullptr || !IsOwnSector(static_cast<int>(map->BusinessSector()))) {
        return;
    }
    // Undoes the pause set in OnInitMap. Each grid gets its flag back before UpdateRoads, so the
    // roads are worked out once for the whole map and not for every object added.
    for (RoadViewGrid* grid : {view->RoadGrid(), view->TileGrid()}) {
        if (grid != nullptr) {
            grid->updateRoadTiles = true;
            grid->UpdateRoads();
        }
    }
    // Sorting is switched on only now, followed by one explicit sort for the objects placed during
    // the load.
    view->IsSortEnabled = true;
    view->SortDepthObjects();
}

void CityMapMediator::OnFullClearMap(const std::shared_ptr<ICityMap>& map) {
    if (map == nullptr || !IsOwnSector(static_cast<int>(map->BusinessSector()))) {
        return;
    }
    // The connections stay, so a later start signal can initialize the same view again.
    MapView()->ClearMap();
}

// The sector compared is the model's own, not one worked out from the target cell.
void CityMapMediator::MoveObjectOnMap(engine::Vector2Int cell, const std::shared_ptr<IMapObject>& model,
                                      const std::function<void()>& callback) {
    if (model == nullptr || !IsOwnSector(model->SectorId().Value())) {
        return;
    }
    MapView()->MoveMapObject(cell, model, callback);
}

// This and OnRemoveMapObject answer different signals but end in the same removal by map id, so if
// both signals are raised for one object, the view is asked twice for the same id.
void CityMapMediator::OnRemoveMapObjectView(const std::shared_ptr<IMapObject>& model) {
    if (model == nullptr || !IsOwnSector(model->SectorId().Value())) {
        return;
    }
    MapView()->RemoveMapObject(model->MapID());
}

void CityMapMediator::OnRemoveMapObject(const std::shared_ptr<IMapObject>& model) {
    // A model without a sector belongs to no sector's view.
    if (model == nullptr || !IsOwnSector(model->SectorId().Value())) {
        return;
    }
    MapView()->RemoveMapObject(model->MapID());
}

// The signal names no sector, so there is nothing to compare and any mediator with a view
// refreshes its locked areas.
void CityMapMediator::OnSubSectorsUpdated() {
    if (CityMapView* view = MapView()) {
        view->LockedSubMapView().UpdateMap();
    }
}

void CityMapMediator::OnSubSectorUnlocked(const std::shared_ptr<ICityLockedSector>& sector) {
    CityMapView* view = MapView();
    if (view == nullptr) {
        return;
    }
    // The unlock comes first because the borders are redrawn from the sector views as they stand
    // after it; the other way round they would be drawn from the state before the unlock.
    view->LockedSubMapView().UnlockSector(sector);
    view->RedrawSubSectorsBorders(view->LockedSubMapView().SectorViews());
}

}  // namespace fd
