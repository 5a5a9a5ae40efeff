#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "contracts/roads/CarsData.h"
#include "contracts/roads/ITrafficService.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "roads/traffic/CharacterNavigation.h"
#include "vocabulary/IGameService.h"
#include "vocabulary/Vector2F.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace engine {
class GameObject;
class IFrameHooks;
}  // namespace engine
namespace ioc {
class Injector;
}
namespace rx {
class MainThreadDispatcher;
}
namespace tasks {
class WorkerPool;
}

class AStarNavigationMap;
class CityMapView;
class ICameraRendererManager;
class ConditionTriggeredSignal;
class FinishApplicationInitSignal;
class ICarConfigsStorage;
class ICarsPlacementService;
class ICityLifeEndpoints;
class ICityMapSettings;
class IConditionTrigger;
class IConstructionController;
class IGameManager;
class IGridBlockerService;
class IIslandsCollection;
class ITriggersService;
class MapCarView;
class MapCarViewsGenerator;
class RoadIsland;
class SignalOnCarsUpdated;
class TrafficTriggerGroups;
class SignalOnConstructControllerChangeState;
class SignalOnRoadsUpdated;
class SignalOnTrafficServiceReady;
class SectorBlockedCells;
struct SectorRoadsSnapshot;
struct TrafficBakeResult;

// Cars on the city's roads. After the start-up it bakes the roads of every sector map into one
// navigation map and road islands, asks the server for the cars, unlocks each car when its
// conditions are met (remembered in the preference store) and spreads the unlocked cars over the
// islands, where they drive by themselves. Road changes and leaving edit mode rebuild it all.
//
// A rebuild copies what it reads of the sector maps on the main thread, bakes a new map and new
// islands on a worker and swaps them in on the main thread, so cars never read a map being built;
// rebuilds run one at a time, in the order they were requested. The copy reads each road grid's
// drivable cells and a copy of each sector map's blocked cells that the grid blocker keeps
// current, never the road views' models. Main thread only.
class TrafficService final : public ITrafficService, public ITrafficNavigation, public IGameService {
public:
    static constexpr int THROTTLE_FRAME_COUNT = 2;
    // The level of the city's entry road tile.
    static constexpr int FIRST_ROAD_TILE_LEVEL = 200;

    TrafficService();
    ~TrafficService() override;

    void Inject(ioc::Injector& in);

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    void UpdateRoads(BusinessSectorsTypes sector) override;

    // The navigation map cars search now; null before the first rebuild.
    std::shared_ptr<AStarNavigationMap> NavigationMap() const override { return m_map; }
    std::shared_ptr<const IIslandsCollection> Islands() const { return m_islands; }
    // The car views in spawn order.
    const std::vector<MapCarView*>& Cars() const { return m_cars; }
    MapCarView* GetCarView(int characterId) const;
    const CarsData& Data() const { return m_data; }
    const std::map<BusinessSectorsTypes, engine::Vector2Int>& Offsets() const { return m_offsets; }
    // A rebuild waits for its frame or runs.
    bool HasPendingRebuild() const;

    // A corner of the car's island, in navigation map cells; false with (0, 0) when there is none.
    bool GetRandomTarget(const MapCarView& view, engine::Vector2Int& cell) const override;
    engine::Vector3 TransformCoordToPositionOnMap(engine::Vector2Int cell) const override;
    engine::Vector3 TransformCoordToPositionOnMap(Vector2F cell) const;
    engine::Vector2Int TransformPositionOnMapToCoord(const engine::Vector3& position) const override;

    void AddCharacterTriggerPair(MapCharacterTrigger& trigger, input::Collider& collider) override;
    void RemoveCharacterTriggerPair(MapCharacterTrigger& trigger, input::Collider& collider) override;
    const TrafficTriggerGroups& TriggerGroups() const { return *m_triggerGroups; }

    // The preference key of an unlocked car.
    static std::string UnlockedCarKey(int carId);

private:
    struct Rebuild {
        bool withServer = true;
        rx::Disposable wait;
        bool cancelled = false;
    };

    void OnApplicationInitFinished();
    void RequestRebuild(bool withServer);
    void WaitFrames(const std::shared_ptr<Rebuild>& rebuild, int frames);
    void OnRebuildDue(const std::shared_ptr<Rebuild>& rebuild);
    void StartNextRebuild();
    std::vector<SectorRoadsSnapshot> CopyRoads();
    // The blocked cells of the view's sector map, kept current from here on.
    const SectorBlockedCells& BlockedCellsOf(const CityMapView& view);
    void OnRebuilt(const std::shared_ptr<Rebuild>& rebuild, const std::shared_ptr<TrafficBakeResult>& result);
    void OnCarsReceived(CarsData data);
    void HideCars();
    void SetUpCars();
    void OnConditionTriggered(const std::shared_ptr<IConditionTrigger>& trigger);
    void PassConditions(const CarWithConditions& car);
    MapCarView* SpawnCar(const CarWithConditions& car);
    void MoveCarTo(MapCarView& view, engine::Vector2Int cell);
    void OnEditModeChanged(bool isEditing);
    void DeactivateTrafficTriggers();
    // Forgets car views whose objects went with the scene.
    void DropLostCars();
    engine::GameObject* CarsRoot();

    IGameManager* jGameManager = nullptr;
    IConstructionController* jConstructionController = nullptr;
    ITriggersService* jTriggersService = nullptr;
    ICityLifeEndpoints* jCityLifeEndpoints = nullptr;
    ICityMapSettings* jCityMapSettings = nullptr;
    IGridBlockerService* jGridBlockerService = nullptr;
    ICarConfigsStorage* jCarConfigs = nullptr;
    assets::TemplateRegistry* jTemplates = nullptr;
    ICameraRendererManager* jCameraRendererManager = nullptr;  // when bound
    tasks::WorkerPool* jWorkerPool = nullptr;
    rx::MainThreadDispatcher* jDispatcher = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    FinishApplicationInitSignal* jFinishApplicationInitSignal = nullptr;
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;
    ConditionTriggeredSignal* jConditionTriggeredSignal = nullptr;
    SignalOnRoadsUpdated* jSignalOnRoadsUpdated = nullptr;
    SignalOnCarsUpdated* jSignalOnCarsUpdated = nullptr;
    SignalOnTrafficServiceReady* jSignalOnTrafficServiceReady = nullptr;

    std::shared_ptr<bool> m_alive;
    signals::ConnectionGroup m_connections;
    signals::ScopedConnection m_initConnection;
    engine::ObjectRef<CityMapView> m_reference;
    std::map<BusinessSectorsTypes, engine::Vector2Int> m_offsets;
    std::map<BusinessSectorsTypes, std::unique_ptr<SectorBlockedCells>> m_blockedCells;
    std::shared_ptr<AStarNavigationMap> m_map;
    std::shared_ptr<const IIslandsCollection> m_islands;
    std::unique_ptr<ICarsPlacementService> m_placement;
    CarsData m_data;
    bool m_hasData = false;

    // Requests waiting for their frame (the latest last), those due and waiting for the running
    // one, and whether one runs.
    std::shared_ptr<Rebuild> m_latestPending;
    std::deque<std::shared_ptr<Rebuild>> m_due;
    bool m_rebuilding = false;

    std::vector<MapCarView*> m_cars;
    std::unique_ptr<MapCarViewsGenerator> m_generator;
    std::unique_ptr<TrafficTriggerGroups> m_triggerGroups;
    // The cars' objects are its children: once it is gone, so are they.
    engine::ObjectRef<engine::GameObject> m_carsRoot;
    std::vector<CarWithConditions> m_delayedSpawnQueue;
    std::vector<int> m_passedCars;
    bool m_isInitialTriggersActivation = false;
    bool m_isScheduledTriggersActivation = false;
    bool m_carsHidden = false;
    bool m_skipIsEditingExit = false;
    rx::Disposable m_carsUpdatedNotice;
    rx::Disposable m_editModeWait;
};

}  // namespace fd
