/*
 * Runs a platform whose slots each ask for a building of one type and level, and which takes those
 * buildings off the map as they are dropped on it. Requires decides whether a building may be
 * dropped; AddRequiredMapObject then fills a slot, tells the server and calls TakeIn, which moves
 * the building from the map into the platform. When the last slot is filled the buildings' own
 * reward timers stop and the platform's starts. InitRequirementsAfterMap repeats the taking in for
 * slots that are already filled. The slot records in m_requirements are the state behind matching,
 * population and fulfilment.
 */
#include "city/mapobjects/consumers/PlatformMapObject.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>
#include <utility>

#include "city/mapobjects/MapObjectServices.h"
#include "city/mapobjects/consumers/ConsumerOperations.h"
#include "city/mapobjects/consumers/PlatformGroupRewardAttention.h"
#include "city/mapobjects/consumers/Requirements.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/map/IPlatformsService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/merge/IMergeConsumer.h"
#include "contracts/citylife/attentions/IAttentionService.h"
#include "contracts/citylife/attentions/IRewardAttentionComponent.h"
#include "contracts/player/AwardSourcePlace.h"
#include "contracts/player/IRandomRewardService.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/server/IDepositEndpoints.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/logging/Logging.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "player/IRewardService.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/kinds/IPlatformMapObjectView.h"

namespace fd {
namespace {

constexpr const char* kPlatformTag = "[PlatformMapObject] ";
// Gives IsAnyRewardAttentionPending an empty set to walk when there is no attention service.
const std::unordered_set<IAttention*> kNoAttentions;

engine::Vector2Int CellOfPlatformPart(const IMapObject& object) {
    const Vector2F position = object.MapPosition();
    return engine::Vector2Int(position.intX(), position.intY());
}

// Null for a requirement of another kind, so callers test the result before use.
PlatformRequirement* SlotOf(const std::shared_ptr<IMapObjectRequirement>& requirement) {
    return dynamic_cast<PlatformRequirement*>(requirement.get());
}

// Both type and level must be equal: a slot for level 3 takes neither level 2 nor level 4. The
// slot's status, and whether it is already filled, are left to the caller.
bool Matches(const PlatformRequirement& slot, const IMapObject& building) {
    return slot.BuildingId() == building.ObjectTypeID().Value() && slot.BuildingLevel() == building.Level();
}

}  // namespace

// The reward cycle gets a function that finds the services, not the services themselves, so they
// need not be available while the platform is being constructed.
PlatformMapObject::PlatformMapObject()
    : m_cycle(
          *this,
          [this] {
              return TimedRewardCycle::Services{
                  Service<ITimerService>(),    Service<IRandomRewardService>(), Service<IBuildingEndpoints>(),
                  Service<IBuildingService>(), Service<IMapObjectsData>(),      nullptr};
          },
          TimedRewardCycle::Options{nullptr, false, false, nullptr, nullptr}) {
    addRewardAfterServerCallback = true;
}

PlatformMapObject::~PlatformMapObject() {
    DropGroupAttentions();
}

void PlatformMapObject::DropGroupAttentions() {
    // A platform that has no group attentions leaves here without touching the service finder,
    // which matters because the destructor comes this way too.
    if (m_groupAttentions.empty()) {
        return;
    }
    // Asked now, not remembered: at the context's end the service goes before the platform (the
    // finder then answers null), and the finder itself may be gone too.
    auto* attentions = !m_servicesLifetime.expired() ? Service<IAttentionService>() : nullptr;
    if (attentions != nullptr) {
        // The service was given plain pointers, so each attention is taken out of it before the
        // clear below destroys the object.
        for (const auto& attention : m_groupAttentions) {
            attentions->Remove(attention.get());
        }
    }
    m_groupAttentions.clear();
}

void PlatformMapObject::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    MapBuilding::ReadJson(json, context);
    // A missing or null list leaves the slots empty on a new object, which is what lets
    // InitFromPrototype fill them from the level's data.
    if (const auto list = json.find("platform_requirements"); list != json.end() && !list->is_null()) {
        m_requirements = PlatformRequirementConverter::ReadJson(*list, context);
    }
}

std::vector<PlatformSlotState> PlatformMapObject::SlotStates() const {
    std::vector<PlatformSlotState> states;
    for (const auto& slot : PlatformRequirements()) {
        // The status is cast by number, so PlatformRequirementStatus and PlatformSlotStatus must
        // keep equal values for equal states; a change to one enum has to be made in the other.
        states.push_back({slot->Index, slot->BuildingId(), slot->BuildingLevel(), slot->MapId,
                          static_cast<PlatformSlotStatus>(slot->RequirementStatus)});
    }
    return states;
}

// The returned vector is new but its records are the platform's own, so a change made through one
// of them changes the platform. Requirements of other kinds are left out.
std::vector<std::shared_ptr<PlatformRequirement>> PlatformMapObject::PlatformRequirements() const {
    std::vector<std::shared_ptr<PlatformRequirement>> slots;
    for (const std::shared_ptr<IMapObjectRequirement>& requirement : m_requirements) {
        if (auto slot = std::dynamic_pointer_cast<PlatformRequirement>(requirement)) {
            slots.push_back(std::move(slot));
        }
    }
    return slots;
}

// --- Copies ----------------------------------------------------------------------------------------

void PlatformMapObject::InitFromPrototype(IMapObject* prototype) {
    MapBuilding::InitFromPrototype(prototype);
    // A platform whose own data listed no slots takes copies of its level's.
    const auto* platform = dynamic_cast<const PlatformMapObject*>(prototype);
    if (platform != nullptr && m_requirements.empty()) {
        m_requirements = CopyRequirements(platform->m_requirements);
    }
}

void PlatformMapObject::CopyMembersTo(IMapObject& target) const {
    MapBuilding::CopyMembersTo(target);
    if (auto* platform = dynamic_cast<PlatformMapObject*>(&target)) {
        // Each platform holds slot records of its own.
        platform->m_requirements = CopyRequirements(m_requirements);
    }
}

void PlatformMapObject::SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) {
    const auto* record = dynamic_cast<const PlatformMapObject*>(&building);
    // Returns before the base class sees the model, so a model of the wrong kind changes neither
    // the slots nor the building's data.
    if (record == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, std::string(kPlatformTag) + "The server model of platform " +
                                                GetMapIDString() +
                                                " is no platform: the platform keeps its state.");
        return;
    }
    // A server model without slots keeps the present ones. One with slots replaces the records as
    // a whole, so a slot pointer obtained before this call no longer belongs to the platform.
    if (!record->m_requirements.empty()) {
        m_requirements = CopyRequirements(record->m_requirements);
    }
    MapBuilding::SetData(building, sectorId);
}

std::shared_ptr<IMapObject> PlatformMapObject::Clone() {
    return CloneAs<IPlatformMapObject>();
}

void PlatformMapObject::RemoveMapObject() {
    // The cycle and the attentions are let go before the base class removes the object, since the
    // attentions refer to the platform's view.
    m_cycle.Detach();
    DropGroupAttentions();
    MapBuilding::RemoveMapObject();
}

// --- Population ------------------------------------------------------------------------------------

int PlatformMapObject::MaxPopulation() const {
    auto* catalogue = Service<IMapObjectsData>();
    int total = 0;
    for (const auto& slot : PlatformRequirements()) {
        if (slot->RequirementStatus != PlatformRequirementStatus::Complete || catalogue == nullptr) {
            continue;
        }
        const auto entry = catalogue->GetByBuildingIdAndLevel(slot->BuildingId(), slot->BuildingLevel());
        if (const auto* provider = dynamic_cast<const IPopulationProvider*>(entry.get())) {
            total += provider->MaxPopulation();
        }
    }
    return total;
}

int PlatformMapObject::CustomPopulation() const {
    auto* catalogue = Service<IMapObjectsData>();
    int total = 0;
    for (const auto& slot : PlatformRequirements()) {
        if (slot->RequirementStatus != PlatformRequirementStatus::Complete || catalogue == nullptr) {
            continue;
        }
        const auto entry = catalogue->GetByBuildingIdAndLevel(slot->BuildingId(), slot->BuildingLevel());
        if (const auto* provider = dynamic_cast<const IPopulationProvider*>(entry.get())) {
            // A custom population of 0 means none is set, and the maximum stands in for it. A slot
            // with custom 0 and maximum 10 and another with custom 4 and maximum 15 give 10 + 4 =
            // 14.
            total +=
                provider->CustomPopulation() != 0 ? provider->CustomPopulation() : provider->MaxPopulation();
        }
    }
    return total;
}

// --- Matching --------------------------------------------------------------------------------------

bool PlatformMapObject::IsFulfilled() const {
    const auto slots = PlatformRequirements();
    // The test for empty is needed because all_of is true for an empty range: a platform without
    // slots would otherwise count as complete. A slot is filled here when it has a map id,
    // whatever its status says.
    return !slots.empty() &&
           std::all_of(slots.begin(), slots.end(), [](const auto& slot) { return slot->MapId.has_value(); });
}

bool PlatformMapObject::IsRequirementValid(const IMapObject& building) const {
    if (m_requirements.empty() || building.IsBlocked()) {
        return false;
    }
    // A building that is itself a consumer is refused while it is busy with its own upgrade:
    // fulfilled, under construction, ready to pick up or waiting for the pick-up animation to end.
    // Other kinds of building skip this test.
    if (const auto* house = engine::CachedDynamicCast<const IMergeConsumer>(&building)) {
        const auto* fulfillable = engine::CachedDynamicCast<const IFulfillable>(&building);
        if ((fulfillable != nullptr && fulfillable->IsFulfilled()) ||
            house->IsWaitingForPickUpAnimationEnd() || house->IsConstructionInProgress() ||
            house->ReadyToPickUp()) {
            return false;
        }
    }
    const auto slots = PlatformRequirements();
    // One matching slot with the status Available is enough. Whether that slot is locked by
    // another one is a separate question, answered by IsRequirementHaveLockedParent.
    return std::any_of(slots.begin(), slots.end(), [&building](const auto& slot) {
        return Matches(*slot, building) && slot->RequirementStatus == PlatformRequirementStatus::Available;
    });
}

// True when the building has at least one matching open slot and all such slots are locked. With
// two matching open slots, one locked and one not, the answer is false, since the building can go
// into the second. It is also false when nothing matches, so false alone does not mean that the
// building is accepted.
bool PlatformMapObject::IsRequirementHaveLockedParent(const IMapObject& building) const {
    bool any = false;
    for (const auto& slot : PlatformRequirements()) {
        if (!Matches(*slot, building) || slot->MapId) {
            continue;
        }
        any = true;
        if (!slot->IsLocked(m_requirements)) {
            return false;
        }
    }
    return any;
}

bool PlatformMapObject::IsAnyRewardAttentionPending(const IMapObject& building) const {
    const auto slots = PlatformRequirements();
    const auto open =
        std::count_if(slots.begin(), slots.end(), [](const auto& slot) { return !slot->MapId; });
    // Only the drop that would complete the platform can be held back. With three slots and two
    // filled the checks below run; with one filled, or all three, the answer is false at once.
    if (open != 1) {
        return false;
    }
    // The last drop waits while a reward of any platform's slot is shown for a building that would
    // fill it, and while the dropped building shows its own reward (its reward attention
    // component's, which its own flags stand for where its view has none).
    const auto* attentions = Service<IAttentionService>();
    // Exactly one slot is open at this point, so the search always finds it and the iterator may
    // be dereferenced below.
    const auto last = std::find_if(slots.begin(), slots.end(), [](const auto& slot) { return !slot->MapId; });
    for (IAttention* attention : attentions != nullptr ? attentions->Attentions() : kNoAttentions) {
        if (attention == nullptr || !attention->IsActive()) {
            continue;
        }
        if (dynamic_cast<const PlatformGroupRewardAttention*>(attention) != nullptr &&
            Matches(**last, building)) {
            return true;
        }
        const auto* component = dynamic_cast<const IRewardAttentionComponent*>(attention);
        if (component != nullptr && component->TargetModel().get() == &building) {
            return true;
        }
    }
    const auto* rewards = dynamic_cast<const IRewardAttention*>(&building);
    return rewards != nullptr && rewards->IsRewardAttentionAvailable() && !rewards->RewardsToSpawn().empty();
}

// To be asked before AddRequiredMapObject, which checks the slot again but not whether the
// building is blocked, busy with its own upgrade or held back by a reward.
bool PlatformMapObject::Requires(const IMapObject& mapObject) const {
    return IsRequirementValid(mapObject) && !IsRequirementHaveLockedParent(mapObject) &&
           !IsAnyRewardAttentionPending(mapObject);
}

IRequirementsProvider::ProviderGroups PlatformMapObject::AvailableProviders() const {
    return requirements::AvailableProviders(Service<IDepositService>(), IsFulfilled(),
                                            [this](const IMapObject& object) { return Requires(object); });
}

// --- Dropping a building -----------------------------------------------------------------------------

IPlatformMapObjectView* PlatformMapObject::PlatformView() const {
    auto* game = Service<IGameManager>();
    // The lookup needs a shared pointer to this platform. One that no shared_ptr owns, or that is
    // being destroyed, gets null here and so has no view. The view is looked up on each call and
    // not kept, so callers must expect null.
    const auto self = std::const_pointer_cast<IMapObject>(weak_from_this().lock());
    MapObjectView* view = game != nullptr && self != nullptr ? game->GetMapObjectView(self) : nullptr;
    return engine::CachedDynamicCast<IPlatformMapObjectView>(view);
}

// Falls back in steps: the view's object for the slot, then the view itself, then a default
// position when the platform has no view.
Vector3F PlatformMapObject::SlotPosition(const PlatformRequirement& slot) const {
    auto* game = Service<IGameManager>();
    const auto self = std::const_pointer_cast<IMapObject>(weak_from_this().lock());
    MapObjectView* view = game != nullptr && self != nullptr ? game->GetMapObjectView(self) : nullptr;
    if (view == nullptr) {
        return Vector3F();
    }
    const auto* platformView = dynamic_cast<const IPlatformMapObjectView*>(view);
    const engine::GameObject* group = platformView != nullptr ? platformView->GetGroup(slot.Index) : nullptr;
    const engine::Vector3 at =
        group != nullptr ? group->GetTransform().Position() : view->GetTransform().Position();
    return Vector3F(at.x, at.y, at.z);
}

// Fills one slot with the building. The slot is marked first, then the server is told, the slot's
// rewards are given, the building is taken off the map, and the signals go out last. If no slot
// fits, it logs and changes nothing.
void PlatformMapObject::AddRequiredMapObject(const std::shared_ptr<IMapObject>& building) {
    if (building == nullptr) {
        FD_LOG(LoggingChannel::Debug, "No Available Requirement Slot");
        return;
    }
    const auto* mergeable = dynamic_cast<const IMergeable*>(building.get());
    PlatformRequirement* slot = nullptr;
    for (const auto& requirement : m_requirements) {
        PlatformRequirement* candidate = SlotOf(requirement);
        // The first fitting slot in list order wins. If slots 0 and 1 both ask for type 7 at level
        // 2, the first such building goes to slot 0; the next finds that slot Complete and goes to
        // slot 1.
        if (candidate != nullptr && candidate->RequirementStatus == PlatformRequirementStatus::Available &&
            !candidate->MapId && Matches(*candidate, *building) &&
            (mergeable == nullptr || !mergeable->IsMergeInProgress()) &&
            !candidate->IsLocked(m_requirements)) {
            slot = candidate;
            break;
        }
    }
    if (slot == nullptr) {
        FD_LOG(LoggingChannel::Debug, "No Available Requirement Slot");
        return;
    }
    // Both fields are written before anything else runs, because IsFulfilled, passed on with the
    // request below, must already count this slot: for the last building it is true.
    slot->RequirementStatus = PlatformRequirementStatus::Complete;
    slot->MapId = building->MapID().Value();
    // The request has to be built before TakeIn, which overwrites the building's map position; the
    // cell sent is the one the building stood on.
    if (auto* endpoints = Service<IDepositEndpoints>()) {
        // The building's own map id goes into the request's path, as for every delivery.
        endpoints->AddPlatformRequiredMapObject(
            MapID().Value(), building->MapID().Value(), CellOfPlatformPart(*building),
            static_cast<BusinessSectorsTypes>(building->SectorId().Value()), slot->Id(),
            ReportUsedBuildingOnAnswer(jServices, *this, *building, IsFulfilled()));
    }
    // These rewards belong to the slot and are given once, on the drop. They are separate from the
    // timed reward that starts when the platform is complete.
    if (!slot->Rewards.empty()) {
        if (auto* rewards = Service<IRewardService>()) {
            rewards->AddRewardsUsingFlyAnimation(slot->Rewards, SlotPosition(*slot),
                                                 AwardSourcePlace::Platform, nullptr, {});
        }
    }
    auto* game = Service<IGameManager>();
    TakeIn(game != nullptr ? game->GetMapView(building->SectorId()) : nullptr, *slot, building);
    // Sent after the slot became Complete, since the population totals count only such slots.
    if (auto* population = Service<SignalPopulationUpdate>()) {
        population->Dispatch();
    }
    if (IsFulfilled()) {
        // The buildings in the slots stop their own rewards: the platform pays from now on.
        if (auto* timers = Service<ITimerService>()) {
            // Every slot has a map id once IsFulfilled is true, so the 0 is never used as an id
            // here.
            for (const auto& filled : PlatformRequirements()) {
                timers->RemoveTimer(TimerType::BuildingRewardTimer, filled->MapId.value_or(0), false);
            }
        }
        InitTimerForReward();
    }
    // The listeners run last and find the slot filled and the building already off the grid.
    if (auto* dropped = Service<SignalOnPlatformDropped>()) {
        dropped->Dispatch(this, building.get());
    }
    if (auto* added = Service<SignalAddRequirementToPlatform>()) {
        added->Dispatch(building);
    }
}

// Moves a building from the map into a slot that is already marked as filled; it does not change
// the slot. Used both for a fresh drop and for slots filled earlier. A null map view skips only
// the removal of the building's view.
void PlatformMapObject::TakeIn(CityMapView* mapView, const PlatformRequirement& slot,
                               const std::shared_ptr<IMapObject>& building) {
    if (building == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Building can not be null!");
        return;
    }
    if (mapView != nullptr) {
        if (MapObjectView* view = mapView->GetShownMapObjectById(building->MapID())) {
            mapView->RemoveMapObjectView(*view);
        } else {
            // One waiting for its view (outside the camera's window) waits no more.
            mapView->RemoveMapObject(building->MapID());
        }
    }
    const std::shared_ptr<IMapObject> self = weak_from_this().lock();
    // Without a platform view there is nothing to show the building or its reward on, so both are
    // skipped; the steps on the platforms service and the grid still run.
    if (IPlatformMapObjectView* platformView = PlatformView()) {
        platformView->SetBuilding(slot.Index, building->MapID().Value());
        AddGroupAttention(slot.Index, building);
    }
    if (auto* platforms = Service<IPlatformsService>(); platforms != nullptr && self != nullptr) {
        platforms->SetIsPartOfPlatform(building, self);
    }
    // Every cell of the building's footprint is emptied, not only its origin.
    auto* game = Service<IGameManager>();
    if (ICityMap* map = game != nullptr ? game->GetMap(building->SectorId()) : nullptr) {
        map->CityGrid().RemoveMapObject(CellOfPlatformPart(*building), building);
    }
    // Must follow the removal from the grid, which finds the cells by the building's old position.
    // A house at (12, 5) on a platform at (20, 8) is removed at (12, 5) and from then on reports
    // (20, 8).
    building->MapPosition(MapPosition());
}

void PlatformMapObject::AddGroupAttention(int slotIndex, const std::shared_ptr<IMapObject>& building) {
    auto rewards = std::dynamic_pointer_cast<IRewardAttention>(building);
    auto* attentions = Service<IAttentionService>();
    auto* view = dynamic_cast<MapObjectView*>(PlatformView());
    // A building that gives no rewards gets no attention, and neither does any building while the
    // service or the view is absent.
    if (rewards == nullptr || attentions == nullptr || view == nullptr) {
        return;
    }
    // Kept so that DropGroupAttentions can tell whether the service finder still exists before
    // using it.
    m_servicesLifetime = jServices->Lifetime();
    // The platform owns the attention and the service gets a plain pointer to it. Holding it by
    // unique_ptr keeps its address the same when the vector grows.
    m_groupAttentions.push_back(std::make_unique<PlatformGroupRewardAttention>(
        Service<IWorldSpaceCanvas>(), *view, slotIndex, std::move(rewards)));
    attentions->Add(m_groupAttentions.back().get());
}

// Restores the slots that already have a map id. Unlike a drop, it sends no request, gives no slot
// rewards and raises no signals.
void PlatformMapObject::InitRequirementsAfterMap(CityMapView& mapView) {
    auto* game = Service<IGameManager>();
    const std::shared_ptr<IMapObject> self = weak_from_this().lock();
    for (const auto& slot : PlatformRequirements()) {
        if (!slot->MapId) {
            continue;
        }
        ICityMap* map = game != nullptr ? game->GetMap(SectorId()) : nullptr;
        const std::shared_ptr<IMapObject> building =
            map != nullptr ? map->GetMapObjectById(Id_IMapObject(*slot->MapId)) : nullptr;
        // A building found on the map goes through the full TakeIn. For one that is not there only
        // its id is known, so the view and the platforms service are told by id and no reward
        // attention is made.
        if (building != nullptr) {
            TakeIn(&mapView, *slot, building);
            continue;
        }
        if (IPlatformMapObjectView* platformView = PlatformView()) {
            platformView->SetBuilding(slot->Index, *slot->MapId);
        }
        if (auto* platforms = Service<IPlatformsService>(); platforms != nullptr && self != nullptr) {
            platforms->SetIsPartOfPlatform(*slot->MapId, self);
        }
    }
    if (ICityMap* map = game != nullptr ? game->GetMap(SectorId()) : nullptr;
        map != nullptr && self != nullptr) {
        // Done after the loop, so the platform is entered on the grid once the footprints of its
        // buildings have been emptied.
        map->CityGrid().SetMapObject(CellOfPlatformPart(*this), self);
    }
}

// --- Cells -----------------------------------------------------------------------------------------

std::vector<engine::Vector2Int> PlatformMapObject::Points() const {
    // The cells are passed on as the view gives them, without adding the platform's position;
    // without a view the list is empty.
    const IPlatformMapObjectView* view = PlatformView();
    return view != nullptr ? view->GetOccupiedCells() : std::vector<engine::Vector2Int>{};
}

bool PlatformMapObject::ContainsPoint(engine::Vector2Int cell) const {
    const engine::Vector2Int origin = CellOfPlatformPart(*this);
    const Vector2F dimensions = Dimensions();
    const int width = static_cast<int>(dimensions.X);
    const int height = static_cast<int>(dimensions.Y);
    // A quick test against the bounding box, with the far edges excluded. For an origin of (10, 4)
    // and dimensions 3 by 2 it lets through x 10 to 12 and y 4 to 5, so (13, 4) is outside.
    if (cell.x < origin.x || cell.y < origin.y || cell.x >= origin.x + width || cell.y >= origin.y + height) {
        return false;
    }
    const IPlatformMapObjectView* view = PlatformView();
    // Inside the box the view decides, as a platform need not fill its whole rectangle. It is
    // asked in cells relative to the origin: (12, 5) with origin (10, 4) becomes (2, 1). Without a
    // view no cell belongs to the platform.
    return view != nullptr && view->OccupiesCell(engine::Vector2Int(cell.x - origin.x, cell.y - origin.y));
}

}  // namespace fd
