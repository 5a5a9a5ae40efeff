#include "views/map/GlobalCityMapView.h"

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

void GlobalCityMapView::Inject(ioc::Injector& in) {
    in(jGameManager)(jSignalOnInitGlobalCityMap)(jGameResourcesLoadedSignal)(jCityMapViewInitializedSignal);
}

void GlobalCityMapView::Start() {
    if (m_registered || !IsRegistered() || jGameManager == nullptr) {
        return;
    }
    m_registered = true;
    jGameManager->RegisterGlobalCityMapView(this);
    m_connections += jSignalOnInitGlobalCityMap->AddListener(
        [this](const std::shared_ptr<IGlobalCityMap>& map) { OnInitGlobalCityMap(map); });
    m_connections += jGameResourcesLoadedSignal->AddOnce([this] { m_resourcesLoaded = true; });
}

void GlobalCityMapView::OnDestroy() {
    m_connections.DisconnectAll();
    View::OnDestroy();
}

void GlobalCityMapView::OnInitGlobalCityMap(const std::shared_ptr<IGlobalCityMap>& map) {
    m_model = map;
    StopRoutine(m_initialization);
    m_initialization = StartRoutine(InitializeMap());
}

engine::Routine GlobalCityMapView::InitializeMap() {
    co_await engine::WaitUntil([this] { return m_resourcesLoaded; });
    // Each global building stands at the marker of its type id; with no markers in the scene every
    // model stays without a view.
    jCityMapViewInitializedSignal->Dispatch(BusinessSectorsTypes::Global);
}

void GlobalCityMapView::Clear() {
    StopRoutine(m_initialization);
    m_initialization = {};
    m_globalCityViews.clear();
}

}  // namespace fd
