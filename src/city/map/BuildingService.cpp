#include "city/map/BuildingService.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "city/map/BuildingConstructor.h"
#include "city/map/EditModeRecords.h"
#include "city/map/IBaseConstructor.h"
#include "city/map/SectorMapLookup.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/ISwapData.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Vector2F.h"

namespace fd {

namespace {

// Whether an answer's building is still on its map; logs the late answer when it is not.
std::shared_ptr<IMapObject> StillStanding(const std::weak_ptr<IMapObject>& building, int mapId) {
    auto standing = building.lock();
    if (standing == nullptr || standing->IsRemovedBuilding()) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[BuildingService] The answer for building " +
                                                std::to_string(mapId) + " came after it was removed.");
        return nullptr;
    }
    return standing;
}

}  // namespace

struct BuildingService::Swaps {
    std::map<int, SwappedPlayerBuildingsData> swapped;
    std::vector<SwapGameBuildingsData> pending;
    std::vector<int> removedProducts;
};

BuildingService::BuildingService() : m_swaps(std::make_unique<Swaps>()) {}

BuildingService::~BuildingService() = default;

void BuildingService::Inject(ioc::Injector& in) {
    in(jBaseConstructor)(jBuildingsUnlockService)(jUserCity)(jSignalOnBuildStared)(jSignalOnBuildStartedVerified)(jOnUpdateBuildingShopDataSignal)(jMapObjectAddedSignal)(jSignalOnMapObjectBuildFinished)(jBuildingEndpoints)(jCityMapEndpoints)(jMapObjectsData)(jMapObjectsGenerator)(jBuildingShopService)(jEditModeService)(jCurrentTutorialStepFinishSignal)(jBuildingConstructor)(jSignalChangeBuildingMapId)
        .IfBound(jGeneralTutorial)
        .IfBound(jSwapData);
}

void BuildingService::Dispose() {
    m_stepFinishedConnection.Disconnect();
    m_pendingRestores.clear();
    m_afterStepConnection.Disconnect();
    m_afterStep.clear();
    m_verifiedConnection.Disconnect();
    m_awaitingVerification.clear();
}

bool BuildingService::IsRemovedSwapBuildingProduct(int productId) const {
    const std::vector<int>& removed = m_swaps->removedProducts;
    return std::find(removed.begin(), removed.end(), productId) != removed.end();
}

int BuildingService::GetSwapRuleByWorthId(int buildingId) const {
    const auto found = m_swaps->swapped.find(buildingId);
    if (found == m_swaps->swapped.end()) {
        return -1;
    }
    const SwappedPlayerBuildingsData& swap = found->second;
    if (swap.SwapRules.empty()) {
        return swap.TargetBuildingId;
    }
    for (const SwapRules& rule : swap.SwapRules) {
        if (rule.SwapRuleType == SwapRuleType::ReplaceObject &&
            rule.SwapObjectType == SwapObjectType::ObjectInReward) {
            return swap.TargetBuildingId;
        }
    }
    return 0;
}

bool BuildingService::IsSwapMapBuilding(int buildingId) const {
    return m_swaps->swapped.contains(buildingId);
}

const std::map<int, SwappedPlayerBuildingsData>& BuildingService::SwappedBuildingsData() const {
    return m_swaps->swapped;
}

const std::vector<SwapGameBuildingsData>& BuildingService::SwapBuildingsData() const {
    return m_swaps->pending;
}

void BuildingService::InitSwapBuildingsData(std::function<void()> onComplete) {
    std::weak_ptr<int> alive = m_alive;
    jBuildingEndpoints->GetSwappedBuildings([this, alive](std::vector<SwappedPlayerBuildingsData> swapped) {
        if (!alive.expired()) {
            OnSwappedBuildings(std::move(swapped));
        }
    });
    if (onComplete) {
        onComplete();
    }
}

void BuildingService::OnSwappedBuildings(std::vector<SwappedPlayerBuildingsData> swapped) {
    for (SwappedPlayerBuildingsData& record : swapped) {
        const int source = record.SourceBuildingId;
        if (!m_swaps->swapped.try_emplace(source, std::move(record)).second) {
            FD_LOG_WARNING(LoggingChannel::Debug, "[BuildingService] The swap of building " +
                                                      std::to_string(source) +
                                                      " is listed twice; the first record is kept");
        }
    }
    if (jSwapData == nullptr) {
        return;
    }
    for (SwapGameBuildingsData& swap : jSwapData->GetSwapDataList()) {
        if (!m_swaps->swapped.contains(swap.SourceBuildingId)) {
            m_swaps->pending.push_back(std::move(swap));
        }
    }
}

int BuildingService::GetInstanceIdByObjectTypeId(int typeId, const IMapObject* except) const {
    int sum = 0;
    for (const auto& map : jUserCity->CityMaps()) {
        const ICityMap::MapObjects* objects =
            map != nullptr ? map->FindAllMapObjects(Id_IMapObjectType(typeId)) : nullptr;
        if (objects == nullptr) {
            continue;
        }
        for (const auto& object : *objects) {
            if (object != nullptr && object.get() != except) {
                sum += 1 << std::max(0, object->Level() - 1);
            }
        }
    }
    return sum + 1;
}

std::shared_ptr<IMapBuilding> BuildingService::Prototype(int buildingId, int level) const {
    if (!jMapObjectsData->IsPresentBuildingIdAndLevel(buildingId, level)) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<IMapBuilding>(
        jMapObjectsData->GetByBuildingIdAndLevel(buildingId, level));
}

int BuildingService::ConstructionTimeOf(const IMapObject& building, int instanceIndex) const {
    const int buildingId = building.ObjectTypeID().Value();
    const int level = building.Level();
    const MapObjectintTypes kind = building.MapObjectType();
    if (kind != MapObjectintTypes::DwellingHouse && kind != MapObjectintTypes::Decoration) {
        if (const std::optional<int> seconds =
                jBuildingsUnlockService->GetBuildingConstructionTime(buildingId, level, instanceIndex)) {
            return *seconds;
        }
        // Without the instance's record the building would finish at once: it is timed from the
        // catalogue instead.
        FD_LOG_ERROR(LoggingChannel::Debug, "WRONG CONFIG! No construction time for building " +
                                                std::to_string(buildingId) + " level " +
                                                std::to_string(level) + " instance " +
                                                std::to_string(instanceIndex) + ".");
    }
    const auto prototype = Prototype(buildingId, level);
    return prototype != nullptr ? prototype->MaxConstructionTime() : 0;
}

std::shared_ptr<ICityMap> BuildingService::MapOf(const IMapObject& mapObject) const {
    return jUserCity->GetBusinessSectorById(mapObject.SectorId().Value());
}

std::shared_ptr<IMapObject> BuildingService::FindByMapId(Id_IMapObject mapId) const {
    return jUserCity->GetMapObjectInCityByID(mapId);
}

int BuildingService::CountInCity(int typeId) const {
    std::size_t count = 0;
    for (const auto& map : jUserCity->CityMaps()) {
        if (const ICityMap::MapObjects* objects =
                map != nullptr ? map->FindAllMapObjects(Id_IMapObjectType(typeId)) : nullptr) {
            count += objects->size();
        }
    }
    return static_cast<int>(count);
}

void BuildingService::ConstructMapObject(const std::shared_ptr<IMapObject>& mapObject,
                                         std::function<void(int mapId)> successCallback) {
    if (mapObject == nullptr) {
        return;
    }
    const int buildingId = mapObject->ObjectTypeID().Value();
    const int instanceIndex = GetInstanceIdByObjectTypeId(buildingId, mapObject.get());
    const int level = mapObject->Level();
    mapObject->SetExperienceType(ExperienceType::Placing);
    mapObject->InstanceIndex(instanceIndex);
    mapObject->IsVerificated(false);
    mapObject->StartConstruction(ConstructionTimeOf(*mapObject, instanceIndex));
    const int rememberedMapId = mapObject->MapID().Value();
    mapObject->CommitBuilding(jBaseConstructor->GetTempMapId());
    const engine::Vector2Int cell = CellOf(mapObject->MapPosition());
    const int sectorId = mapObject->SectorId().Value();
    const std::weak_ptr<IMapObject> weak = mapObject;

    if (mapObject->RestoredBuilding()) {
        Restore(mapObject, sectorId, cell, std::abs(rememberedMapId), std::move(successCallback));
    } else {
        jBuildingEndpoints->ConstructMapObject(
            sectorId, buildingId, cell,
            [this, weak,
             successCallback = std::move(successCallback)](const SuccessfulBuildResponse& answer) {
                jOnUpdateBuildingShopDataSignal->Dispatch();
                OnCompleteBase(weak, answer.BuildingMapId, successCallback);
            },
            level <= 1 ? 0 : level, 0);
        if (mapObject->Level() == 0) {
            mapObject->Level(1);
        }
    }
    jSignalOnBuildStared->Dispatch(mapObject);
}

void BuildingService::Restore(const std::shared_ptr<IMapObject>& building, int sectorId,
                              engine::Vector2Int cell, int rememberedMapId,
                              std::function<void(int)> successCallback) {
    const std::weak_ptr<IMapObject> weak = building;
    auto onComplete = [this, weak, successCallback = std::move(successCallback)](int mapId) {
        OnCompleteRestored(weak, mapId, successCallback);
    };
    const bool tutorialStep =
        jGeneralTutorial != nullptr && jGeneralTutorial->GetCurrentStepAction() != nullptr;
    if (!tutorialStep) {
        jBuildingEndpoints->BuildingRestore(sectorId, cell, rememberedMapId, std::move(onComplete));
        return;
    }
    jBuildingEndpoints->BuildingTutorialRestore(sectorId, cell, rememberedMapId, std::move(onComplete));
    // The ordinary restore follows once the step has finished. It names the building by its server
    // id: while the building still holds its temporary id (whose absolute value may be another
    // building's server id), it waits for the tutorial restore's answer to commit the server's.
    m_pendingRestores.push_back({weak, sectorId, cell, false});
    if (!m_stepFinishedConnection.IsConnected()) {
        m_stepFinishedConnection =
            jCurrentTutorialStepFinishSignal->AddOnce([this](int /*step*/) { OnTutorialStepFinished(); });
    }
}

void BuildingService::OnTutorialStepFinished() {
    m_stepFinishedConnection.Disconnect();
    for (PendingRestore& pending : m_pendingRestores) {
        pending.stepFinished = true;
    }
    SendPendingRestores();
}

void BuildingService::SendPendingRestores() {
    std::erase_if(m_pendingRestores, [this](const PendingRestore& pending) {
        const auto building = pending.building.lock();
        if (building == nullptr || building->IsRemovedBuilding()) {
            return true;
        }
        const int mapId = building->MapID().Value();
        if (!pending.stepFinished || mapId < 1) {
            return false;
        }
        const std::weak_ptr<IMapObject> weak = building;
        jBuildingEndpoints->BuildingRestore(pending.sectorId, pending.cell, mapId, [weak](int answeredId) {
            if (const auto standing = StillStanding(weak, answeredId)) {
                standing->CommitBuilding(answeredId);
            }
        });
        return true;
    });
}

void BuildingService::OnCompleteRestored(const std::weak_ptr<IMapObject>& building, int mapId,
                                         const std::function<void(int)>& successCallback) {
    if (StillStanding(building, mapId) == nullptr) {
        return;
    }
    jBuildingShopService->RemoveItemFromShopAndData(mapId);
    OnCompleteBase(building, mapId, successCallback);
    SendPendingRestores();
}

void BuildingService::OnCompleteBase(const std::weak_ptr<IMapObject>& building, int mapId,
                                     const std::function<void(int)>& successCallback) const {
    const auto standing = StillStanding(building, mapId);
    if (standing == nullptr) {
        return;
    }
    if (standing->CurrentConstructTime() >= 1) {
        standing->IsVerificated(true);
    }
    const int previousId = standing->MapID().Value();
    standing->CommitBuilding(mapId);
    if (previousId != mapId && jSignalChangeBuildingMapId != nullptr) {
        jSignalChangeBuildingMapId->Dispatch(previousId, mapId);
    }
    jSignalOnBuildStartedVerified->Dispatch(standing);
    if (successCallback) {
        successCallback(mapId);
    }
}

void BuildingService::FinalizeMapObjectConstruction(IMapBuilding& mapObject,
                                                    SyncCallback /*successCallback*/) {
    // The server finishes the construction by its own clock; the building only waits for its
    // verification again, and one whose construction the server has not confirmed yet waits for
    // that first.
    mapObject.IsVerificated(false);
    if (mapObject.MapID().Value() >= 1 && !mapObject.RestoredBuilding()) {
        return;
    }
    const std::shared_ptr<IMapObject> building = mapObject.weak_from_this().lock();
    if (building == nullptr) {
        return;
    }
    const bool waiting = std::ranges::any_of(
        m_awaitingVerification, [&building](const auto& awaiting) { return awaiting.lock() == building; });
    if (!waiting) {
        m_awaitingVerification.push_back(building);
    }
    if (!m_verifiedConnection.IsConnected()) {
        m_verifiedConnection = jSignalOnBuildStartedVerified->AddListener(
            [this](const std::shared_ptr<IMapObject>& verified) { OnBuildStartedVerified(verified); });
    }
}

void BuildingService::OnBuildStartedVerified(const std::shared_ptr<IMapObject>& building) {
    std::erase_if(m_awaitingVerification, [&building](const std::weak_ptr<IMapObject>& awaiting) {
        const auto standing = awaiting.lock();
        return standing == nullptr || standing == building;
    });
    if (m_awaitingVerification.empty()) {
        m_verifiedConnection.Disconnect();
    }
}

void BuildingService::ConstructRoad(int sectorId, int type,
                                    const std::vector<std::shared_ptr<IMapObject>>& roads,
                                    const std::vector<int>& oldMapIds, RoadCallback onSuccess) {
    std::vector<engine::Vector2Int> cells;
    std::shared_ptr<IMapObject> last;
    for (const auto& road : roads) {
        if (road == nullptr) {
            continue;
        }
        cells.push_back(CellOf(road->MapPosition()));
        road->StartConstruction(0);
        last = road;
    }
    if (last == nullptr) {
        return;
    }
    jSignalOnMapObjectBuildFinished->Dispatch(last);
    if (jEditModeService->IsEditModeEnable()) {
        jEditModeService->AddRoad(
            cells, static_cast<BusinessSectorsTypes>(sectorId),
            [onSuccess = std::move(onSuccess)](const EditModeCreateRoadResponse& answer) {
                if (onSuccess) {
                    onSuccess(answer);
                }
            });
        return;
    }
    const IMapObject* first = roads.front().get();
    const bool road = dynamic_cast<const IRoad*>(first) != nullptr;
    const bool adornment = !road && dynamic_cast<const IAdornment*>(first) != nullptr;
    if (!road && !adornment) {
        return;
    }
    std::function<void(CreateRoadResponse)> answered;
    if (onSuccess) {
        answered = [onSuccess = std::move(onSuccess)](const CreateRoadResponse& answer) {
            onSuccess(answer);
        };
    }
    const bool tutorial = jGeneralTutorial != nullptr && jGeneralTutorial->IsGeneralTutorialActive();
    if (road) {
        if (!tutorial) {
            jCityMapEndpoints->ConstructRoad(sectorId, type, oldMapIds, cells, std::move(answered));
            return;
        }
        jCityMapEndpoints->ConstructTutorialRoad(sectorId, type, oldMapIds, cells, std::move(answered));
        AfterTutorialStep([this, sectorId, type, oldMapIds, cells] {
            jCityMapEndpoints->ConstructRoad(sectorId, type, oldMapIds, cells, {});
        });
        return;
    }
    if (!tutorial) {
        jCityMapEndpoints->ConstructAdornment(sectorId, type, cells, std::move(answered));
        return;
    }
    jCityMapEndpoints->ConstructTutorialAdornment(sectorId, type, cells, std::move(answered));
    AfterTutorialStep(
        [this, sectorId, type, cells] { jCityMapEndpoints->ConstructAdornment(sectorId, type, cells, {}); });
}

void BuildingService::AfterTutorialStep(std::function<void()> send) {
    m_afterStep.push_back(std::move(send));
    if (!m_afterStepConnection.IsConnected()) {
        m_afterStepConnection = jCurrentTutorialStepFinishSignal->AddOnce([this](int /*step*/) {
            m_afterStepConnection.Disconnect();
            for (const auto& sendNow : std::exchange(m_afterStep, {})) {
                sendNow();
            }
        });
    }
}

void BuildingService::SyncBuilding(IMapBuilding& building, SyncCallback callback) {
    building.IsVerificated(false);
    const int mapId = building.MapID().Value();
    const std::weak_ptr<IMapObject> weak = building.weak_from_this();
    jBuildingEndpoints->SyncBuilding(
        mapId, CellOf(building.MapPosition()), building.MapObjectType(), building.Level(),
        building.SectorId(),
        [weak, mapId, callback = std::move(callback)](const SyncBuildingResponse& answer) {
            const auto standing = StillStanding(weak, mapId);
            if (standing == nullptr) {
                return;
            }
            standing->IsVerificated(true);
            if (callback) {
                callback(answer);
            }
        });
}

void BuildingService::SyncBuilding(IMapBuilding& mapBuilding, const IMapObject& mapObject) {
    const int previousId = mapBuilding.MapID().Value();
    mapBuilding.CommitBuilding(mapObject.MapID());
    if (previousId != mapObject.MapID().Value() && jSignalChangeBuildingMapId != nullptr) {
        jSignalChangeBuildingMapId->Dispatch(previousId, mapObject.MapID().Value());
    }
}

void BuildingService::SyncBuildings(const SpawnedBuildings& spawnedBuildings,
                                    const std::vector<MapObjectData>& serverMapObjects) {
    for (const MapObjectData& record : serverMapObjects) {
        if (record.BuildingData == nullptr) {
            continue;
        }
        const engine::Vector2Int cell = CellOf(record.BuildingData->MapPosition());
        const auto found = spawnedBuildings.find(cell);
        if (found == spawnedBuildings.end() || found->second == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Debug, "[SyncBuildings] Can't find mapObject at position (" +
                                                    std::to_string(cell.x) + ", " + std::to_string(cell.y) +
                                                    ")");
            continue;
        }
        SyncBuilding(*found->second, *record.BuildingData);
    }
}

void BuildingService::ConstructMapObjectLocal(ICityMap& map, std::shared_ptr<IMapObject> mapObject,
                                              std::optional<engine::Vector2Int> cell,
                                              ConstructedCallback callback) {
    auto answer = [&callback](std::shared_ptr<IMapObject> built) {
        if (callback) {
            callback(std::move(built));
        }
    };
    if (mapObject == nullptr) {
        answer(nullptr);
        return;
    }
    if (!cell) {
        // The search is asynchronous: the map is taken up again by its sector when the cell comes.
        const BusinessSectorsTypes sector = map.BusinessSector();
        mapObject->SectorId(Id<IBusinessSector>(static_cast<int>(sector)));
        jBuildingConstructor->FindConstructionGridPosAsync(
            *mapObject, [this, sector, mapObject,
                         callback = std::move(callback)](std::optional<engine::Vector2Int> found) mutable {
                ICityMap* target = FindSectorMap(nullptr, jUserCity, sector);
                if (!found || target == nullptr) {
                    FD_LOG_ERROR(LoggingChannel::Debug,
                                 "[BuildingService] No free cell for building " +
                                     std::to_string(mapObject->ObjectTypeID().Value()) +
                                     ": it is not constructed.");
                    if (callback) {
                        callback(nullptr);
                    }
                    return;
                }
                ConstructMapObjectLocal(*target, mapObject, found, std::move(callback));
            });
        return;
    }
    mapObject->MapPosition(Vector2F(static_cast<float>(cell->x), static_cast<float>(cell->y)));
    const int instanceIndex = mapObject->InstanceIndex() >= 1
                                  ? mapObject->InstanceIndex()
                                  : GetInstanceIdByObjectTypeId(mapObject->ObjectTypeID().Value());
    const auto model = std::dynamic_pointer_cast<IMapBuilding>(
        jMapObjectsGenerator->GetMapObjectModel(mapObject->ObjectTypeID(), mapObject->Level()));
    if (model == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[BuildingService] No model of building " +
                                                std::to_string(mapObject->ObjectTypeID().Value()) +
                                                " level " + std::to_string(mapObject->Level()) +
                                                " to construct.");
        answer(nullptr);
        return;
    }
    if (auto* templateBuilding = dynamic_cast<IMapBuilding*>(mapObject.get());
        templateBuilding != nullptr && templateBuilding->CharacterId() == 0) {
        templateBuilding->CharacterId(model->CharacterId());
    }
    model->InstantiateInvisibleView(mapObject->InstantiateInvisibleView());
    if (mapObject->MapID().Value() < 1) {
        mapObject->MapID(jBaseConstructor->GetTempMapId());
    }
    mapObject->InstanceIndex(instanceIndex);
    model->SetData(*mapObject, Id<IBusinessSector>(static_cast<int>(map.BusinessSector())));
    map.CacheMapObject(model);
    const engine::Vector2Int modelCell = CellOf(model->MapPosition());
    map.CityGrid().SetMapObject(modelCell, model);
    jMapObjectAddedSignal->Dispatch(modelCell, model, nullptr);
    model->Init();
    model->OnPostInitObject();
    jSignalOnMapObjectBuildFinished->Dispatch(model);
    answer(model);
}

void BuildingService::RemoveMapObject(const std::shared_ptr<IMapObject>& objectToRemove) {
    if (objectToRemove == nullptr) {
        return;
    }
    if (const auto map = MapOf(*objectToRemove)) {
        map->RemoveMapObject(objectToRemove);
    }
}

int BuildingService::GetBuildingConstructionTime(Id_IMapObject mapId) {
    const auto building = FindByMapId(mapId);
    const int typeId = building != nullptr ? building->ObjectTypeID().Value() : 0;
    int level = building != nullptr ? building->Level() : 0;
    if (building != nullptr && dynamic_cast<const IMergeable*>(building.get()) == nullptr &&
        building->MapObjectType() != MapObjectintTypes::Generator) {
        ++level;
    }
    const auto prototype = building != nullptr ? Prototype(typeId, level) : nullptr;
    if (prototype == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Debug,
                       "Can not retrieve construction time from a null building with MapId: " +
                           std::to_string(mapId.Value()) + " and ObjectId: " + std::to_string(typeId) +
                           " and Level: " + std::to_string(level));
        return 0;
    }
    return prototype->MaxConstructionTime();
}

std::optional<int> BuildingService::GetBuildingConstructionTime(int buildingId, int buildingLevel,
                                                                int instanceIndex) {
    return jBuildingsUnlockService->GetBuildingConstructionTime(buildingId, buildingLevel, instanceIndex);
}

int BuildingService::GetBuildingConstructionReward(const MapObjectId& buildingId) {
    const auto prototype = Prototype(buildingId.Id, buildingId.Level);
    return prototype != nullptr ? prototype->ExperienceUp() : 0;
}

BuildingsShopItemData BuildingService::GetBuildingShopItemData(const std::shared_ptr<IMapObject>& mapObject) {
    BuildingsShopItemData data;
    data.MapObjectData = mapObject;
    if (mapObject == nullptr) {
        return data;
    }
    const int id = mapObject->ObjectTypeID().Value();
    const int playerLevel = jBuildingsUnlockService->CurrentPlayerLevel();
    const int unlockLevel = jBuildingsUnlockService->GetBuildingUnlockLevel(id);
    const int count = CountInCity(id);
    const int limit = jBuildingsUnlockService->GetMaxAvailableInstancesCount(id, playerLevel);
    data.UnlockLevel = unlockLevel;
    data.CurrentBuildingsCount = count;
    data.LimitBuildingCount = limit;
    if (limit < 1 || count < limit) {
        if (playerLevel < unlockLevel) {
            data.BuildingState = BuildingState::UnlockAt;
        } else if (limit == 0) {
            data.BuildingState = BuildingState::Locked;
        } else {
            data.BuildingState = BuildingState::CanBeBuild;
            data.NextInstancePrice = jBuildingsUnlockService->GetNewBuildingInstancePrice(id);
        }
        return data;
    }
    int nextCount = 0;
    int nextPlayerLevel = 0;
    if (jBuildingsUnlockService->GetNextAvailableInstancesCount(id, nextCount, nextPlayerLevel)) {
        data.BuildingState = BuildingState::UnlockAt;
        data.UnlockLevel = nextPlayerLevel;
    } else {
        data.BuildingState = BuildingState::MaxCount;
    }
    return data;
}

void BuildingService::DebugRemoveBuilding(const std::shared_ptr<IMapObject>& building,
                                          std::function<void()> callback) {
    if (building == nullptr) {
        return;
    }
    const int mapId = building->MapID().Value();
    const std::weak_ptr<IMapObject> weak = building;
    jBuildingEndpoints->BuildingRemove(std::to_string(std::abs(mapId)),
                                       [this, weak, mapId, callback = std::move(callback)](bool /*removed*/) {
                                           const auto standing = StillStanding(weak, mapId);
                                           if (standing == nullptr) {
                                               return;
                                           }
                                           RemoveMapObject(standing);
                                           if (callback) {
                                               callback();
                                           }
                                       });
}

}  // namespace fd
