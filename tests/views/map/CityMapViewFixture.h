#pragma once

#include <memory>
#include <string>
#include <vector>

#include "city/map/CityMapBindings.h"
#include "city/mapobjects/BuildingsBindings.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/tutorial/TutorialRoadSignals.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/CoreBindings.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"
#include "support/LogCounts.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectViewServices.h"
#include "tutorial/TutorialBindings.h"
#include "views/map/CityMapMediator.h"
#include "views/map/CityMapTestDoubles.h"
#include "views/map/CityMapView.h"
#include "views/map/MapViewSignals.h"
#include "views/map/ViewsMapSubsystem.h"
#include "views/map/WorldSpaceCanvasSignals.h"
#include "views/mapobjects/ViewsMapObjectsSubsystem.h"
#include "views/rendering/ViewsRenderingSubsystem.h"

#include <gtest/gtest.h>

// The map view in its context: what the tests of the city map view share.
namespace fd::test::city_map_view_fixture {

using Kind = MapObjectintTypes;
using Sector = BusinessSectorsTypes;

// --- The map view in its context ---

// The game's building system and tutorial groups, with doubles of the factory, the game manager,
// the controller, the edit mode, the unlock service and the road constructor, a manual worker
// pool and a dispatcher the test drains. Map views made here register with the context and get
// their mediators.
class CityMapViewFixture : public ::testing::Test {
protected:
    CityMapViewFixture();
    ~CityMapViewFixture() override;

    ioc::InjectionBinder& Binder() { return context.GetInjectionBinder(); }
    template <typename T>
    T& Get() {
        return Binder().Get<T>();
    }

    // The scene's map view of the sector: set up before it wakes, as the scene sets it up.
    CityMapView& MakeMapView(Sector sector);

    std::shared_ptr<GriddedMap> MakeMap(Sector sector, int width = 20, int height = 16);

    // A model of the map (kept alive by the fixture, as the sector map keeps its models).
    std::shared_ptr<MapModel> Model(int mapId, Kind kind, engine::Vector2Int cell, int typeId = 1,
                                    Sector sector = Sector::Town);

    // A map load as the sector map drives it; `completions` counts the completions called.
    void Load(const std::shared_ptr<GriddedMap>& map, const std::vector<std::shared_ptr<MapModel>>& models,
              const std::vector<std::shared_ptr<CityLockedSector>>& locked = {});
    void Add(const std::shared_ptr<MapModel>& model);
    // Runs the sort's pair pass, then applies its result.
    void FinishSort() {
        workers.RunQueued();
        dispatcher.Drain();
    }
    template <typename View = CountingView>
    static View* As(MapObjectView* view) {
        return dynamic_cast<View*>(view);
    }
    int Logged(const std::string& text) const { return CountLogged(log, text); }

    engine::ScopedLogCapture log;
    engine::Engine engine;
    rx::MainThreadDispatcher dispatcher;
    tasks::WorkerPool workers{tasks::WorkerPool::kManual};
    ioc::Context context;
    FakeCityMapSettings settings;
    CountingViewFactory factory{engine, context.GetInjectionBinder()};
    MapViewsManager manager;
    RoadModeController controller;
    SwitchedEditMode editMode;
    HiddenListUnlockService unlock;
    SteeredRoadConstructor roadConstructor;
    MapObjectViewServices viewServices{engine};
    int depthUpdates = 0;
    int completions = 0;
    std::vector<MapObjectView*> roadsCreated;
    std::vector<MapObjectView*> roadsRemoved;

private:
    std::vector<std::shared_ptr<MapModel>> m_models;
    signals::ConnectionGroup m_connections;
};

}  // namespace fd::test::city_map_view_fixture
