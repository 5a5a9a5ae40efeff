/*
 * Keeps the city's traffic in step with its roads: it rebuilds the navigation map and road
 * islands, then places the unlocked cars on them. A request waits some frames, joins a queue, has
 * the roads copied on the main thread and is baked on a worker, one at a time. The result replaces
 * the shared map and islands, after which cars are set up from fresh server data or from the data
 * already held. Entering edit mode hides the cars, and leaving it requests a rebuild that brings
 * them back. Deferred callbacks hold a shared alive flag and stop once it is false.
 */
#include "roads/traffic/TrafficService.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/FinishApplicationInitSignal.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/roads/TrafficSignals.h"
#include "contracts/server/ICityLifeEndpoints.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/IConditionTrigger.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/views/rendering/ICameraRendererManager.h"
#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/random/Random.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"
#include "roads/traffic/AStarNavigationMap.h"
#include "roads/traffic/MapCarView.h"
#include "roads/traffic/MapCarViewsGenerator.h"
#include "roads/traffic/MapCharacterTrigger.h"
#include "roads/traffic/RoadIslands.h"
#include "roads/traffic/SectorRoadsCopy.h"
#include "roads/traffic/SectorRoadsSnapshot.h"
#include "roads/traffic/TrafficBake.h"
#include "views/map/CityMapView.h"
#include "views/rendering/ICarConfigsStorage.h"

namespace fd {

using engine::Vector2Int;
using engine::Vector3;

TrafficService::TrafficService()
    : m_alive(std::make_shared<bool>(true)), m_triggerGroups(std::make_unique<TrafficTriggerGroups>()) {}

void TrafficService::AddCharacterTriggerPair(MapCharacterTrigger& trigger, input::Collider& collider) {
    m_triggerGroups->AddCharacterTriggerPair(trigger, collider);
}

void TrafficService::RemoveCharacterTriggerPair(MapCharacterTrigger& trigger, input::Collider& collider) {
    m_triggerGroups->RemoveCharacterTriggerPair(trigger, collider);
}

// Callbacks that are still queued hold their own copy of the flag's pointer, so they can read it
// after this object is gone and return before using a member.
TrafficService::~TrafficService() {
    *m_alive = false;
}

void TrafficService::Inject(ioc::Injector& in) {
    in(jGameManager)(jConstructionController)(jTriggersService)(jCityLifeEndpoints)(jCityMapSettings)(jGridBlockerService)(jCarConfigs)(jWorkerPool)(jDispatcher)(jFrameHooks)(jFinishApplicationInitSignal)(jSignalOnConstructControllerChangeState)(jConditionTriggeredSignal)(jSignalOnRoadsUpdated)(jSignalOnCarsUpdated)(jSignalOnTrafficServiceReady);
    in.IfBound(jTemplates).IfBound(jCameraRendererManager);
}

std::string TrafficService::UnlockedCarKey(int carId) {
    return "Unlocked_car_" + std::to_string(carId);
}

void TrafficService::Init() {
    m_initConnection = jFinishApplicationInitSignal->AddOnce([this] { OnApplicationInitFinished(); });
}

// Leaves the object ready for another Init. Subscriptions and waits end first, then the cars are
// released while their generator still exists, and only then is their root destroyed.
void TrafficService::Dispose() {
    m_initConnection.Disconnect();
    m_connections.DisconnectAll();
    m_editModeWait.Dispose();
    m_carsUpdatedNotice.Dispose();
    if (m_latestPending != nullptr) {
        m_latestPending->wait.Dispose();
        m_latestPending = nullptr;
    }
    m_due.clear();
    *m_alive = false;
    // Callbacks created before this point keep the old flag, now false, and stay silent for good.
    // New ones capture the fresh flag, so work from before Dispose cannot reach the state built
    // after it.
    m_alive = std::make_shared<bool>(true);
    m_rebuilding = false;
    // Comes before the release loop, so that cars whose root is already gone are forgotten instead
    // of being called through dangling pointers.
    DropLostCars();
    for (MapCarView* car : m_cars) {
        car->Release();
    }
    m_triggerGroups->Forget();
    m_cars.clear();
    m_generator = nullptr;
    if (engine::GameObject* root = m_carsRoot.Get()) {
        engine::Destroy(root);
    }
    m_carsRoot = nullptr;
    m_reference = nullptr;
    // Destroying each entry also ends its subscription to the grid blocker.
    m_blockedCells.clear();
}

// The car views live under the root object, so once the root is gone the pointers in m_cars, the
// trigger groups and the generator's pool must not be used. A root that was never created counts
// as gone too; the lists are simply cleared. Methods that go through m_cars to release cars, or
// that spawn new ones, call this first.
void TrafficService::DropLostCars() {
    if (!m_carsRoot) {
        m_cars.clear();
        m_triggerGroups->Forget();
        if (m_generator != nullptr) {
            m_generator->Clear();
        }
    }
}

// The sector is ignored because one navigation map covers all sectors; a change in any of them
// rebuilds the whole.
void TrafficService::UpdateRoads(BusinessSectorsTypes /*sector*/) {
    RequestRebuild(true);
}

// The reference view has to be found before any origin is converted, since
// TransformPositionOnMapToCoord measures from it. The offsets must in turn be settled before the
// first rebuild, because CopyRoads leaves out sectors without one. If there is no Town view, the
// method ends before settling offsets or requesting a rebuild.
void TrafficService::OnApplicationInitFinished() {
    m_connections += jSignalOnConstructControllerChangeState->AddListener(
        [this](bool isEditing) { OnEditModeChanged(isEditing); });
    m_connections += jConditionTriggeredSignal->AddListener(
        [this](const std::shared_ptr<IConditionTrigger>& trigger) { OnConditionTriggered(trigger); });
    const IGameManager::MapViews& views = jGameManager->CityMapViews();
    for (const auto& [sector, view] : views) {
        if (view != nullptr && view->BusinessSector == BusinessSectorsTypes::Town) {
            m_reference = view;
            break;
        }
    }
    if (!m_reference) {
        FD_LOG_ERROR(LoggingChannel::Map, "Why? No town?");
        return;
    }
    std::vector<std::pair<BusinessSectorsTypes, Vector2Int>> origins;
    for (const auto& [sector, view] : views) {
        if (view != nullptr) {
            // Origins are measured in cells from the Town map, so Town itself gets (0, 0).
            origins.emplace_back(view->BusinessSector, TransformPositionOnMapToCoord(
                                                           view->GetGameObject().GetTransform().Position()));
        }
    }
    m_offsets = SettleSectorOffsets(origins);
    // Creates the blocked-cell mirrors now, so that the first rebuild finds them filled and later
    // ones read cells already kept up to date.
    for (const auto& [sector, view] : views) {
        if (view != nullptr) {
            BlockedCellsOf(*view);
        }
    }
    RequestRebuild(true);
}

// --- Coordinates ---

Vector3 TrafficService::TransformCoordToPositionOnMap(Vector2Int cell) const {
    return TransformCoordToPositionOnMap(Vector2F(cell));
}

Vector3 TrafficService::TransformCoordToPositionOnMap(Vector2F cell) const {
    const float scale = jCityMapSettings->GridCellScale();
    const Vector3 local{scale * cell.X, 0.0f, scale * cell.Y};
    return m_reference ? m_reference->GetGameObject().GetTransform().TransformPoint(local) : local;
}

// Inverse of TransformCoordToPositionOnMap; the height is dropped. With a scale of 2, a local x of
// 5 gives 2.5 and cell 2, while a local x of 7 gives 3.5 and cell 4. Without a reference view the
// position is taken as already local.
Vector2Int TrafficService::TransformPositionOnMapToCoord(const Vector3& position) const {
    const float scale = jCityMapSettings->GridCellScale();
    const Vector3 local =
        m_reference ? m_reference->GetGameObject().GetTransform().InverseTransformPoint(position) : position;
    // Halves go to the even integer (the default rounding mode).
    return {static_cast<int>(std::nearbyint(local.x / scale)),
            static_cast<int>(std::nearbyint(local.z / scale))};
}

// --- Rebuild ---

bool TrafficService::HasPendingRebuild() const {
    // Covers the newest request in its waiting frames, the queue of due requests and the bake
    // under way. The server request for cars that may follow a bake is not counted.
    return m_latestPending != nullptr || !m_due.empty() || m_rebuilding;
}

void TrafficService::RequestRebuild(bool withServer) {
    auto rebuild = std::make_shared<Rebuild>();
    rebuild->withServer = withServer;
    m_latestPending = rebuild;
    // The next frame's event, passed on once it has been quiet for the throttle's frames.
    WaitFrames(rebuild, 1 + THROTTLE_FRAME_COUNT);
}

// Counts down by subscribing again for each frame: with frames = 3 it subscribes three times and
// calls OnRebuildDue in the third. Each round stores its subscription in rebuild->wait, so
// disposing that one member stops the countdown at any stage.
void TrafficService::WaitFrames(const std::shared_ptr<Rebuild>& rebuild, int frames) {
    rebuild->wait = rx::NextFrame(*jFrameHooks).Subscribe([this, alive = m_alive, rebuild, frames](rx::Unit) {
        if (!*alive || rebuild->cancelled) {
            return;
        }
        if (frames > 1) {
            WaitFrames(rebuild, frames - 1);
        } else {
            OnRebuildDue(rebuild);
        }
    });
}

void TrafficService::OnRebuildDue(const std::shared_ptr<Rebuild>& rebuild) {
    // Cleared only if this is still the newest request. When an older one comes due, the newer one
    // stays registered, so edit mode can still cancel it.
    if (m_latestPending == rebuild) {
        m_latestPending = nullptr;
    }
    if (rebuild->cancelled) {
        return;
    }
    m_due.push_back(rebuild);
    StartNextRebuild();
}

// Returns the mirror for this view's sector and makes a new one when the map's size has changed.
// The reference is good until the entry is replaced or Dispose clears the table.
const SectorBlockedCells& TrafficService::BlockedCellsOf(const CityMapView& view) {
    const Id<IBusinessSector> sectorId(static_cast<int>(view.BusinessSector));
    std::unique_ptr<SectorBlockedCells>& cells = m_blockedCells[view.BusinessSector];
    if (cells == nullptr || cells->Sector() != sectorId || cells->Width() != view.MapWidth ||
        cells->Height() != view.MapHeight) {
        // Drops the old mirror first, so its listener is removed before the new one subscribes.
        // With a plain assignment the new mirror would be built while the old one was still
        // listening.
        cells = nullptr;
        cells = std::make_unique<SectorBlockedCells>(*jGridBlockerService, sectorId, view.MapWidth,
                                                     view.MapHeight);
    }
    return *cells;
}

// Reads views and models, so it must run on the main thread. A sector skipped here is absent from
// both the navigation map and the islands of this bake.
std::vector<SectorRoadsSnapshot> TrafficService::CopyRoads() {
    std::vector<SectorRoadsSnapshot> sectors;
    for (const auto& [sector, view] : jGameManager->CityMapViews()) {
        if (view == nullptr) {
            FD_LOG_WARNING(LoggingChannel::Debug, "Can not BakeCitymapView: Null city map view");
            continue;
        }
        const ICityMap* model = view->CityMapModel();
        if (model == nullptr) {
            FD_LOG_WARNING(LoggingChannel::Debug, "Can not BakeCitymapView: Invalid City Map Model for " +
                                                      ToString(view->BusinessSector));
            continue;
        }
        const auto offset = m_offsets.find(view->BusinessSector);
        if (offset == m_offsets.end()) {
            // Its origin shares a cell with another map's (logged when the offsets were settled).
            continue;
        }
        sectors.push_back(
            CopySectorRoads(*view, offset->second, EntryRoadTileOf(*view, *model), BlockedCellsOf(*view)));
    }
    return sectors;
}

// Starts the oldest due request unless a bake is running. Whoever ends a bake must clear
// m_rebuilding and call this again, or the queue would stand still; both the success and the
// failure path do so.
void TrafficService::StartNextRebuild() {
    if (m_rebuilding || m_due.empty()) {
        return;
    }
    const std::shared_ptr<Rebuild> rebuild = m_due.front();
    m_due.pop_front();
    m_rebuilding = true;
    // The roads are copied when the bake starts, not when it was requested, so a request that
    // waited in the queue also picks up changes made meanwhile. The worker gets only this constant
    // copy.
    auto sectors = std::make_shared<const std::vector<SectorRoadsSnapshot>>(CopyRoads());
    tasks::RunAsync<std::shared_ptr<TrafficBakeResult>>(
        *jWorkerPool, *jDispatcher,
        [sectors] { return std::make_shared<TrafficBakeResult>(BakeTraffic(*sectors)); })
        .Subscribe(
            [this, alive = m_alive, rebuild](const std::shared_ptr<TrafficBakeResult>& result) {
                if (*alive) {
                    OnRebuilt(rebuild, result);
                }
            },
            [this, alive = m_alive, rebuild](std::exception_ptr) {
                // A failed bake leaves the previous map and islands in use. Its request is dropped
                // without a retry, and the next one in the queue gets its turn.
                if (*alive) {
                    FD_LOG_ERROR(LoggingChannel::Map, "[RoadsSystem] The traffic rebuild failed");
                    m_rebuilding = false;
                    StartNextRebuild();
                }
            })
        .Forget();
}

// The new islands must be in place before SetUpCars, which hands them to the placement service.
// Without server data, cars are set up again only if they were hidden; SetUpCars returns at once
// otherwise.
void TrafficService::OnRebuilt(const std::shared_ptr<Rebuild>& rebuild,
                               const std::shared_ptr<TrafficBakeResult>& result) {
    m_map = result->map;
    m_islands = result->islands;
    m_rebuilding = false;
    jSignalOnRoadsUpdated->Dispatch();
    if (rebuild->withServer) {
        jCityLifeEndpoints->GetCarsData([this, alive = m_alive](CarsData data) {
            if (*alive) {
                OnCarsReceived(std::move(data));
            }
        });
    } else {
        SetUpCars();
    }
    StartNextRebuild();
}

// --- Cars ---

void TrafficService::OnCarsReceived(CarsData data) {
    // Puts the first car of each art id at the front and the rest at the back, so that different
    // looks are placed before repeats. Cars A, B and C with art ids 5, 5 and 7 end up as C, A, B:
    // each new art id goes before the earlier ones.
    std::vector<CarWithConditions> ordered;
    std::vector<int> artIds;
    for (CarWithConditions& car : data.Cars) {
        if (std::find(artIds.begin(), artIds.end(), car.ArtId) == artIds.end()) {
            artIds.push_back(car.ArtId);
            ordered.insert(ordered.begin(), std::move(car));
        } else {
            ordered.push_back(std::move(car));
        }
    }
    data.Cars = std::move(ordered);
    m_data = std::move(data);
    m_hasData = true;
    // Must come before SetUpCars, which does nothing unless the cars are marked as hidden.
    HideCars();
    SetUpCars();
    jSignalOnTrafficServiceReady->Dispatch();
}

void TrafficService::DeactivateTrafficTriggers() {
    if (jTriggersService->GetConditionsList(ConditionSource::Traffic) != nullptr) {
        jTriggersService->DeactivateHintTriggers(ConditionSource::Traffic);
    }
}

// Returns the cars to the generator's pool and marks them hidden; their data and unlocked keys
// stay, so SetUpCars can bring them back. The signal about the change is held until the next
// frame.
void TrafficService::HideCars() {
    m_carsHidden = true;
    DropLostCars();
    m_triggerGroups->ClearGroups();
    for (MapCarView* car : m_cars) {
        car->Release();
        // The generator exists whenever m_cars has entries, since SpawnCar creates it before
        // adding the first car.
        m_generator->Push(*car);
    }
    m_cars.clear();
    DeactivateTrafficTriggers();
    // Replaces a notice that is still waiting, so hiding the cars twice before the next frame
    // sends one signal.
    m_carsUpdatedNotice.Dispose();
    m_carsUpdatedNotice = rx::NextFrame(*jFrameHooks).Subscribe([this, alive = m_alive](rx::Unit) {
        if (*alive) {
            jSignalOnCarsUpdated->Dispatch();
        }
    });
}

// Works in two rounds. First the triggers are created and activated while passing cars are only
// queued; then the placement service is built with the queue's count per sector, and the queued
// cars are spawned. Spawning in the first round would place cars before those counts are known.
void TrafficService::SetUpCars() {
    if (!m_carsHidden) {
        return;
    }
    m_carsHidden = false;
    DeactivateTrafficTriggers();
    for (const CarWithConditions& car : m_data.Cars) {
        // A car unlocked earlier needs no triggers; the loop further down queues it directly.
        if (engine::PlayerPrefs::HasKey(UnlockedCarKey(car.Id))) {
            continue;
        }
        for (const ConditionData& condition : car.Conditions) {
            ConditionData data = condition;
            data.CacheSourceId = car.Id;
            data.CacheGroupId = car.ArtId;
            jTriggersService->CreateConditionTrigger(data, ConditionSource::Traffic);
        }
    }

    m_passedCars.clear();
    m_delayedSpawnQueue.clear();
    m_isInitialTriggersActivation = true;
    if (jTriggersService->GetConditionsList(ConditionSource::Traffic) != nullptr) {
        jTriggersService->ActivateHintTriggers(ConditionSource::Traffic);
    }
    const std::vector<CarWithConditions> cars = m_data.Cars;
    // Also meets cars that were unlocked during the activation just above, since their key is set
    // by now. PassConditions checks the queue by car id, so they are not queued twice.
    for (const CarWithConditions& car : cars) {
        if (engine::PlayerPrefs::HasKey(UnlockedCarKey(car.Id))) {
            PassConditions(car);
        }
    }
    m_isInitialTriggersActivation = false;

    std::vector<BusinessSectorsTypes> sectors;
    for (const CarWithConditions& car : m_data.Cars) {
        if (std::find(sectors.begin(), sectors.end(), car.SectorId) == sectors.end()) {
            sectors.push_back(car.SectorId);
        }
    }
    // Counts the queued cars per sector. With three queued cars in one sector and none in another,
    // only the first gets an entry.
    std::map<int, int> counts;
    for (const BusinessSectorsTypes sector : sectors) {
        const auto queued =
            std::count_if(m_delayedSpawnQueue.begin(), m_delayedSpawnQueue.end(),
                          [sector](const CarWithConditions& car) { return car.SectorId == sector; });
        if (queued > 0) {
            counts[static_cast<int>(sector)] = static_cast<int>(queued);
        }
    }
    m_placement = std::make_unique<SimetricCarsPlacementService>(
        m_data.Config.MinTilesPerCar, m_data.Config.MinDistance, m_islands, counts);
    m_placement->Reset(sectors);
    m_isScheduledTriggersActivation = true;
    // The queue is moved to a local list and the member emptied, so the member does not keep cars
    // that are being spawned. The flag tells PassConditions that the spacing already allows for
    // the whole queue.
    const std::vector<CarWithConditions> queue = std::move(m_delayedSpawnQueue);
    m_delayedSpawnQueue.clear();
    for (const CarWithConditions& car : queue) {
        PassConditions(car);
    }
    m_isScheduledTriggersActivation = false;
}

// Takes met conditions off the car until one is left, and meeting that last one unlocks it. With
// two conditions, the first to be met is erased and the method returns; the second finds a list of
// size 1 and goes on to PassConditions.
void TrafficService::OnConditionTriggered(const std::shared_ptr<IConditionTrigger>& trigger) {
    if (trigger == nullptr || trigger->ConditionData().ConditionSource != ConditionSource::Traffic) {
        return;
    }
    trigger->Deactivate();
    const ConditionData& met = trigger->ConditionData();
    const auto car =
        std::find_if(m_data.Cars.begin(), m_data.Cars.end(),
                     [&met](const CarWithConditions& entry) { return entry.Id == met.CacheSourceId; });
    if (car == m_data.Cars.end()) {
        return;
    }
    const auto condition =
        std::find_if(car->Conditions.begin(), car->Conditions.end(), [&met](const ConditionData& entry) {
            return entry.ConditionId == met.ConditionId && entry.ConditionType == met.ConditionType;
        });
    if (condition == car->Conditions.end()) {
        return;
    }
    if (car->Conditions.size() > 1) {
        car->Conditions.erase(condition);
        return;
    }
    // The last condition is never erased, so a repeated trigger for it gets this far. The list of
    // passed cars keeps it from spawning the car a second time.
    if (std::find(m_passedCars.begin(), m_passedCars.end(), car->Id) != m_passedCars.end()) {
        FD_LOG_WARNING(LoggingChannel::Map,
                       "Car with id: " + std::to_string(car->Id) + " allready passed condition. Skipping...");
        return;
    }
    m_passedCars.push_back(car->Id);
    PassConditions(*car);
}

// The unlocked key is saved before anything can fail. A car that finds no coordinate, or passes
// while the cars are hidden, therefore stays unlocked and is tried again by the next SetUpCars
// that runs.
void TrafficService::PassConditions(const CarWithConditions& car) {
    engine::PlayerPrefs::SetInt(UnlockedCarKey(car.Id), 1);
    engine::PlayerPrefs::Save();
    if (m_isInitialTriggersActivation) {
        const bool queued =
            std::any_of(m_delayedSpawnQueue.begin(), m_delayedSpawnQueue.end(),
                        [&car](const CarWithConditions& entry) { return entry.Id == car.Id; });
        if (!queued) {
            m_delayedSpawnQueue.push_back(car);
        }
        return;
    }
    if (m_placement == nullptr || m_carsHidden) {
        return;
    }
    // A car that passes on its own was not part of the counts given to the placement service, so
    // the spacing is worked out again with it included: with 4 cars in its sector, for 5.
    if (!m_isScheduledTriggersActivation) {
        const auto spawned = std::count_if(m_cars.begin(), m_cars.end(), [&car](const MapCarView* view) {
            return view->CarModel().SectorId == car.SectorId;
        });
        m_placement->RecalculateSpacing(static_cast<int>(car.SectorId), static_cast<int>(spawned) + 1);
    }
    Vector2Int coord;
    std::shared_ptr<const RoadIsland> island;
    if (!m_placement->GetNextCoord(car, coord, island)) {
        FD_LOG_WARNING(LoggingChannel::Map,
                       "Car with id: " + std::to_string(car.Id) + " couldn't be spawned. No coord found");
        return;
    }
    MapCarView* view = SpawnCar(car);
    if (view == nullptr) {
        return;
    }
    view->Island(std::move(island));
    // The car gets its island and its place before it is activated, so it is not shown at the spot
    // where its pooled view last stood.
    MoveCarTo(*view, coord);
    view->GetGameObject().SetActive(true);
    // Also shows a car that was hidden before it went back to its pool; it fades in over a second.
    view->SetVisible(true);
}

// Creates the root on first use, or again after the old one was destroyed, in the scene of the
// Town view. Gives null without that view or its scene, and SpawnCar then spawns nothing.
engine::GameObject* TrafficService::CarsRoot() {
    DropLostCars();
    if (!m_carsRoot && m_reference && m_reference->GetGameObject().GetScene() != nullptr) {
        m_carsRoot = &m_reference->GetGameObject().GetScene()->CreateGameObject("Cars");
    }
    return m_carsRoot.Get();
}

// Returns null without touching m_cars when the config, the root or a pooled view is missing. On
// success the car is set up but not yet placed; PassConditions does that.
MapCarView* TrafficService::SpawnCar(const CarWithConditions& car) {
    if (jCarConfigs->GetCarConfig(car.ArtId) == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Map, "[RoadsSystem] No car config for art id " +
                                              std::to_string(car.ArtId) + "; car " + std::to_string(car.Id) +
                                              " is skipped");
        return nullptr;
    }
    engine::GameObject* root = CarsRoot();
    if (root == nullptr) {
        return nullptr;
    }
    if (m_generator == nullptr) {
        m_generator = std::make_unique<MapCarViewsGenerator>(jCarConfigs, jTemplates);
    }
    MapCarView* view = m_generator->Pop(car.ArtId, *root);
    if (view == nullptr) {
        return nullptr;
    }
    view->Setup(*this, MapCarModel{car.Id, car.ArtId, car.SectorId}, jCameraRendererManager);
    view->FadeTo(0.0f, 0.0f);
    m_cars.push_back(view);
    return view;
}

void TrafficService::MoveCarTo(MapCarView& view, Vector2Int cell) {
    const auto offset = m_offsets.find(view.CarModel().SectorId);
    // A sector without a settled offset falls back to (0, 0), so its cells are read as city cells.
    view.Offset(offset != m_offsets.end() ? offset->second : Vector2Int{0, 0});
    view.PlaceAt(cell);
}

MapCarView* TrafficService::GetCarView(int characterId) const {
    for (MapCarView* car : m_cars) {
        if (car->CharacterId() == characterId) {
            return car;
        }
    }
    return nullptr;
}

// Picks a random corner of the car's own island. The corner is a sector cell: adding the offset
// makes it a city cell, and subtracting the origin makes it relative to the navigation map. Corner
// (4, 5) with offset (20, 0) and origin (-10, -10) gives (34, 15). Without an island or corners
// the result is false and the cell is (0, 0).
bool TrafficService::GetRandomTarget(const MapCarView& view, Vector2Int& cell) const {
    const std::shared_ptr<const RoadIsland> island = view.Island();
    if (island == nullptr || island->Corners().empty()) {
        cell = {0, 0};
        return false;
    }
    const std::vector<Vector2Int>& corners = island->Corners();
    const Vector2Int corner =
        corners[static_cast<std::size_t>(random::Random::Range(0, static_cast<int>(corners.size())))];
    cell = corner + view.Offset() - (m_map != nullptr ? m_map->Origin() : Vector2Int{0, 0});
    return true;
}

// --- Edit mode ---

void TrafficService::OnEditModeChanged(bool isEditing) {
    // Entering edit mode with an object selected leaves the traffic alone. The flag makes the
    // matching exit do nothing too, as no cars were hidden and no rebuild is needed.
    if (isEditing && jGameManager->CurrentSelectedObjectView() != nullptr) {
        m_skipIsEditingExit = true;
        return;
    }
    if (!isEditing && m_skipIsEditingExit) {
        m_skipIsEditingExit = false;
        return;
    }
    if (jConstructionController->SelectedModel() != nullptr) {
        return;
    }
    // Only the last change before the next frame counts: entering and leaving within one frame
    // leaves just the exit's wait. The drawing checks run in that next frame, not now.
    m_editModeWait.Dispose();
    m_editModeWait = rx::NextFrame(*jFrameHooks).Subscribe([this, alive = m_alive, isEditing](rx::Unit) {
        if (!*alive || jConstructionController->AreDrawingTiles() ||
            jConstructionController->AreDrawingWalls()) {
            return;
        }
        if (isEditing) {
            // Withdraws the newest request while it is still counting frames. One already in the
            // queue or being baked is not affected.
            if (m_latestPending != nullptr) {
                m_latestPending->cancelled = true;
                m_latestPending->wait.Dispose();
                m_latestPending = nullptr;
            }
            HideCars();
        } else {
            // Needs no server call: once the bake is done, the cars hidden on entry are set up
            // again from the data already held.
            RequestRebuild(false);
        }
    });
}

}  // namespace fd
