#include "views/map/CityMapMediator.h"

#include "app/gamemanager/IGameManager.h"
#include "city/map/CityMapSignals.h"
#include "city/map/ICityGrid.h"
#include "city/map/ICityMap.h"
#include "data/settings/ICityMapSettings.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/map/CityMapView.h"

namespace fd {

void CityMapMediator::Inject(ioc::Injector& in) {
    in(jGameManager)(jStartCityMapInitializationSignal)(jFinishCityMapInitSignal).IfBound(jCityMapSettings);
}

CityMapView* CityMapMediator::MapView() const {
    return dynamic_cast<CityMapView*>(GetView());
}

void CityMapMediator::OnRegister() {
    CityMapView* view = MapView();
    if (view == nullptr) {
        return;
    }
    if (jCityMapSettings != nullptr) {
        view->GridCellScale = jCityMapSettings->GridCellScale();
    }
    jGameManager->RegisterMapView(view->BusinessSector, *view);
    m_connections += jStartCityMapInitializationSignal->AddListener(
        [this](const std::shared_ptr<ICityMap>& map) { OnInitMap(map); });
    m_connections += jFinishCityMapInitSignal->AddListener(
        [this](const std::shared_ptr<ICityMap>& map) { OnBuildingSettingOnMap(map); });
}

void CityMapMediator::OnRemove() {
    // The view stays registered with the game manager.
    m_connections.DisconnectAll();
}

void CityMapMediator::OnInitMap(const std::shared_ptr<ICityMap>& map) {
    CityMapView* view = MapView();
    if (view == nullptr || map == nullptr || map->BusinessSector() != view->BusinessSector) {
        return;
    }
    const ICityGrid& grid = map->CityGrid();
    view->Initialize(grid.Height(), grid.Width());
}

void CityMapMediator::OnBuildingSettingOnMap(const std::shared_ptr<ICityMap>& map) {
    CityMapView* view = MapView();
    if (view == nullptr || map == nullptr || map->BusinessSector() != view->BusinessSector) {
        return;
    }
    view->IsSortEnabled = true;
}

}  // namespace fd
