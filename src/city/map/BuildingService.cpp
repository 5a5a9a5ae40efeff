/*
 * Carries buildings and roads between the city maps and the server: a construction or restore
 * starts locally, the request goes out, and the answer replaces the temporary map id with the
 * server's. Swaps take another path: the server's finished swaps are set against the game's list,
 * the pending ones get triggers, and a fired trigger replaces the source building on the maps and
 * among the hidden buildings. Unlock conditions have triggers too, which mark catalogue entries
 * discoverable. InitSwapBuildingsData and Init may complete in either order; Dispose stops the
 * listening and drops the waiting work.
 */
#include "city/map/BuildingService.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "city/map/BuildingConstructor.h"
#include "city/map/CityMapServices.h"
#include "city/map/EditModeRecords.h"
#include "city/map/IBaseConstructor.h"
#include "city/map/SectorMapLookup.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/Product.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/triggers/IConditionTrigger.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "player/ISwapData.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Vector2F.h"
#include "vocabulary/WorthData.h"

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

// The state of an unlock condition the player has achieved.
constexpr int kConditionAchieved = 4;

}  // namespace

// The swap state: `swapped` holds the swaps already carried out, keyed by the source building's
// id, `pending` those that still wait for a condition, and `removedProducts` the product ids that
// went with their source building. A fired swap leaves `pending` before it is entered in
// `swapped`.
struct BuildingService::Swaps {
    std::map<int, SwappedPlayerBuildingsData> swapped;
    std::vector<SwapGameBuildingsData> pending;
    std::vector<int> removedProducts;
};

BuildingService::BuildingService() : m_swaps(std::make_unique<Swaps>()) {}

// Defined here because the unique_ptr's deleter needs the complete Swaps type.
BuildingService::~BuildingService() = default;

void BuildingService::Inject(ioc::Injector& in) {
    in(jBaseConstructor)(jBuildingsUnlockService)(jUserCity)(jSignalOnBuildStared)(jSignalOnBuildStartedVerified)(jOnUpdateBuildingShopDataSignal)(jMapObjectAddedSignal)(jSignalOnMapObjectBuildFinished)(jBuildingEndpoints)(jCityMapEndpoints)(jMapObjectsData)(jMapObjectsGenerator)(jBuildingShopService)(jEditModeService)(jCurrentTutorialStepFinishSignal)(jBuildingConstructor)(jSignalChangeBuildingMapId)
        .IfBound(jGeneralTutorial)
        .IfBound(jSwapData)
        .IfBound(jUnlockSectorService)
        .IfBound(jTriggersService)
        .IfBound(jConditionTriggeredSignal)
        .IfBound(jProductsData)
        .IfBound(jQueltAnalytics);
    in(jSignalSwapBuilding)(jSignalSwappedBuildingData)(jCityMapServices);
}

void BuildingService::Dispose() {
    // Disconnected before the triggers are deactivated: a condition that fired during the loops
    // would reach OnConditionTriggered, whose handlers erase from the very vectors being walked.
    m_triggeredConnection.Disconnect();
    for (const auto& trigger : m_swapTriggers) {
        trigger->Deactivate();
    }
    for (const auto& trigger : m_unlockTriggers) {
        trigger->Deactivate();
    }
    m_swapTriggers.clear();
    m_unlockTriggers.clear();
    m_stepFinishedConnection.Disconnect();
    // Follow-up restores and road requests that still wait for a tutorial step are dropped here,
    // not sent.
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

// Tells what a reward naming this building turns into: -1 when the building is not swapped, the
// target id when it is replaced, 0 when it is swapped but its rules give rewards no replacement.
// For a swap of 10 to 20 without rules the answer is 20; with a single RemoveObject rule it is 0.
// IsSwapReward relies on these three answers.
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
    // The answer may come after the service is gone; the weak copy of m_alive has then expired and
    // keeps the callback from touching `this`.
    jBuildingEndpoints->GetSwappedBuildings([this, alive](std::vector<SwappedPlayerBuildingsData> swapped) {
        if (!alive.expired()) {
            OnSwappedBuildings(std::move(swapped));
        }
    });
    // Runs without waiting for the server's answer; whether the swaps are known is told by
    // m_swapsAnswered, not by this callback.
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
    if (jSwapData != nullptr) {
        // Of the game's configured swaps, those the server already lists as done for the player
        // are left out, so they get no triggers.
        for (SwapGameBuildingsData& swap : jSwapData->GetSwapDataList()) {
            if (!m_swaps->swapped.contains(swap.SourceBuildingId)) {
                m_swaps->pending.push_back(std::move(swap));
            }
        }
    }
    // The swap triggers need both the server's swaps and Init. Whichever comes second makes them:
    // here when Init has already run, otherwise Init itself does.
    m_swapsAnswered = true;
    if (m_initRan) {
        CreatSwapTrigger();
    }
}

// --- Swaps ---------------------------------------------------------------------------------------

void BuildingService::Init() {
    if (jConditionTriggeredSignal != nullptr && !m_triggeredConnection.IsConnected()) {
        m_triggeredConnection = jConditionTriggeredSignal->AddListener(
            [this](const std::shared_ptr<IConditionTrigger>& trigger) { OnConditionTriggered(trigger); });
    }
    m_initRan = true;
    if (m_swapsAnswered) {
        CreatSwapTrigger();
    }
    RefreshBuildingsConditionStatus();
}

void BuildingService::PostInit() {
    // Nothing is filed before the server's swaps have come; their triggers are activated as they
    // are made.
    if (jTriggersService != nullptr &&
        jTriggersService->GetConditionsList(ConditionSource::SwapBuilding) != nullptr) {
        jTriggersService->ActivateHintTriggers(ConditionSource::SwapBuilding);
    }
}

void BuildingService::CreatSwapTrigger() {
    if (m_swapTriggersMade || jTriggersService == nullptr) {
        return;
    }
    m_swapTriggersMade = true;
    // A copy, because a trigger may fire as soon as it is activated, and OnSwapTriggered then
    // erases its swap from the pending list. The check against `swapped` skips a source whose swap
    // was carried out that way earlier in this loop.
    const std::vector<SwapGameBuildingsData> waiting = m_swaps->pending;
    for (const SwapGameBuildingsData& swap : waiting) {
        if (m_swaps->swapped.contains(swap.SourceBuildingId)) {
            continue;
        }
        // The condition is copied so that the swap's source id can be stamped on it;
        // OnSwapTriggered finds the swap by that CacheSourceId when the trigger fires.
        for (ConditionData condition : swap.TriggerConditions) {
            condition.CacheSourceId = swap.SourceBuildingId;
            condition.CacheGroupId = 1;
            auto trigger = jTriggersService->CreateConditionTrigger(condition, ConditionSource::SwapBuilding);
            if (trigger == nullptr) {
                continue;
            }
            // Filed before activation, so that a trigger firing at once is found and erased by
            // OnSwapTriggered instead of being added after it is spent.
            m_swapTriggers.push_back(trigger);
            trigger->Activate();
        }
    }
}

void BuildingService::OnConditionTriggered(const std::shared_ptr<IConditionTrigger>& trigger) {
    if (trigger == nullptr) {
        return;
    }
    switch (trigger->ConditionData().ConditionSource) {
        case ConditionSource::UnlockMergeBuilding: OnUnlockTriggered(trigger); break;
        case ConditionSource::SwapBuilding: OnSwapTriggered(trigger); break;
        default: break;
    }
}

void BuildingService::OnSwapTriggered(const std::shared_ptr<IConditionTrigger>& trigger) {
    trigger->Deactivate();
    std::erase(m_swapTriggers, trigger);
    const int source = trigger->ConditionData().CacheSourceId;
    auto& pending = m_swaps->pending;
    const auto found = std::ranges::find_if(
        pending, [source](const SwapGameBuildingsData& swap) { return swap.SourceBuildingId == source; });
    // The conditions of a swap are alternatives: each has its own trigger, and the first to fire
    // performs the swap. A trigger of the same source that fires later finds nothing pending and
    // ends here.
    if (found == pending.end()) {
        return;
    }
    // Off the list first: what the swap dispatches may fire another of its conditions.
    const SwapGameBuildingsData swap = *found;
    pending.erase(found);
    SwapBuildingAndCleanupProducts(swap);
    if (jSignalSwapBuilding != nullptr) {
        jSignalSwapBuilding->Dispatch();
    }
}

// The target may have fewer levels than the source: without an entry at the asked level, the
// target's last one is taken. A level 5 source whose target ends at level 3 is replaced by a level
// 3 building. Null when neither entry exists.
std::shared_ptr<IMapBuilding> BuildingService::SwapPrototype(int buildingId, int level) const {
    if (auto prototype = Prototype(buildingId, level)) {
        return prototype;
    }
    return Prototype(buildingId, jMapObjectsData->GetLastLevelByBuildingId(buildingId));
}

std::shared_ptr<IMapBuilding> BuildingService::SwapModel(IMapBuilding& prototype, int sectorId) const {
    auto model = std::dynamic_pointer_cast<IMapBuilding>(
        jMapObjectsGenerator->GetMapObjectModel(prototype.ObjectTypeID(), prototype.Level()));
    if (model == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[BuildingService] No model of building " +
                                                std::to_string(prototype.ObjectTypeID().Value()) + " level " +
                                                std::to_string(prototype.Level()) + " to swap to.");
        return nullptr;
    }
    // The generator's model is filled from the catalogue prototype and bound to the sector. Map
    // id, locked sector and position belong to the one building being replaced and are set
    // afterwards.
    model->SetData(prototype, Id<IBusinessSector>(sectorId));
    return model;
}

// Records the swap, then replaces or removes the placed buildings, then those hidden in locked
// sectors, then reports to the server and finally takes the source's products from the player.
// Because the record comes first, a listener that asks about the source during the replacement
// already sees it as swapped.
void BuildingService::SwapBuildingAndCleanupProducts(const SwapGameBuildingsData& swap) {
    const int source = swap.SourceBuildingId;
    const int target = swap.TargetBuildingId;
    SwappedPlayerBuildingsData record(source, target, swap.SwapRules);
    m_swaps->swapped.insert_or_assign(source, record);
    if (jSignalSwappedBuildingData != nullptr) {
        jSignalSwappedBuildingData->Dispatch(
            std::make_shared<std::vector<SwappedPlayerBuildingsData>>(1, std::move(record)));
    }

    // A newType equal to the source is the mark for removal without replacement. It is set when
    // there is no target (0) or when a rule removes the objects on the map: for a swap of 10 to 20
    // newType is 20, or 10 if such a rule is present.
    const bool removeOnMap = std::ranges::any_of(swap.SwapRules, [](const SwapRules& rule) {
        return rule.SwapObjectType == SwapObjectType::ObjectsOnMap &&
               rule.SwapRuleType == SwapRuleType::RemoveObject;
    });
    const int newType = target != 0 && !removeOnMap ? target : source;

    // The source's placed buildings, on the maps of the sectors its catalogue entry lists.
    std::vector<std::pair<ICityMap*, std::shared_ptr<IMapObject>>> placed;
    const auto sourcePrototype = jMapObjectsData->GetByBuildingId(source);
    const auto sectors = sourcePrototype != nullptr ? sourcePrototype->SectorIds() : nullptr;
    if (sectors != nullptr) {
        for (const BusinessSectorsTypes sector : *sectors) {
            ICityMap* map = FindSectorMap(nullptr, jUserCity, sector);
            const ICityMap::MapObjects* objects =
                map != nullptr ? map->FindAllMapObjects(Id_IMapObjectType(source)) : nullptr;
            if (objects == nullptr) {
                continue;
            }
            // Gathered into a separate list before anything changes: the loop below removes
            // buildings from these maps and adds new ones, which could alter the collections being
            // walked. The shared pointers also keep the removed models alive until the loop is
            // done.
            for (const auto& object : *objects) {
                if (object != nullptr) {
                    placed.emplace_back(map, object);
                }
            }
        }
    }

    std::set<int> ignored;
    std::vector<ItemBuildingModel> released;
    for (const auto& [map, building] : placed) {
        if (building->IsRemovedBuilding()) {
            continue;
        }
        const engine::Vector2Int cell = CellOf(building->MapPosition());
        const int level = building->Level();
        // A CharacterId of -1 means no character, and such a building is swapped whatever its
        // level. One with a character is swapped while the source's catalogue has a next level:
        // with levels 1 to 5, a building at 4 is handled and one at 5 stays as it is. Id 0 is
        // logged and goes through the same test.
        if (const auto* withCharacter = dynamic_cast<const IMapBuilding*>(building.get());
            withCharacter != nullptr && withCharacter->CharacterId() != -1) {
            if (withCharacter->CharacterId() == 0) {
                engine::Log::Error("building " + std::to_string(source) + " mapObject position (" +
                                   std::to_string(cell.x) + ", " + std::to_string(cell.y) +
                                   ") will swap to character with id 0, need to check config. "
                                   "id should be -1 if you dont need to swap it");
            }
            if (!jMapObjectsData->IsPresentBuildingIdAndLevel(source, level + 1)) {
                continue;
            }
        }
        const int mapId = building->MapID().Value();
        const std::string lockedSectorId = building->LockedSectorId();
        const bool invisible = building->InstantiateInvisibleView();
        const int sectorId = building->SectorId().Value();
        const bool hidden = !lockedSectorId.empty();
        if (hidden) {
            // A building of a locked sector may also be on the unlock service's hidden list. Its
            // id goes into `ignored` so that the pass over the hidden buildings below does not
            // handle it a second time, and its cell, sector, id and level go into the report to
            // the server.
            ignored.insert(mapId);
            released.push_back(ItemBuildingModel{cell.x, cell.y, sectorId, mapId, level});
            if (jUnlockSectorService != nullptr) {
                for (const auto& kept :
                     jUnlockSectorService->GetHiddenBuildingByLockedSector(lockedSectorId)) {
                    if (kept != nullptr && kept->MapID().Value() == mapId) {
                        jUnlockSectorService->RemoveToHiddenBuildingList(kept);
                    }
                }
            }
        }
        map->RemoveMapObject(building);
        if (newType == source) {
            continue;
        }
        const auto prototype = SwapPrototype(newType, level);
        if (prototype == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Debug,
                         "[BuildingService] The swap target " + std::to_string(newType) +
                             " has no catalogue entry: building " + std::to_string(mapId) +
                             " is removed without a replacement.");
            continue;
        }
        const auto model = SwapModel(*prototype, sectorId);
        if (model == nullptr) {
            continue;
        }
        // The replacement keeps the old map id, so a building the server knows stays known by the
        // same id: ConstructMapObjectLocal gives a temporary id just to an object whose id is
        // below 1.
        model->MapID(Id_IMapObject(mapId));
        model->LockedSectorId(lockedSectorId);
        model->InstantiateInvisibleView(invisible);
        std::weak_ptr<int> alive = m_alive;
        // This builds a further model from the given one and puts that on the map, so the hidden
        // list must get `built`, not `model`.
        ConstructMapObjectLocal(
            *map, model, cell, [this, alive, hidden](const std::shared_ptr<IMapObject>& built) {
                if (hidden && built != nullptr && !alive.expired() && jUnlockSectorService != nullptr) {
                    jUnlockSectorService->AddToHiddenBuildingList(built);
                }
            });
    }

    // The first rule for rewards also decides what becomes of the hidden buildings that were not
    // met on the maps; without such a rule they stay unchanged.
    const auto rewardRule = std::ranges::find_if(swap.SwapRules, [](const SwapRules& rule) {
        return rule.SwapObjectType == SwapObjectType::ObjectInReward;
    });
    if (rewardRule != swap.SwapRules.end()) {
        OnSwapLockedSectorHiddenBuilding(source, target, rewardRule->SwapRuleType, ignored);
    }

    jBuildingEndpoints->SendSwappedBuilding(source, target, released);

    if (jProductsData == nullptr) {
        return;
    }
    for (const auto& product : jProductsData->GetAllProductIdByBuildingId(source)) {
        if (product == nullptr) {
            continue;
        }
        const int productId = product->ProductTypeID;
        // The product id is remembered even when no profile is found, because IsSwapReward uses
        // this list to recognise rewards of removed products. The player's whole stock is then
        // taken: a held count of 7 removes 7, while 0 asks for no removal.
        if (!IsRemovedSwapBuildingProduct(productId)) {
            m_swaps->removedProducts.push_back(productId);
        }
        // Found when first needed: the city map's unit contexts bind a profile they cannot make.
        IPlayerProfile* profile =
            jCityMapServices != nullptr ? jCityMapServices->Find<IPlayerProfile>() : nullptr;
        if (profile == nullptr) {
            continue;
        }
        IPlayerResources& resources = profile->PlayerResources();
        const int held = resources.GetProductCount(Id<Product>(productId));
        if (held > 0) {
            resources.RemoveProduct(Id<Product>(productId), held);
        }
    }
}

void BuildingService::OnSwapLockedSectorHiddenBuilding(int id, int newId, SwapRuleType type,
                                                       const std::set<int>& ignored) {
    if (jUnlockSectorService == nullptr) {
        return;
    }
    for (const auto& record : jUnlockSectorService->GetHiddenBuildingById(id)) {
        if (record == nullptr || ignored.contains(record->MapID().Value())) {
            continue;
        }
        if (type == SwapRuleType::RemoveObject) {
            jUnlockSectorService->RemoveToHiddenBuildingList(record);
            continue;
        }
        const auto prototype = SwapPrototype(newId, record->Level());
        if (prototype == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Debug, "[BuildingService] The swap target " + std::to_string(newId) +
                                                    " has no catalogue entry: hidden building " +
                                                    std::to_string(record->MapID().Value()) + " is kept.");
            continue;
        }
        const auto model = SwapModel(*prototype, record->SectorId().Value());
        if (model == nullptr) {
            continue;
        }
        // The replacement does not go through ConstructMapObjectLocal, so the position has to be
        // copied here along with the map id, the sector lock and the visibility. The old record
        // leaves the hidden list before the new one enters, as both carry the same map id.
        model->MapID(record->MapID());
        model->LockedSectorId(record->LockedSectorId());
        model->MapPosition(record->MapPosition());
        model->InstantiateInvisibleView(record->InstantiateInvisibleView());
        jUnlockSectorService->RemoveToHiddenBuildingList(record);
        jUnlockSectorService->AddToHiddenBuildingList(model);
    }
}

// Answers true when the reward names something a swap took away, and may rewrite the reward in
// place. A building with a replacement gets the target's id and a level cut to the target's last
// one: level 5 becomes 3 if the target ends at 3, level 2 stays 2. Such a redirected reward
// answers false, like an unswapped one.
bool BuildingService::IsSwapReward(WorthData& worthData) {
    switch (worthData.Type) {
        case WorthType::Building: {
            const int redirected = GetSwapRuleByWorthId(worthData.Id);
            if (redirected == 0) {
                return true;
            }
            if (redirected == -1) {
                return false;
            }
            worthData.Id = redirected;
            worthData.Level =
                std::min(worthData.Level, jMapObjectsData->GetLastLevelByBuildingId(redirected));
            return false;
        }
        case WorthType::Products: return IsRemovedSwapBuildingProduct(worthData.Id);
        default: return false;
    }
}

// --- Unlock conditions ---------------------------------------------------------------------------

BuildingService::ConditionStatuses BuildingService::TransformKeyDictionary(
    const std::map<int, std::vector<ConditionStatus>>& answer) {
    ConditionStatuses keyed;
    for (const auto& [key, statuses] : answer) {
        if (!statuses.empty()) {
            // The answer's own key is dropped; the new one is made from the first status of the
            // list, so building "12" at level 3 gives "12_3", the form CreateTriggerBuildings
            // looks up. An empty list has no first status and is skipped, and of two lists with
            // the same key the first stays.
            keyed.try_emplace(statuses.front().buildingID + "_" + std::to_string(statuses.front().level),
                              statuses);
        }
    }
    return keyed;
}

void BuildingService::RefreshBuildingsConditionStatus() {
    std::weak_ptr<int> alive = m_alive;
    jBuildingEndpoints->BuildingsConditionStatus(
        [this, alive](const std::map<int, std::vector<ConditionStatus>>& answer) {
            if (alive.expired()) {
                return;
            }
            CreateTriggerBuildings(TransformKeyDictionary(answer));
            if (jTriggersService != nullptr &&
                jTriggersService->GetConditionsList(ConditionSource::UnlockMergeBuilding) != nullptr) {
                jTriggersService->ActivateHintTriggers(ConditionSource::UnlockMergeBuilding);
            }
        });
}

void BuildingService::CreateTriggerBuildings(const ConditionStatuses& statuses) {
    constexpr MapObjectintTypes kMergeableKinds[] = {
        MapObjectintTypes::DwellingHouse, MapObjectintTypes::Decoration, MapObjectintTypes::RockMapObject};
    for (const MapObjectintTypes kind : kMergeableKinds) {
        const IMapObjectsData::EntryList* prototypes = jMapObjectsData->GetAllMapObjectsByBuildingType(kind);
        if (prototypes == nullptr) {
            continue;
        }
        for (const auto& entry : *prototypes) {
            const auto prototype = std::dynamic_pointer_cast<IMapBuilding>(entry);
            if (prototype == nullptr) {
                continue;
            }
            const std::string key =
                std::to_string(prototype->ObjectTypeID().Value()) + "_" + std::to_string(prototype->Level());
            const auto found = statuses.find(key);
            // An entry waits if one of its statuses is not achieved. With states 4 and 2 it waits;
            // with 4 and 4, or with no record from the server at all, it does not, and a usable
            // condition makes it discoverable below.
            const bool waiting = found != statuses.end() &&
                                 std::ranges::any_of(found->second, [](const ConditionStatus& status) {
                                     return status.status != kConditionAchieved;
                                 });
            for (const fd::ConditionGroup& group : prototype->ConditionGroup()) {
                for (const ConditionData& condition : group.ConditionData) {
                    if (condition.ConditionType == ConditionTypes{}) {
                        // A condition without a kind: the others of the scan are still read.
                        engine::Log::Error("Invalid building condition data");
                        continue;
                    }
                    if (!waiting) {
                        prototype->Discoverable(true);
                        continue;
                    }
                    // The copy carries the entry's id and level and its group, which is how
                    // OnUnlockTriggered gets back from a fired trigger to the group. Unlike a swap
                    // trigger it is not activated here; RefreshBuildingsConditionStatus calls
                    // ActivateHintTriggers once the scan is over.
                    fd::ConditionData data = condition;
                    data.CacheSourceMapObjectId = prototype->Id();
                    data.CacheGroupId = group.Id;
                    auto trigger = jTriggersService != nullptr
                                       ? jTriggersService->CreateConditionTrigger(
                                             data, ConditionSource::UnlockMergeBuilding)
                                       : nullptr;
                    if (trigger != nullptr) {
                        m_unlockTriggers.push_back(std::move(trigger));
                    }
                }
            }
        }
    }
}

void BuildingService::OnUnlockTriggered(const std::shared_ptr<IConditionTrigger>& trigger) {
    trigger->Deactivate();
    std::erase(m_unlockTriggers, trigger);
    const fd::ConditionData& condition = trigger->ConditionData();
    const MapObjectId id = condition.CacheSourceMapObjectId;
    const auto prototype = Prototype(id.Id, id.Level);
    if (prototype == nullptr || dynamic_cast<const IMergeable*>(prototype.get()) == nullptr) {
        return;
    }
    std::vector<fd::ConditionGroup>& groups = prototype->ConditionGroup();
    const auto group = std::ranges::find_if(groups, [&condition](const fd::ConditionGroup& candidate) {
        return candidate.Id == condition.CacheGroupId;
    });
    if (group == groups.end()) {
        return;
    }
    // The conditions of one group must be met together, while one complete group is enough. A met
    // condition is struck off the group until one is left: with A, B and C, the first two to fire
    // are erased and the third, finding a size of 1, makes the entry discoverable.
    if (group->ConditionData.size() > 1) {
        const auto met =
            std::ranges::find_if(group->ConditionData, [&condition](const fd::ConditionData& candidate) {
                return candidate.ConditionId == condition.ConditionId &&
                       candidate.ConditionType == condition.ConditionType;
            });
        if (met != group->ConditionData.end()) {
            group->ConditionData.erase(met);
        }
        return;
    }
    prototype->Discoverable(true);
    if (id.Level >= 1 && jQueltAnalytics != nullptr) {
        jQueltAnalytics->BuildingDiscovered(id.Id, id.Level);
    }
}

// Gives the index the next building of this type gets. A building weighs 2 to the power of its
// level minus 1, as if two of one level made one of the next: levels 1 and 3 give 1 + 4 = 5, so
// the next index is 6. Level 0 weighs 1. `except` leaves out a building that may already be on its
// map while its own index is worked out.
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

// Dwelling houses and decorations are timed from the catalogue, other kinds from the record of
// their instance index, with the catalogue as the fallback. Zero when the catalogue has no entry
// either.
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

// Counts buildings one by one for the shop limit, whatever their level, unlike
// GetInstanceIdByObjectTypeId: a level 1 and a level 3 building make 2 here.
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
    // The time is looked up at the level the building has now, 0 for a new one, because the unlock
    // records count the level at construction as 0. Raising the level to 1 must therefore stay
    // further down.
    mapObject->StartConstruction(ConstructionTimeOf(*mapObject, instanceIndex));
    // Read before CommitBuilding overwrites it with a temporary id: a restore has to name the id
    // the building had until now. Restore gets the absolute value, so a remembered -57 is sent as
    // 57.
    const int rememberedMapId = mapObject->MapID().Value();
    mapObject->CommitBuilding(jBaseConstructor->GetTempMapId());
    const engine::Vector2Int cell = CellOf(mapObject->MapPosition());
    const int sectorId = mapObject->SectorId().Value();
    const std::weak_ptr<IMapObject> weak = mapObject;

    if (mapObject->RestoredBuilding()) {
        Restore(mapObject, sectorId, cell, std::abs(rememberedMapId), std::move(successCallback));
    } else {
        // Levels 0 and 1 are both sent as 0, level 3 as 3. When the answer comes the shop data is
        // refreshed first, so that happens even if the building was removed in the meantime.
        jBuildingEndpoints->ConstructMapObject(
            sectorId, buildingId, cell,
            [this, weak,
             successCallback = std::move(successCallback)](const SuccessfulBuildResponse& answer) {
                jOnUpdateBuildingShopDataSignal->Dispatch();
                OnCompleteBase(weak, answer.BuildingMapId, successCallback);
            },
            level <= 1 ? 0 : level, 0);
        // The local level goes up after the time lookup and the request have used the old one. A
        // restored building keeps its level.
        if (mapObject->Level() == 0) {
            mapObject->Level(1);
        }
    }
    // Not held back for the server's answer: the building may still carry its temporary id here.
    // The verified signal follows from OnCompleteBase.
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
    // The flag stays on entries that still lack a server id: SendPendingRestores keeps those, and
    // OnCompleteRestored runs it again once the id is there.
    for (PendingRestore& pending : m_pendingRestores) {
        pending.stepFinished = true;
    }
    SendPendingRestores();
}

void BuildingService::SendPendingRestores() {
    // The predicate both sends and decides; true drops the entry. A gone building is dropped
    // unsent, an unfinished step or an id below 1 keeps the entry, and a sent one is dropped so
    // that it goes out once. With the step finished, a building with id -3 waits and one with 120
    // is sent.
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
    // Comes before SendPendingRestores because it commits the server id that the waiting ordinary
    // restore needs.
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
    // Kept from before the commit: listeners that know the building by its temporary id need both
    // ids, for example -3 and 120. When the server confirms the same id, no change is announced.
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
    // A building with a server id that was not restored needs no place on the wait list. One with
    // a temporary id, or a restored one whatever its id, goes on the list until
    // jSignalOnBuildStartedVerified names it.
    if (mapObject.MapID().Value() >= 1 && !mapObject.RestoredBuilding()) {
        return;
    }
    const std::shared_ptr<IMapObject> building = mapObject.weak_from_this().lock();
    if (building == nullptr) {
        return;
    }
    // A second finish of the same building adds no second entry. The list holds weak pointers, so
    // waiting does not keep a removed building alive.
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
    // One signal, with the last piece laid, stands for the whole batch. Null entries were skipped,
    // and a batch of nothing else has already returned.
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
    // Tiles and walls are road pieces too, but they are laid as adornments of their type.
    const bool adornment = dynamic_cast<const IAdornment*>(first) != nullptr;
    const bool road = !adornment && dynamic_cast<const IRoad*>(first) != nullptr;
    if (!road && !adornment) {
        return;
    }
    // Stays empty when there is no onSuccess: a wrapper around an empty function would look
    // callable to the endpoint and throw when invoked.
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
        // The tutorial request carries the caller's callback. The ordinary one sent after the step
        // has an empty one, so onSuccess is not run twice for the same cells.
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
            // Disconnecting and emptying the list come before the sending: a send that files new
            // work then starts a fresh list and a fresh listener instead of changing the vector
            // being walked.
            m_afterStepConnection.Disconnect();
            for (const auto& sendNow : std::exchange(m_afterStep, {})) {
                sendNow();
            }
        });
    }
}

void BuildingService::SyncBuilding(IMapBuilding& building, SyncCallback callback) {
    // Unverified from the request until the answer. If the building is removed in between, neither
    // the mark nor the callback follows.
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
        // Buildings are matched by cell, not by id, since the ids are what is being brought into
        // line. A record at (4, 7) goes to the building spawned there; without one it is logged
        // and the next record is read.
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

// Builds without asking the server. `mapObject` is just the template: the model that ends up on
// the map comes from the generator and is filled from it. The callback gets that model, or null
// when there is no object, cell or model. With a cell it runs before the method returns, without
// one when the search ends.
void BuildingService::ConstructMapObjectLocal(ICityMap& map, std::shared_ptr<IMapObject> mapObject,
                                              std::optional<engine::Vector2Int> cell,
                                              ConstructedCallback callback) {
    // Holds the callback by reference, so it must not be used once the callback has been moved
    // into the search below; that branch returns right away.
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
        // The search is given the object and no map, so the object has to carry the sector first.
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
    // An index already given is kept; a missing one is worked out before the model enters the map,
    // so the new building does not count itself.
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
    // A character id of 0 on the template is replaced by the generated model's before SetData
    // fills the model from the template, which could otherwise carry the 0 over.
    if (auto* templateBuilding = dynamic_cast<IMapBuilding*>(mapObject.get());
        templateBuilding != nullptr && templateBuilding->CharacterId() == 0) {
        templateBuilding->CharacterId(model->CharacterId());
    }
    model->InstantiateInvisibleView(mapObject->InstantiateInvisibleView());
    // A server id, as in a swap, is kept; without one the template gets a temporary id before the
    // model is filled from it.
    if (mapObject->MapID().Value() < 1) {
        mapObject->MapID(jBaseConstructor->GetTempMapId());
    }
    mapObject->InstanceIndex(instanceIndex);
    model->SetData(*mapObject, Id<IBusinessSector>(static_cast<int>(map.BusinessSector())));
    // The model is in the map's cache and grid before the added signal, so listeners can find it
    // there, and it is initialised before the finished signal and the callback.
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
    // A building that neither merges nor is a generator is asked for its next level: at level 2
    // the entry of level 3 is read. Mergeable ones and generators use their own level. Without an
    // entry at the resulting level the answer is 0, with a warning.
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
    // The limit is not reached: with limit 3 and 2 built the type can be bought if the player's
    // level suffices. A limit of 0 comes in here too and ends as Locked, or as UnlockAt while the
    // level is too low. A negative limit is not compared with the count and gives CanBeBuild once
    // the level is reached.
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
    // The limit is reached, say 3 of 3. If a later player level grants more, the item shows that
    // level in place of the type's own unlock level; otherwise it is at its maximum.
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
    // The server gets the id without its sign, -3 as 3. The building leaves its map when the
    // answer comes, unless it was removed in the meantime; the callback is then not run.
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
