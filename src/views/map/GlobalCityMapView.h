#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

class CityMapViewInitializedSignal;
class GameResourcesLoadedSignal;
class IGameManager;
class IGlobalCityMap;
class SignalOnInitGlobalCityMap;

// The scene object of the global map around the sectors, with the views of the global buildings
// placed on it. It registers with the game manager when it starts. When the global map model
// initialises, it waits until the game's resources are loaded, then places the views of the
// global buildings that have a marker in the scene and announces the Global sector with
// CityMapViewInitializedSignal; the global map's initialisation command waits for that. The scene
// has no markers yet (the views of the global buildings come with the map object views), so every
// model is left without a view. Main thread only.
class GlobalCityMapView : public ioc::View {
public:
    void Inject(ioc::Injector& in) override;

    // The global building views in the order they were placed. The views belong to their scene
    // objects; a destroyed one reads as empty here.
    std::vector<engine::ObjectRef<MapObjectView>>& Objects() { return m_globalCityViews; }
    const std::vector<engine::ObjectRef<MapObjectView>>& Objects() const { return m_globalCityViews; }
    // The global map model, set when it initialises.
    const std::shared_ptr<IGlobalCityMap>& Model() const { return m_model; }

    // Forgets the views and stops an initialisation under way.
    void Clear();

    IGameManager* jGameManager = nullptr;
    SignalOnInitGlobalCityMap* jSignalOnInitGlobalCityMap = nullptr;
    GameResourcesLoadedSignal* jGameResourcesLoadedSignal = nullptr;
    CityMapViewInitializedSignal* jCityMapViewInitializedSignal = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnInitGlobalCityMap(const std::shared_ptr<IGlobalCityMap>& map);
    engine::Routine InitializeMap();

    std::vector<engine::ObjectRef<MapObjectView>> m_globalCityViews;
    std::shared_ptr<IGlobalCityMap> m_model;
    bool m_resourcesLoaded = false;
    bool m_registered = false;
    engine::RoutineHandle m_initialization;
    signals::ConnectionGroup m_connections;
};

}  // namespace fd
