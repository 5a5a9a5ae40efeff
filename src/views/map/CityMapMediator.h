#pragma once

#include <memory>

#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

class CityMapView;
class ICityMap;
class ICityMapSettings;
class IGameManager;
class StartCityMapInitializationSignal;
class FinishCityMapInitSignal;

// The mediator of a sector's city map view: registers the view with the game manager under its
// sector (the first view of a sector wins) and turns the sector map's initialisation signals into
// calls on it, each for the view's own sector only. The views of the map objects themselves come
// with the map object views; until then the view keeps its grid size and sort state.
class CityMapMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    IGameManager* jGameManager = nullptr;
    StartCityMapInitializationSignal* jStartCityMapInitializationSignal = nullptr;
    FinishCityMapInitSignal* jFinishCityMapInitSignal = nullptr;
    ICityMapSettings* jCityMapSettings = nullptr;

private:
    CityMapView* MapView() const;
    void OnInitMap(const std::shared_ptr<ICityMap>& map);
    void OnBuildingSettingOnMap(const std::shared_ptr<ICityMap>& map);

    signals::ConnectionGroup m_connections;
};

}  // namespace fd
