/*
 * Runs a ruin from its deliveries to the building that takes its place. AddRequiredMapObject marks
 * and reports each delivery and starts the timer by itself only when the repair is free and needs
 * no worker. Unlock asks GetResultingBuilding for a catalogue record, sets up a fresh model from a
 * copy of it and passes that to ReplaceRuin, which swaps it in on the same cell under the same map
 * id. If no building can be made, the ruin is removed from its map instead. The order matters in
 * the swap, since the ruin's own values must be read before it leaves the map.
 */
#include "city/mapobjects/consumers/RuinMapObject.h"

#include <string>

#include "city/mapobjects/consumers/ConsumerOperations.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/player/IRandomRewardService.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/hud/SignalCompletedRepairRuin.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/logging/Logging.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

BusinessSectorsTypes SectorOf(const IMapObject& object) {
    return static_cast<BusinessSectorsTypes>(object.SectorId().Value());
}

// Lets the callers pass a Service look-up straight in: a signal that is not bound is skipped, and
// the dispatches after it still run.
template <typename S, typename... Args>
void DispatchIfBound(S* signal, const Args&... args) {
    if (signal != nullptr) {
        signal->Dispatch(args...);
    }
}

}  // namespace

RuinMapObject::RuinMapObject() : RepairConsumer(true) {
    addRewardAfterServerCallback = true;
}

RuinMapObject::~RuinMapObject() = default;

// --- The model -------------------------------------------------------------------------------------

void RuinMapObject::OnInitOnMap(IMapObject& prototype) {
    MapBuilding::OnInitOnMap(prototype);
    FD_LOG(LoggingChannel::Debug, std::string("IsMOvable: ") + (IsMovable() ? "True" : "False"));
    // A ruin can be placed while its repair is already running; without the listener attached
    // here, this step would leave the end of that repair unheard.
    if (IsConstructionInProgress()) {
        AddConsumerFinishedListener();
    }
}

void RuinMapObject::CopyMembersTo(IMapObject& target) const {
    MapBuilding::CopyMembersTo(target);
    if (auto* ruin = dynamic_cast<RuinMapObject*>(&target)) {
        ruin->RequirementRecords() = requirements::Copy(RequirementRecords());
    }
}

std::shared_ptr<IMapObject> RuinMapObject::Clone() {
    return CloneAs<IRuinMapObject>();
}

void RuinMapObject::SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) {
    if (const auto* record = dynamic_cast<const RuinMapObject*>(&building)) {
        RequirementRecords() = requirements::Copy(record->RequirementRecords());
    } else {
        FD_LOG_ERROR(
            LoggingChannel::Debug,
            "The ruin " + GetMapIDString() + " was given a record of another kind: its requirements stay.");
    }
    MapBuilding::SetData(building, sectorId);
}

// --- Requirements ----------------------------------------------------------------------------------

void RuinMapObject::AddRequiredMapObject(const std::shared_ptr<IMapObject>& mapObject) {
    if (mapObject == nullptr) {
        FD_LOG(LoggingChannel::Debug, "Can not add map object. Invalid object");
        return;
    }
    IMapObjectRequirement* requirement = FirstOpenRequirementFor(*mapObject);
    if (requirement == nullptr) {
        FD_LOG(LoggingChannel::Debug, "Object not part of the requirements");
        return;
    }
    requirement->Status(1);
    // Dispatched after the status is set, so a listener that looks at the ruin finds this
    // requirement closed.
    DispatchIfBound(Service<SignalOnFillRuinRequirements>(), Self());
    ReportDelivery(*mapObject, ReportUsedBuildingOnAnswer(jServices, *this, *mapObject));
    const std::optional<Price>& price = StartTimerPrice();
    // No price and a price of type None both mean free. With a real price the timer is not started
    // here, even when the last delivery is in.
    const bool free = !price.has_value() || price->PriceType == PriceType::None;
    if (IsFulfilled() && free && !IsNeedWorkers()) {
        StartTimer();
    }
}

// --- The repair timer ------------------------------------------------------------------------------

std::optional<Price> RuinMapObject::StartTimerPrice() const {
    auto* catalogue = Service<IMapObjectsData>();
    const auto entry =
        catalogue != nullptr ? catalogue->GetByBuildingIdAndLevel(ObjectTypeID().Value(), Level()) : nullptr;
    const auto* building = dynamic_cast<const IMapBuilding*>(entry.get());
    return building != nullptr ? std::optional<Price>(building->CostPrice()) : std::nullopt;
}

// --- The result ------------------------------------------------------------------------------------

std::shared_ptr<IMapObject> RuinMapObject::GetResultingBuilding() {
    auto* catalogue = Service<IMapObjectsData>();
    if (catalogue == nullptr) {
        return nullptr;
    }
    // The next level has precedence; the reward pool is asked only when the ruin's type has no
    // further level.
    if (catalogue->HasNextLevel(*this)) {
        return catalogue->GetNextBuildingLevelData<IMapObject>(*this);
    }
    auto* pools = Service<IRandomRewardService>();
    const std::optional<RewardPoolPick> pick =
        pools != nullptr ? pools->GetRandomizerReward(ObjectTypeID().Value(), Level()) : std::nullopt;
    if (!pick.has_value()) {
        FD_LOG_WARNING(LoggingChannel::Debug, "No rewards for unlocking last level of Ruin!");
        return nullptr;
    }
    // Only the first reward of the pick is used, so a missing list, an empty one and a null first
    // entry all end without a result.
    if (pick->Rewards == nullptr || pick->Rewards->empty() || pick->Rewards->front() == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Debug, "No reward for unlocking last level of Ruin!");
        return nullptr;
    }
    const WorthData& first = *pick->Rewards->front();
    // The reward's id and level are used as a type id and a level in the catalogue; whatever else
    // the reward holds plays no part.
    return catalogue->GetByBuildingIdAndLevel(first.Id, first.Level);
}

std::shared_ptr<IMapObject> RuinMapObject::BuildingToUnlock() {
    const std::shared_ptr<IMapObject> record = GetResultingBuilding();
    // The caller gets a copy, because the record itself is shared with the catalogue and must not
    // be written.
    return record != nullptr ? record->Clone() : nullptr;
}

// Goes through the city maps of all sectors, not only the ruin's own. Placed objects of the type
// at levels 1, 2 and 3 add 1, 2 and 4 to the starting 1, so the index is 8; with none placed, or
// without a game manager, it is 1.
int RuinMapObject::GetInstanceIdByObjectTypeId(int typeId) const {
    int index = 1;
    const auto* game = Service<IGameManager>();
    if (game == nullptr) {
        return index;
    }
    for (const auto& [sector, mapView] : game->CityMapViews()) {
        if (mapView == nullptr) {
            continue;
        }
        // Every placed object counts, with a view or waiting for one.
        for (const std::shared_ptr<IMapObject>& model : mapView->PlacedModels()) {
            // Levels below 1 are left out, which also keeps the shift count below from going
            // negative.
            if (model->ObjectTypeID().Value() != typeId || model->Level() < 1) {
                continue;
            }
            index += 1 << (model->Level() - 1);
        }
    }
    return index;
}

void RuinMapObject::Unlock() {
    auto* game = Service<IGameManager>();
    const std::shared_ptr<IMapObject> self = Self();
    MapObjectView* view = game != nullptr ? game->GetMapObjectView(self) : nullptr;
    // Leaving here comes before any change: the timer is not yet confirmed and the ruin stays as
    // it was.
    if (view == nullptr) {
        return;
    }
    // Taken as a value now, because the view belongs to the ruin that is about to leave the map.
    const engine::Vector2Int cell = view->GridPosition();
    if (auto* timers = Service<ITimerService>()) {
        // Confirmed while the map id still belongs to the ruin; the replacement takes over the
        // same id.
        timers->ConfirmTimer(TimerType::UpgradeTimer, MapID().Value());
    }
    const std::shared_ptr<IMapObject> record = GetResultingBuilding();
    auto* generator = Service<IMapObjectsGenerator>();
    if (record != nullptr && generator != nullptr) {
        // The catalogue's record stays as it is: the placement goes into a copy of it.
        const std::shared_ptr<IMapObject> placement = record->Clone();
        // The generator supplies the object that will stand on the map; the copy above only
        // carries the data SetData reads. If the copy or the model is missing, or the model is no
        // building, the ruin is removed further down.
        const std::shared_ptr<IMapObject> model =
            placement != nullptr ? generator->GetMapObjectModel(record->ObjectTypeID(), record->Level())
                                 : nullptr;
        auto* building = dynamic_cast<IMapBuilding*>(model.get());
        if (building != nullptr) {
            placement->MapPosition(MapPosition());
            placement->MapID(MapID());
            // An index the record already has is kept. The count is taken while the ruin is still
            // on its map.
            if (placement->InstanceIndex() < 1) {
                placement->InstanceIndex(GetInstanceIdByObjectTypeId(record->ObjectTypeID().Value()));
            }
            building->SetData(*placement, SectorId());
            ReplaceRuin(model, cell);
            return;
        }
        FD_LOG_ERROR(LoggingChannel::Debug, "The ruin " + GetMapIDString() + " cannot be replaced by " +
                                                record->Id().ToString() + ": no building of that key.");
    }
    // Reached when there is no record, no generator or no usable model. The signal and the sector
    // look-up both read the ruin, so they come before its removal.
    DispatchIfBound(Service<SignalCompletedRepairRuin>(), ObjectTypeID().Value());
    if (ICityMap* map = game != nullptr ? game->GetMap(SectorOf(*this)) : nullptr) {
        map->RemoveMapObject(self);
    }
}

// Needs a game manager and a model that is not null, both of which Unlock has checked. The
// sector's map and its view may each be missing, and then only that step is left out.
void RuinMapObject::ReplaceRuin(const std::shared_ptr<IMapObject>& model, engine::Vector2Int cell) {
    auto* game = Service<IGameManager>();
    const std::shared_ptr<IMapObject> self = Self();
    const BusinessSectorsTypes sector = SectorOf(*this);
    ICityMap* map = game->GetMap(sector);
    CityMapView* mapView = game->GetMapView(sector);
    // Read before the ruin leaves its map, which returns it to its pool.
    const int typeId = ObjectTypeID().Value();
    const Id_IMapObject mapId = MapID();
    const fd::Id<IBusinessSector> sectorId = SectorId();
    if (map != nullptr) {
        // The ruin has to go first: the new model takes the same cell and the same map id.
        map->RemoveMapObject(self);
    }
    // Set before AddObject, so that the map receives the model already under the ruin's id.
    model->MapID(mapId);
    if (map != nullptr) {
        map->AddObject(model, cell);
    }
    if (mapView != nullptr) {
        mapView->SetMapObject(cell, model, {});
    }
    model->IsConstructFinished(true);
    auto* consumer = dynamic_cast<IBaseConsumer*>(model.get());
    // A ruin that turns into its next ruin level ends here: it gets the level-up signal, but no
    // Init, no experience and no SignalCompletedRepairRuin, which is kept for a repair that ends
    // in another building or in removal.
    if (dynamic_cast<const IRuinMapObject*>(model.get()) != nullptr) {
        if (consumer != nullptr && consumer->OnUnlocked() != nullptr) {
            consumer->OnUnlocked()->Dispatch();
        }
        MapObjectView* shown = game->GetMapObjectView(model);
        DispatchIfBound(Service<SignalRuinLevelUp>(), shown);
        return;
    }
    model->LockedSectorId("");
    model->IsDiscovered(true);
    // The lock and discovery values are set before the two init steps, so those steps already see
    // the building open.
    model->Init();
    model->OnPostInitObject();
    // The ruin's sector only fills a gap: a sector the model already has is kept.
    if (model->SectorId().Value() == 0) {
        model->SectorId(sectorId);
    }
    if (auto* building = dynamic_cast<IMapBuilding*>(model.get())) {
        building->AddRewardAfterCreatedBuilding(ExperienceType::Placing);
    }
    DispatchIfBound(Service<SignalOnMapObjectBuildFinished>(), model);
    DispatchIfBound(Service<SignalOnUpdatedHappiness>());
    DispatchIfBound(Service<SignalPopulationUpdate>());
    DispatchIfBound(Service<SignalUpdateDataHappiness>());
    // Carries the type id of the ruin, not of the new building, which is why it was read before
    // the removal.
    DispatchIfBound(Service<SignalCompletedRepairRuin>(), typeId);
    if (dynamic_cast<const IDwellingHouseMapObject*>(model.get()) != nullptr) {
        DispatchIfBound(Service<SignalOnDwellingUpgrade>(), model);
    }
    DispatchIfBound(Service<UpdateGraphStateSignal>(), cell, model, std::function<void()>());
    // Comes last, so the building is placed, set up and announced when its own listeners hear of
    // it.
    if (consumer != nullptr && consumer->OnUnlocked() != nullptr) {
        consumer->OnUnlocked()->Dispatch();
    }
}

}  // namespace fd
