/*
 * Checks and grants buildings as a reward, in one of two ways: placed on a city map, or put into a
 * bubble as ids and levels. The dry run and the map grant are both chains of asynchronous steps: a
 * state object held by shared_ptr is captured by each callback, which starts the next step when
 * its answer arrives. Both chains block the cells they take in a local grid, so that later
 * searches pass over them. InitServerData has to run before the description can name a building,
 * since it is what looks up the prototype. Services are resolved anew for each check or grant.
 */
#include "quests/awards/BuildingAwardAction.h"

#include <algorithm>
#include <string>
#include <utility>

#include "city/map/IBaseConstructor.h"
#include "citylife/IBubbleService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "core/logging/Logging.h"

namespace fd {
namespace {

// The footprint of a map object in whole cells; one cell without an object.
engine::Vector2Int CellSize(const IMapObject* object) {
    // A null object counts as one cell, which lets SpawnOnMap prepare its search before it is
    // known whether the catalogue has the building; Spawn::Next then reports the missing
    // prototype.
    if (object == nullptr) {
        return {1, 1};
    }
    const Vector2F size = object->Dimensions();
    return {size.intX(), size.intY()};
}

constexpr const char* kKind = "BuildingAwardAction";

// The state of one CanExecute run. Each pending callback holds a shared_ptr to it, so it lives
// until the last answer has been handled, even after CanExecute has returned.
struct Check {
    IMapObjectPlacementService* placement = nullptr;
    SearchData search;
    std::optional<engine::Vector2Int> start;
    int left = 0;
    std::function<void(bool)> onResult;
};

// One search of the check; the next starts from its answer.
void CheckNext(const std::shared_ptr<Check>& check) {
    // Reaching zero means every building found a cell. With an amount of 2, left goes 2, 1, 0 over
    // two successful searches, and the third call answers true.
    if (check->left <= 0) {
        check->onResult(true);
        return;
    }
    auto found = [check](std::optional<engine::Vector2Int> cell) {
        if (!cell) {
            check->onResult(false);
            return;
        }
        // Blocking the whole footprint has to come before the next search: the start cell and
        // dimensions stay the same, so the grid is what keeps a later search from counting these
        // cells again.
        check->search.LocalGrid->SetBlocked(*cell, check->search.BuildingDimension, true);
        --check->left;
        CheckNext(check);
    };
    // With a start cell the search goes outward from it; without one it goes by the camera
    // position.
    if (check->start) {
        check->placement->GetFirstConstructablePositionAsync(*check->start, check->search, {},
                                                             std::move(found));
    } else {
        check->placement->GetConstructableCameraPositionAsync({0, 0}, check->search, {}, std::move(found));
    }
}

}  // namespace

// What one map spawn needs; the buildings are placed one after the other, each once the one
// before it is on the map.
struct BuildingAwardAction::Spawn {
    // The service pointers are borrowed, not owned, so the services must outlive the whole chain
    // of callbacks.
    IMapObjectsData* catalogue = nullptr;
    IGameManager* gameManager = nullptr;
    IBuildingService* buildings = nullptr;
    IBaseConstructor* constructor = nullptr;
    IMapObjectPlacementService* placement = nullptr;  // only needed with a start cell
    int buildingId = 0;
    int level = 0;
    // Buildings still to place, including the one in progress; the error messages report it as the
    // number not placed.
    int left = 0;
    BusinessSectorsTypes sector = BusinessSectorsTypes::Global;
    std::optional<engine::Vector2Int> start;
    SearchData search;  // with a start cell: the cells taken so far in its local grid
    std::vector<std::shared_ptr<IMapObject>> spawned;
    SpawnedCallback callback;

    // Every end of the chain comes through here, success or failure, so the caller gets whatever
    // was placed up to then. If the second of three buildings fails, the callback receives one.
    void Finish() {
        if (callback) {
            callback(spawned);
        }
    }

    // Places one building and returns; Construct calls back into this method once the building is
    // on the map. A failure ends the chain instead of skipping to the next building, and what is
    // already placed stays.
    static void Next(const std::shared_ptr<Spawn>& spawn) {
        if (spawn->left <= 0) {
            spawn->Finish();
            return;
        }
        const std::shared_ptr<IMapObject> prototype =
            spawn->catalogue->GetByBuildingIdAndLevel(spawn->buildingId, spawn->level);
        std::shared_ptr<IMapObject> building = prototype ? prototype->Clone() : nullptr;
        ICityMap* map = spawn->gameManager->GetMap(spawn->sector);
        if (building == nullptr || map == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Buildings,
                         "[Awards] Cannot place building " + std::to_string(spawn->buildingId) +
                             " of level " + std::to_string(spawn->level) +
                             (prototype == nullptr  ? ": the catalogue has none."
                              : building == nullptr ? ": its prototype cannot be copied."
                                                    : ": its map is not loaded."));
            spawn->Finish();
            return;
        }
        // The copy gets its identity before it is handed over for construction. The instance index
        // is one above the city's current count of this object, so a count of 2 gives index 3.
        building->SectorId(Id<IBusinessSector>(static_cast<int>(spawn->sector)));
        building->InstanceIndex(spawn->gameManager->GetMapObjectsCountInCity(prototype->Id().Id) + 1);
        building->Level(spawn->level);
        building->MapID(spawn->constructor->GetTempMapId());
        // The first building goes to the start cell itself, without a search. Without a start cell
        // every building takes this path, with an empty cell.
        if (!spawn->start || spawn->spawned.empty()) {
            Construct(spawn, *map, std::move(building), spawn->start);
            return;
        }
        // Every further building of a start cell goes to the first free cell around it.
        spawn->placement->GetFirstConstructablePositionAsync(
            *spawn->start, spawn->search, {},
            [spawn, map, building = std::move(building)](std::optional<engine::Vector2Int> cell) mutable {
                // The lambda is mutable so that the captured copy can be moved on to Construct. If
                // no cell is found, that copy is dropped with the callback.
                if (!cell) {
                    FD_LOG_ERROR(LoggingChannel::Buildings, "[Awards] No free cell for building " +
                                                                std::to_string(spawn->buildingId) + "; " +
                                                                std::to_string(spawn->left) + " not placed.");
                    spawn->Finish();
                    return;
                }
                Construct(spawn, *map, std::move(building), cell);
            });
    }

    static void Construct(const std::shared_ptr<Spawn>& spawn, ICityMap& map,
                          std::shared_ptr<IMapObject> building, std::optional<engine::Vector2Int> cell) {
        // The size is taken now because the building is moved away in the call below, while the
        // callback still needs the footprint to block.
        const engine::Vector2Int size = CellSize(building.get());
        spawn->buildings->ConstructMapObjectLocal(
            map, std::move(building), cell, [spawn, cell, size](std::shared_ptr<IMapObject> constructed) {
                if (constructed == nullptr) {
                    FD_LOG_ERROR(LoggingChannel::Buildings, "[Awards] Building " +
                                                                std::to_string(spawn->buildingId) +
                                                                " found no place on the map; " +
                                                                std::to_string(spawn->left) + " not placed.");
                    spawn->Finish();
                    return;
                }
                // Objects that are not an IMapBuilding skip this step but still count as placed.
                if (auto* placed = dynamic_cast<IMapBuilding*>(constructed.get())) {
                    placed->IsConstructFinished(true);
                    placed->AddRewardAfterCreatedBuilding(ExperienceType::Placing);
                }
                // The local grid is filled in only for spawns with a start cell; the others have
                // nothing to mark.
                if (cell && spawn->search.LocalGrid) {
                    spawn->search.LocalGrid->SetBlocked(*cell, size, true);
                }
                // The list has to grow before Next runs, because Next tells the first building
                // from the further ones by whether it is empty.
                spawn->spawned.push_back(std::move(constructed));
                --spawn->left;
                Next(spawn);
            });
    }
};

void BuildingAwardAction::InitServerData() {
    const auto& params = ServerParams();
    const bool hasBuilding =
        std::any_of(params.begin(), params.end(), [](const auto& pair) { return pair.KeyName == "value_1"; });
    // Without "value_1" the id, amount and level keep what the setters gave them, and the
    // prototype is still looked up below by that id.
    if (hasBuilding) {
        m_buildingId = StrictParameter("value_1");
        // A missing amount becomes 0, and such an award places nothing.
        m_amount = LenientParameter("value_2").value_or(0);
        m_level = LenientParameter("value_3").value_or(0);
    }
    auto* catalogue = Service<IMapObjectsData>();
    m_mapObject = catalogue != nullptr ? catalogue->GetByBuildingId(m_buildingId) : nullptr;
}

std::optional<std::pair<AwardActionTypes, std::string>> BuildingAwardAction::GetAwardProduct() {
    // Reading the parameters again refreshes the prototype, but it also overwrites values set by
    // hand when "value_1" is present.
    InitServerData();
    return std::make_pair(AwardType(), m_mapObject ? std::to_string(m_mapObject->Id().Id) : "Building_name");
}

std::string BuildingAwardAction::GetAwardDescriptionText(IAwardActionDescription& description) {
    // Before InitServerData has found a prototype, the text falls back to this wording.
    if (!m_mapObject || m_mapObject->Id().Id == 0) {
        return "Random building";
    }
    return FormatDescription(description, std::to_string(m_mapObject->Id().Id), m_amount);
}

// The early exits answer before this method returns; otherwise the answer comes through the
// placement service's callbacks. An empty callback ends the call at once.
void BuildingAwardAction::CanExecute(std::function<void(bool)> onResult) {
    if (!onResult) {
        return;
    }
    auto* catalogue = Service<IMapObjectsData>();
    auto* placement = Service<IMapObjectPlacementService>();
    if (catalogue == nullptr || placement == nullptr) {
        LogMissing(kKind, catalogue == nullptr ? "IMapObjectsData" : "IMapObjectPlacementService");
        onResult(false);
        return;
    }
    const auto prototype = catalogue->GetByBuildingIdAndLevel(m_buildingId, m_level);
    if (prototype == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[Awards] The catalogue has no building " +
                                                    std::to_string(m_buildingId) + " of level " +
                                                    std::to_string(m_level) + " to place.");
        onResult(false);
        return;
    }
    // This comes after the catalogue lookup, so an unknown building answers false even with an
    // amount of 0.
    if (m_amount <= 0) {
        onResult(true);
        return;
    }
    const engine::Vector2Int size = CellSize(prototype.get());
    auto check = std::make_shared<Check>();
    check->placement = placement;
    check->search = placement->GetSearchData(BusinessSectorsTypes::Town, size);
    check->search.LocalGrid = placement->CreateGrid(BusinessSectorsTypes::Town);
    check->start = m_startPosition;
    check->left = m_amount;
    check->onResult = std::move(onResult);
    CheckNext(check);
}

void BuildingAwardAction::Execute(AwardSourcePlace source, SpawnedCallback callback) {
    if (source == AwardSourcePlace::SeaportOrderDesc || source == AwardSourcePlace::ChainReward) {
        SpawnOnMap(std::move(callback));
    } else {
        PutIntoBubble();
    }
}

void BuildingAwardAction::SpawnOnMap(SpawnedCallback callback) {
    auto spawn = std::make_shared<Spawn>();
    spawn->catalogue = Service<IMapObjectsData>();
    spawn->gameManager = Service<IGameManager>();
    spawn->buildings = Service<IBuildingService>();
    spawn->constructor = Service<IBaseConstructor>();
    spawn->placement = Service<IMapObjectPlacementService>();
    spawn->callback = std::move(callback);
    // The placement service is required only for a start cell with more than one building. An
    // amount of 1 goes straight to the start cell, while an amount of 3 needs two searches around
    // it.
    const char* missing = spawn->catalogue == nullptr     ? "IMapObjectsData"
                          : spawn->gameManager == nullptr ? "IGameManager"
                          : spawn->buildings == nullptr   ? "IBuildingService"
                          : spawn->constructor == nullptr ? "IBaseConstructor"
                          : m_startPosition && m_amount > 1 && spawn->placement == nullptr
                              ? "IMapObjectPlacementService"
                              : nullptr;
    if (missing != nullptr) {
        LogMissing(kKind, missing);
        spawn->Finish();
        return;
    }
    spawn->buildingId = m_buildingId;
    spawn->level = m_level;
    spawn->left = m_amount;
    spawn->sector = m_sector;
    spawn->start = m_startPosition;
    // One search state serves the whole spawn, as all its buildings share id and level and so the
    // footprint.
    if (m_startPosition && spawn->placement != nullptr) {
        const auto prototype = spawn->catalogue->GetByBuildingIdAndLevel(m_buildingId, m_level);
        spawn->search = spawn->placement->GetSearchData(m_sector, CellSize(prototype.get()));
        spawn->search.LocalGrid = spawn->placement->CreateGrid(m_sector);
    }
    Spawn::Next(spawn);
}

void BuildingAwardAction::PutIntoBubble() {
    auto* catalogue = Service<IMapObjectsData>();
    auto* buildings = Service<IBuildingService>();
    auto* bubbles = Service<IBubbleService>();
    if (catalogue == nullptr || buildings == nullptr || bubbles == nullptr) {
        LogMissing(kKind, catalogue == nullptr   ? "IMapObjectsData"
                          : buildings == nullptr ? "IBuildingService"
                                                 : "IBubbleService");
        return;
    }
    // A swap rule can replace the building with another; -1 means there is no rule. If the rule
    // for building 5 answers 8, the bubble gets building 8, still at this award's level, and that
    // pair must be in the catalogue.
    const int swapped = buildings->GetSwapRuleByWorthId(m_buildingId);
    const int buildingId = swapped == -1 ? m_buildingId : swapped;
    if (catalogue->GetByBuildingIdAndLevel(buildingId, m_level) == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Could not find building with id: " + std::to_string(buildingId) +
                                                " and level " + std::to_string(m_level));
        return;
    }
    // The bubble carries the building's id and level for the town; the prototype stays as it is.
    const Vector3F position = bubbles->GetNextRandomBubblePosition(true);
    std::vector<BubbleBuildingData> list;
    // One equal entry per building, so an amount of 3 gives three entries in one bubble. An amount
    // of 0 or less leaves the list empty and no bubble is made.
    for (int i = 0; i < m_amount; ++i) {
        list.push_back(BubbleBuildingData{buildingId, m_level, BusinessSectorsTypes::Town});
    }
    if (list.empty()) {
        return;
    }
    bubbles->CreateOrUpdateBubble(list, position, false, {});
}

}  // namespace fd
