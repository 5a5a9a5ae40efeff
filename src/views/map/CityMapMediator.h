#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Vector2Int.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

class CityMapView;
class ICityMap;
class ICityMapSettings;
class IGameManager;
class IMapObject;
class FinishCityMapInitSignal;
class LockedSectorAddedSignal;
class MapObjectAddedSignal;
class SignalMoveMapObjectView;
class SignalOnFullClearMap;
class SignalOnMapObjectRemoved;
class SignalOnMapObjectUpgradedOnMap;
class SignalOnSubSectorUnlocked;
class SignalOnSubSectorsUpdated;
class SignalRemoveMapObjectView;
class StartCityMapInitializationSignal;
class ICityLockedSector;

// The mediator of a sector's city map view: registers the view with the game manager under its
// sector (the first view of a sector wins) and turns the sector map's signals into calls on it,
// each for the view's own sector only. The upgrade signal reaches every sector's view, and only the
// view that holds the model acts; the locked sub-sectors' updates and unlocks reach every view.
class CityMapMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    IGameManager* jGameManager = nullptr;
    ICityMapSettings* jCityMapSettings = nullptr;
    StartCityMapInitializationSignal* jStartCityMapInitializationSignal = nullptr;
    SignalOnFullClearMap* jSignalOnFullClearMap = nullptr;
    SignalRemoveMapObjectView* jSignalRemoveMapObjectView = nullptr;
    MapObjectAddedSignal* jMapObjectAddedSignal = nullptr;
    SignalOnMapObjectUpgradedOnMap* jSignalOnMapObjectUpgradedOnMap = nullptr;
    SignalMoveMapObjectView* jSignalMoveMapObjectView = nullptr;
    FinishCityMapInitSignal* jFinishCityMapInitSignal = nullptr;
    SignalOnMapObjectRemoved* jSignalOnMapObjectRemoved = nullptr;
    LockedSectorAddedSignal* jLockedSectorAddedSignal = nullptr;
    SignalOnSubSectorsUpdated* jSignalOnSubSectorsUpdated = nullptr;
    SignalOnSubSectorUnlocked* jSignalOnSubSectorUnlocked = nullptr;

private:
    CityMapView* MapView() const;
    bool IsOwnSector(int sectorValue) const;
    void OnInitMap(const std::shared_ptr<ICityMap>& map);
    void AddObjectOnMap(engine::Vector2Int cell, const std::shared_ptr<IMapObject>& model,
                        const std::function<void()>& callback);
    void OnLockedSectorAdded(const std::shared_ptr<ICityLockedSector>& sector);
    void OnBuildingSettingOnMap(const std::shared_ptr<ICityMap>& map);
    void OnFullClearMap(const std::shared_ptr<ICityMap>& map);
    void MoveObjectOnMap(engine::Vector2Int cell, const std::shared_ptr<IMapObject>& model,
                         const std::function<void()>& callback);
    void OnRemoveMapObjectView(const std::shared_ptr<IMapObject>& model);
    void OnRemoveMapObject(const std::shared_ptr<IMapObject>& model);
    void OnSubSectorsUpdated();
    void OnSubSectorUnlocked(const std::shared_ptr<ICityLockedSector>& sector);

    signals::ConnectionGroup m_connections;
};

}  // namespace fd
