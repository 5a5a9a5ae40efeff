/*
 * Models a house that is upgraded in place. Deliveries and deposits fill its needs, the one that
 * completes them may start the upgrade timer on the server, and Unlock replaces the house with a
 * new model of the next level at the same cell and under the same map id. What belongs to the
 * level (population, deposit total, energy) comes from the catalogue prototype, while the progress
 * of this very house comes from its server model, so the remaining deposit is derived again
 * whenever either arrives. Services are looked up at the moment of use, and a missing one usually
 * narrows the effect instead of failing. Timed rewards are left to the cycle member, which calls
 * back into the house.
 */
#include "city/mapobjects/consumers/DwellingHouseMapObject.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <utility>

#include "city/mapobjects/MapObjectDelivery.h"
#include "city/mapobjects/consumers/ConsumerOperations.h"
#include "city/mapobjects/consumers/Requirements.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/city/merge/IDepositProvider.h"
#include "contracts/player/IRandomRewardService.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/server/IDepositEndpoints.h"
#include "contracts/ui/framework/UIPieceSignals.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/views/map/IHighlightController.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "data/serialization/MapObjectRequirementConverter.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Transform.h"
#include "platform/rx/FrameScheduler.h"
#include "player/IPlayerResources.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/FlyDestinationType.h"
#include "vocabulary/Price.h"

namespace fd {
namespace {

constexpr const char* kTag = "[DwellingHouseMapObject] ";

engine::Vector2Int CellOf(const IMapObject& object) {
    const Vector2F position = object.MapPosition();
    return engine::Vector2Int(position.intX(), position.intY());
}

BusinessSectorsTypes SectorTypeOf(const IMapObject& object) {
    return static_cast<BusinessSectorsTypes>(object.SectorId().Value());
}

}  // namespace

// The cycle gets a function that finds the services, not the pointers themselves, so they can be
// looked up when the cycle needs them and not while the house is still being constructed. The
// captured `this` stays valid because the cycle is a member of the house.
DwellingHouseMapObject::DwellingHouseMapObject()
    : m_cycle(
          *this,
          [this] {
              return TimedRewardCycle::Services{
                  Service<ITimerService>(),      Service<IRandomRewardService>(),
                  Service<IBuildingEndpoints>(), Service<IBuildingService>(),
                  Service<IMapObjectsData>(),    Service<SignalSwappedBuildingData>()};
          },
          TimedRewardCycle::Options{
              // The reward timer's end waits while the upgrade runs or the house is fulfilled.
              [](IMapObject& owner) {
                  // The cast to a reference throws std::bad_cast for an owner of another class.
                  // The owner handed to the cycle above is this house, so the options fit only a
                  // cycle owned by a dwelling.
                  auto& house = dynamic_cast<DwellingHouseMapObject&>(owner);
                  return house.IsConstructionInProgress() || house.IsFulfilled();
              },
              true, true, nullptr,
              [](IMapObject& owner, bool value) {
                  // Routed through the house's delay and not straight to the cycle: the wait ends
                  // by calling the cycle's ShowRewardAttention itself.
                  dynamic_cast<DwellingHouseMapObject&>(owner).ShowRewardAttentionAfterWait(value);
              }}) {}

DwellingHouseMapObject::~DwellingHouseMapObject() = default;

void DwellingHouseMapObject::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    MapBuilding::ReadJson(json, context);
    ReadMember(json, "max_population", m_maxPopulation);
    ReadMember(json, "custom_population", m_customPopulation);
    ReadMember(json, "deposit_actual_amount", m_depositActualAmount);
    ReadMember(json, "deposit_total_amount", m_depositTotalAmount);
    ReadMember(json, "user_energy_for_up", m_energyUp);
    // A missing or null list leaves m_requirementsRead as it was, so a fresh house later takes its
    // level's requirements from the prototype. A list that is present sets the flag even when it
    // is empty: such a house keeps its empty list.
    if (const auto list = json.find("requirements"); list != json.end() && !list->is_null()) {
        m_requirements = MapObjectRequirementConverter::ReadJson(*list, context);
        m_requirementsRead = true;
    }
    RecomputeRemainingDeposit();
}

// Must run after either amount changes, since the remainder is stored and not computed on reading.
// With a total of 100 and 30 paid it gives 70; with 120 paid it gives 0, not -20. AddDeposit is
// the one place that adjusts the remainder itself.
void DwellingHouseMapObject::RecomputeRemainingDeposit() {
    m_remainingDeposit = static_cast<float>(std::max(0, m_depositTotalAmount - m_depositActualAmount));
}

// --- Values from the catalogue and the server -------------------------------------------------

void DwellingHouseMapObject::InitFromPrototype(IMapObject* prototype) {
    if (prototype == nullptr) {
        return;
    }
    // The type is checked before the base class takes anything over, so a prototype of another
    // class leaves the house entirely as it was, not half initialised.
    const auto* house = engine::CachedDynamicCast<const DwellingHouseMapObject>(prototype);
    if (house == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, std::string(kTag) + "The prototype of house " + GetMapIDString() +
                                                " is no dwelling: the house keeps its values.");
        return;
    }
    MapBuilding::InitFromPrototype(prototype);
    Discoverable(house->Discoverable());
    // Only values of the level are taken here. The paid deposit and the custom population belong
    // to the single house and are not overwritten by the prototype's.
    m_maxPopulation = house->m_maxPopulation;
    m_depositTotalAmount = house->m_depositTotalAmount;
    m_energyUp = house->m_energyUp;
    // A house whose own data (its server model) listed no requirements takes copies of its level's.
    if (!m_requirementsRead) {
        m_requirements = CopyRequirements(house->m_requirements);
    }
    RecomputeRemainingDeposit();
}

void DwellingHouseMapObject::CopyMembersTo(IMapObject& target) const {
    MapBuilding::CopyMembersTo(target);
    // A target that is no dwelling still gets the base class's members; only the fields below are
    // left out.
    auto* house = engine::CachedDynamicCast<DwellingHouseMapObject>(&target);
    if (house == nullptr) {
        return;
    }
    house->m_isWaitingForPickUpAnimationEnd = false;
    house->m_maxPopulation = m_maxPopulation;
    house->m_customPopulation = m_customPopulation;
    // Each house holds records of its own: a delivery to one never shows on another.
    house->m_requirements = CopyRequirements(m_requirements);
    // The copy counts as a house without a list of its own, so a later InitFromPrototype replaces
    // these records with those of its level. Carrying the flag over would pin the source's
    // requirements, delivered states included, to the copy.
    house->m_requirementsRead = false;
    house->m_energyUp = m_energyUp;
    house->m_depositActualAmount = m_depositActualAmount;
    house->m_depositTotalAmount = m_depositTotalAmount;
    house->RecomputeRemainingDeposit();
}

void DwellingHouseMapObject::SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) {
    // Checked before anything is written, so a record of the wrong class changes neither the
    // fields here nor those of the base class.
    const auto* record = dynamic_cast<const DwellingHouseMapObject*>(&building);
    if (record == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, std::string(kTag) + "The server model of house " +
                                                GetMapIDString() +
                                                " is no dwelling: the house keeps its state.");
        return;
    }
    m_isWaitingForPickUpAnimationEnd = false;
    // The server's model tells which requirements were delivered to this very house; without a
    // list of its own the house keeps the records it got from its prototype.
    if (record->m_requirementsRead) {
        m_requirements = CopyRequirements(record->m_requirements);
        m_requirementsRead = true;
    }
    // The deposit total is not read from the record: the one already held stays in force. With a
    // total of 50 here and 20 paid in the record, the recomputation at the end leaves 30.
    m_depositActualAmount = record->m_depositActualAmount;
    m_customPopulation = record->m_customPopulation;
    MapBuilding::SetData(building, sectorId);
    RecomputeRemainingDeposit();
}

void DwellingHouseMapObject::SyncServerModel(IMapObject* model) {
    if (model == nullptr) {
        return;
    }
    // A null model is passed over silently and one of another class is logged; both end before the
    // base class synchronizes. Past the base class's part only Discoverable is taken over, so
    // requirements and deposits are left to SetData.
    const auto* house = dynamic_cast<const DwellingHouseMapObject*>(model);
    if (house == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Got a wrong model while synchronizing");
        return;
    }
    MapBuilding::SyncServerModel(model);
    Discoverable(house->Discoverable());
}

void DwellingHouseMapObject::OnInitOnMap(IMapObject& prototype) {
    MapBuilding::OnInitOnMap(prototype);
    m_isWaitingForPickUpAnimationEnd = false;
    if (const auto* house = engine::CachedDynamicCast<const DwellingHouseMapObject>(&prototype)) {
        Discoverable(house->Discoverable());
        m_energyUp = house->m_energyUp;
    }
    RecomputeRemainingDeposit();
    // A house can come onto the map with its upgrade already running, and StartTimer attaches the
    // listener only to a timer it started itself. Without this the end of such a timer would not
    // be reported through this connection. A timer with no time left does not count as in progress
    // and gets no listener here.
    if (IsConstructionInProgress()) {
        AddConsumerFinishedListener();
    }
}

// Remembers the level the object has when it is popped, for FreeObject to put back.
void DwellingHouseMapObject::OnPop() {
    MapBuilding::OnPop();
    m_poppedLevel = Level();
}

// The level is restored before the base class frees the object. A house popped at level 1 and
// raised to 3 while in use is therefore level 1 again when the base class's FreeObject runs.
void DwellingHouseMapObject::FreeObject() {
    Level(m_poppedLevel);
    MapBuilding::FreeObject();
}

std::shared_ptr<IMapObject> DwellingHouseMapObject::Clone() {
    return CloneAs<IDwellingHouseMapObject>();
}

void DwellingHouseMapObject::LocalUpdateBuilding(bool addReward) {
    InitTimerForReward();
    MapBuilding::LocalUpdateBuilding(addReward);
}

void DwellingHouseMapObject::FinishBuildingLocal() {
    MapBuilding::FinishBuildingLocal();
    auto* focus = Service<DwellingHouseFocus>();
    auto* hooks = Service<engine::IFrameHooks>();
    // The building itself is already finished by the base class at this point; only the delayed
    // panel update and camera move are given up, for instance while the city is still loading.
    if (focus == nullptr || hooks == nullptr || !GameIsReady()) {
        return;
    }
    // The scheduled call is held by the shared focus object, not by the house, so it can outlive
    // the house. It therefore captures a weak pointer and the services instead of `this`, and
    // touches the house only after locking it.
    const std::weak_ptr<IMapObject> weak = weak_from_this();
    MapObjectServices* services = jServices;
    focus->Pending.Set(rx::FrameScheduler(*hooks).Schedule(0.25, [weak, services] {
        const std::shared_ptr<IMapObject> self = weak.lock();
        auto* house = dynamic_cast<DwellingHouseMapObject*>(self.get());
        // A house can be removed from the map while something still holds its pointer, so a
        // successful lock alone is not enough to move the camera to it.
        if (house == nullptr || house->IsRemovedBuilding()) {
            return;
        }
        house->UpdateUiPiece();
        if (auto* camera = services != nullptr ? services->Find<IGameCamera>() : nullptr) {
            camera->FocusOnMapObject(self, std::nullopt, false);
        }
    }));
}

void DwellingHouseMapObject::ShowRewardAttentionAfterWait(bool value) {
    auto* hooks = Service<engine::IFrameHooks>();
    // Without frame hooks no delay can be scheduled, so the change is applied at once instead of
    // being lost.
    if (hooks == nullptr) {
        m_cycle.ShowRewardAttention(value);
        return;
    }
    WaitThenShowRewardAttention(value);
}

void DwellingHouseMapObject::WaitThenShowRewardAttention(bool value) {
    auto* hooks = Service<engine::IFrameHooks>();
    if (hooks == nullptr) {
        return;
    }
    // The flag is read when the delay is scheduled, not when it fires, so at least one further
    // round follows after it is cleared. With the flag set at the start and cleared after 0.3
    // seconds, the rounds at 0.2 and 0.4 both schedule again, and the attention changes at about
    // 0.6.
    const bool waiting = m_isWaitingForPickUpAnimationEnd;
    // The wait belongs to the house: it goes (cancelled) with it.
    m_attentionWait.Set(rx::FrameScheduler(*hooks).Schedule(0.2, [this, value, waiting] {
        if (waiting) {
            WaitThenShowRewardAttention(value);
            return;
        }
        m_cycle.ShowRewardAttention(value);
    }));
}

void DwellingHouseMapObject::RemoveMapObject() {
    // Disconnected ahead of the base class's removal, so a timer that ends during or after it no
    // longer raises OnTimerEnded through this connection.
    m_timerFinished.Disconnect();
    m_cycle.Detach();
    MapBuilding::RemoveMapObject();
}

// --- Rewards of a level -----------------------------------------------------------------------

void DwellingHouseMapObject::UpgradeMapObject() {
    // The base class upgrades first because the reward step reads the level and its energy as they
    // stand at that moment.
    MapBuilding::UpgradeMapObject();
    AddRewardAfterCreatedBuilding(GetExperienceType());
}

void DwellingHouseMapObject::AddRewardAfterCreatedBuilding(ExperienceType type) {
    // Below level 1 the house earns nothing, neither the base class's reward nor energy.
    if (Level() < 1) {
        return;
    }
    MapBuilding::AddRewardAfterCreatedBuilding(type);
    // The energy of the level is the player's whether or not the house is shown; only the flying
    // icons need its view.
    GrantEnergy();
    // A house finished while the city loads (a construction that ended while the player was away)
    // flies nothing: the counters and the start camera come with the ready game. Its view is not
    // asked for then, so a grown city's houses far from the camera get none for it.
    if (!GameIsReady()) {
        return;
    }
    auto* game = Service<IGameManager>();
    const std::shared_ptr<IMapObject> self = weak_from_this().lock();
    const MapObjectView* view = game != nullptr && self != nullptr ? game->GetMapObjectView(self) : nullptr;
    if (view == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Buildings,
                       "Can not add reward. No view found for " + GetMapIDString());
        return;
    }
    FlyLevelIcons(*view);
}

bool DwellingHouseMapObject::GameIsReady() const {
    const auto* loading = Service<IGameLoadingModel>();
    // A missing loading model counts as ready, so rewards and the camera work where no loading is
    // tracked.
    return loading == nullptr || loading->LoadingState().Value() == GameLoadingState::GameReady;
}

void DwellingHouseMapObject::FlyLevelIcons(const MapObjectView& view) {
    auto* signal = Service<AddRewardItemSignal>();
    if (signal == nullptr) {
        return;
    }
    const engine::Vector3 at = view.GetTransform().Position();
    const Vector3F from(at.x, at.y, at.z);
    // The population the level adds, also when it adds none.
    int below = 0;
    // The icon shows the gain over the level below, not the full population. If this level holds
    // 12 and the lower one 8, it reads 4; if the catalogue has no lower level, the value below
    // stays 0 and it reads 12.
    if (auto* catalogue = Service<IMapObjectsData>()) {
        const auto lower = catalogue->GetByBuildingIdAndLevel(ObjectTypeID().Value(), Level() - 1);
        if (const auto* provider = dynamic_cast<const IPopulationProvider*>(lower.get())) {
            below = provider->MaxPopulation();
        }
    }
    signal->Dispatch(AddItemSettings(FlyDestinationType::Citizens, from,
                                     std::to_string(m_maxPopulation - below), false, nullptr));
    // The same threshold as in GrantEnergy, so the energy icon flies only for a level that has
    // energy to give and shows that same amount.
    if (m_energyUp < 1) {
        return;
    }
    Price energy;
    energy.PriceType = PriceType::Energy;
    energy.EnergyPrice = m_energyUp;
    const auto* icons = Service<IIconProvider>();
    signal->Dispatch(AddItemSettings(FlyDestinationType::Energy, from, std::to_string(m_energyUp), false,
                                     icons != nullptr ? icons->GetPriceView(energy) : nullptr));
}

void DwellingHouseMapObject::GrantEnergy() {
    if (m_energyUp < 1) {
        return;
    }
    auto* resources = Service<IPlayerResources>();
    // Returns before the analytics and the update signal, so neither reports energy that no wallet
    // received.
    if (resources == nullptr) {
        FD_LOG_ERROR(
            LoggingChannel::Buildings,
            std::string(kTag) + "No wallet to grant the energy of house " + GetMapIDString() + " to.");
        return;
    }
    resources->AddEnergyCurrency(
        m_energyUp, [] {}, true);
    if (auto* analytics = Service<IQueltAnalytics>()) {
        analytics->OnPlayerCurrenciesIncrease(CurencyType::Energy, m_energyUp,
                                              AwardSourcePlace::FinishBuilding);
    }
    // Dispatched after the wallet has been called, so listeners are not asked to refresh before
    // the energy is added.
    if (auto* updated = Service<SignalEnergyCurrencyUpdate>()) {
        updated->Dispatch();
    }
}

// --- Requirements and deposits ------------------------------------------------------------------

bool DwellingHouseMapObject::ContainRequirement(const IMapBuilding& building) const {
    // Matches records whatever their status, so a requirement that was already delivered still
    // counts as contained. Requires below asks for an open one.
    return std::any_of(m_requirements.begin(), m_requirements.end(), [&building](const auto& requirement) {
        return requirement->BuildingId() == building.ObjectTypeID().Value() &&
               requirement->BuildingLevel() == building.Level();
    });
}

bool DwellingHouseMapObject::Requires(const IMapObject& mapObject) const {
    // The records first: the blocked state is a look-up on the grid, and a city's consumers are
    // asked about many providers they have no open record for.
    const bool named =
        std::any_of(m_requirements.begin(), m_requirements.end(), [&mapObject](const auto& requirement) {
            // Type and level must both match exactly: a record for type 7 at level 2 is not met by
            // a building of type 7 at level 3. Status 0 means still open; AddRequiredMapObject
            // sets it to 1.
            return requirement->BuildingId() == mapObject.ObjectTypeID().Value() &&
                   requirement->BuildingLevel() == mapObject.Level() && requirement->Status() == 0;
        });
    return named && !mapObject.IsBlocked();
}

bool DwellingHouseMapObject::IsFulfilled() const {
    // Either way of filling the house is enough by itself. A total of 0 means there is no deposit
    // to pay and must not count as paid, although its remainder is 0 too.
    if (m_depositTotalAmount > 0 && m_remainingDeposit <= 0.0F) {
        return true;
    }
    // The check for an empty list is needed because std::all_of is true for an empty range.
    // Without it a house with no requirements would count as fulfilled from the start.
    return !m_requirements.empty() &&
           std::all_of(m_requirements.begin(), m_requirements.end(),
                       [](const auto& requirement) { return requirement->Status() != 0; });
}

IRequirementsProvider::ProviderGroups DwellingHouseMapObject::AvailableProviders() const {
    return requirements::AvailableProviders(Service<IDepositService>(), IsFulfilled(),
                                            [this](const IMapObject& object) { return Requires(object); });
}

void DwellingHouseMapObject::StartWhenFulfilled(bool priceHoldsBack) {
    // Runs after each accepted delivery or deposit and does nothing until the last one. Even then
    // the start is held back while the timer needs workers and, for deliveries but not for
    // deposits, while the house has a price.
    if (!IsFulfilled() || IsNeedWorkers() || (priceHoldsBack && HasPrice())) {
        return;
    }
    ShowRewardAttentionAfterWait(false);
    StartTimer();
}

void DwellingHouseMapObject::AddDeposit(IDepositProvider* provider) {
    if (provider == nullptr) {
        FD_LOG(LoggingChannel::Debug, "Can not add deposit. Invalid deposit value null");
        return;
    }
    const int amount = provider->DepositAmount();
    if (amount < 1) {
        FD_LOG(LoggingChannel::Debug, "Can not add deposit. Invalid deposit value <= 0");
        return;
    }
    // Covers both a house that is fully paid and one without a deposit, since both have a
    // remainder of 0.
    if (m_remainingDeposit <= 0.0F) {
        FD_LOG(LoggingChannel::Debug, "Can not add deposit. Remaining Deposit <= 0");
        return;
    }
    // Refused before anything changes: a provider the server cannot be told of pays nothing.
    auto* providerObject = dynamic_cast<IMapObject*>(provider);
    if (providerObject == nullptr) {
        FD_LOG(LoggingChannel::Debug, "Can not add deposit. Provider is not a Map Object");
        return;
    }
    // Both amounts are clamped so that they keep adding up to the total. With a total of 100, 90
    // paid and 25 offered, the remainder becomes 0 and the paid amount 100; the surplus of 15 is
    // not recorded.
    m_remainingDeposit = std::max(0.0F, m_remainingDeposit - static_cast<float>(amount));
    m_depositActualAmount = std::min(m_depositTotalAmount, m_depositActualAmount + amount);
    // The request goes out before StartWhenFulfilled can ask for the timer, so the deposit that
    // completes the house is sent ahead of the start that depends on it. Without the endpoint the
    // deposit still counts locally.
    if (auto* endpoints = Service<IDepositEndpoints>()) {
        endpoints->AddDeposit(MapID().Value(), providerObject->MapID().Value(), CellOf(*providerObject),
                              SectorTypeOf(*providerObject), {});
    }
    StartWhenFulfilled(false);
}

void DwellingHouseMapObject::AddRequiredMapObject(const std::shared_ptr<IMapObject>& mapObject) {
    if (mapObject == nullptr) {
        FD_LOG(LoggingChannel::Debug, "Can not add map object. Invalid object");
        return;
    }
    // Takes the first open record only, so one delivery closes one record. Two equal records for
    // type 7 at level 2 need two such buildings; the second delivery skips the closed record and
    // finds the other.
    const auto open = std::find_if(m_requirements.begin(), m_requirements.end(), [&mapObject](const auto& r) {
        return r->BuildingId() == mapObject->ObjectTypeID().Value() &&
               r->BuildingLevel() == mapObject->Level() && r->Status() == 0;
    });
    if (open == m_requirements.end()) {
        FD_LOG(LoggingChannel::Debug, "Object not part of the requirements");
        return;
    }
    (*open)->Status(1);
    // Dispatched once the record is closed, so a listener that asks the house about its
    // requirements already sees this one as delivered.
    if (auto* filled = Service<SignalOnFillRuinRequirements>()) {
        filled->Dispatch(Self());
    }
    if (auto* endpoints = Service<IDepositEndpoints>()) {
        endpoints->AddRequiredMapObject(MapID().Value(), mapObject->MapID().Value(), CellOf(*mapObject),
                                        SectorTypeOf(*mapObject),
                                        ReportUsedBuildingOnAnswer(jServices, *this, *mapObject));
    }
    StartWhenFulfilled(true);
}

// --- The upgrade timer ----------------------------------------------------------------------------

const TimersData* DwellingHouseMapObject::UpgradeTimerData() const {
    // The description of the upgrade's timer, found by type and level, not the running timer,
    // which is found by the house's map id. Null when the timer service is missing or has no such
    // entry.
    const auto* timers = Service<ITimerService>();
    return timers != nullptr ? timers->GetTimersData(TimerType::UpgradeTimer, ObjectTypeID().Value(), Level())
                             : nullptr;
}

bool DwellingHouseMapObject::IsNeedWorkers() const {
    const TimersData* data = UpgradeTimerData();
    const auto* workers = Service<IWorkersService>();
    // Missing timer data or a missing workers service counts as no need, so it does not hold back
    // the start.
    return data != nullptr && workers != nullptr && workers->IsTimerNeedWorker(data->Id);
}

// True means workers do not stand in the way: either none are needed or the wallet confirms there
// is enough for them. If they are needed and there is no wallet, the answer is false. The view
// only supplies the position passed along; without one a default vector is used.
bool DwellingHouseMapObject::IsNeedAndCanDecreaseWorkers() {
    m_isMergeCheckWorkers = true;
    const bool need = IsNeedWorkers();
    m_isMergeCheckWorkers = false;
    if (!need) {
        return true;
    }
    auto* resources = Service<IPlayerResources>();
    auto* game = Service<IGameManager>();
    const MapObjectView* view = game != nullptr ? game->GetMapObjectView(Self()) : nullptr;
    Vector3F at;
    if (view != nullptr) {
        const engine::Vector3 position = view->GetTransform().Position();
        at = Vector3F(position.x, position.y, position.z);
    }
    return resources != nullptr && resources->IsEnoughForBuyWorkers(at);
}

std::optional<Price> DwellingHouseMapObject::StartTimerPrice() const {
    // The price is the cost of the next level's building, not of the present one. At the highest
    // level, or without a catalogue, there is no price at all.
    if (auto* catalogue = Service<IMapObjectsData>();
        catalogue != nullptr && catalogue->HasNextLevel(*this)) {
        if (const auto next = catalogue->GetNextBuildingLevelData<IMapBuilding>(*this)) {
            return next->CostPrice();
        }
    }
    return std::nullopt;
}

ConsumerTimerKey DwellingHouseMapObject::TimerKey() const {
    // Names the same timer that IsConstructionInProgress, ReadyToPickUp and Unlock address by type
    // and map id. These have to change together, or the shared finish and skip operations would
    // act on another timer.
    return {TimerType::UpgradeTimer, MapID().Value()};
}

bool DwellingHouseMapObject::IsConstructionInProgress() const {
    auto* timers = Service<ITimerService>();
    const std::shared_ptr<ITimer> timer =
        timers != nullptr ? timers->GetActiveTimer(TimerType::UpgradeTimer, MapID().Value()) : nullptr;
    // Together with ReadyToPickUp this splits an active timer in two: with 5 left the house is
    // under construction, with 0 left it is ready to pick up. Without an active timer both are
    // false.
    return timer != nullptr && timer->TimeLeft() > 0;
}

bool DwellingHouseMapObject::ReadyToPickUp() const {
    auto* timers = Service<ITimerService>();
    const std::shared_ptr<ITimer> timer =
        timers != nullptr ? timers->GetActiveTimer(TimerType::UpgradeTimer, MapID().Value()) : nullptr;
    return timer != nullptr && timer->TimeLeft() <= 0;
}

void DwellingHouseMapObject::AddConsumerFinishedListener() {
    // The namespace is spelled out because the member of the same name hides the free function
    // inside the class.
    fd::AddConsumerFinishedListener(*this, Service<ITimerService>(), m_timerFinished);
}

void DwellingHouseMapObject::SkipTimer(std::function<void()> onSkipped) {
    // The result is dropped, so a caller learns of a skip only through `onSkipped`; when nothing
    // is skipped it is not told.
    SkipConsumerTimer(*this, {Service<ITimerService>(), Service<IPopupManager>(), SkipTimerHelper()},
                      std::move(onSkipped));
}

void DwellingHouseMapObject::StartTimer() {
    const TimersData* data = UpgradeTimerData();
    auto* timers = Service<ITimerService>();
    // No timer for this type and level means there is nothing to wait for, so the house goes to
    // its next level at once.
    if (data == nullptr || timers == nullptr) {
        Unlock();
        return;
    }
    const std::shared_ptr<ITimer> timer = timers->StartTimerOnServer(
        TimerType::UpgradeTimer,
        TargetData::NewRuinTargetData(ObjectTypeID().Value(), MapID().Value(), Level()));
    // The same shortcut when the service returns no timer. The return matters: Unlock may already
    // have taken this house off the map, so neither the started signal nor a listener belongs to
    // it any more.
    if (timer == nullptr) {
        Unlock();
        return;
    }
    m_onTimerStarted.Dispatch();
    // Has to follow the start, as the shared operation attaches nothing unless a timer is running.
    AddConsumerFinishedListener();
}

bool DwellingHouseMapObject::MergeIsEnabled() const {
    return !HasUnclaimedRewards() && !ReadyToPickUp() && !IsConstructionInProgress();
}

ICityMap* DwellingHouseMapObject::SectorMap() const {
    const auto* game = Service<IGameManager>();
    return game != nullptr ? game->GetMap(SectorId()) : nullptr;
}

void DwellingHouseMapObject::Unlock() {
    ShowRewardAttentionAfterWait(true);
    // This pointer also keeps the house alive to the end of the method. Taking it off the map
    // below may release the last other reference, while its map id, sector and reward cycle are
    // still used afterwards.
    const std::shared_ptr<IMapObject> self = weak_from_this().lock();
    auto* game = Service<IGameManager>();
    CityMapView* mapView = game != nullptr ? game->GetMapView(SectorId()) : nullptr;
    MapObjectView* oldView = mapView != nullptr ? mapView->GetMapObjectById(MapID()) : nullptr;
    if (oldView == nullptr || self == nullptr) {
        FD_LOG_WARNING(
            LoggingChannel::Buildings,
            "[MergeService] TryPerformMerge: Merging Cancelled - Can not find view of old map object");
        return;
    }
    const engine::Vector2Int cell = CellOf(*this);
    auto* timers = Service<ITimerService>();
    // The elapsed timer is confirmed before the catalogue is asked, so a house at its highest
    // level also gets its timer closed, though it is not replaced.
    if (timers != nullptr) {
        timers->ConfirmTimer(TimerType::UpgradeTimer, MapID().Value());
    }
    m_timerFinished.Disconnect();
    auto* catalogue = Service<IMapObjectsData>();
    if (catalogue == nullptr || !catalogue->HasNextLevel(*this)) {
        FD_LOG_WARNING(LoggingChannel::Buildings,
                       "[MergeService] TryPerformMerge: Merging Cancelled - no resulting building");
        return;
    }
    auto* generator = Service<IMapObjectsGenerator>();
    auto* buildings = Service<IBuildingService>();
    ICityMap* map = SectorMap();
    const std::shared_ptr<IMapObject> next =
        generator != nullptr ? generator->GetMapObjectModel(ObjectTypeID(), Level() + 1) : nullptr;
    // Everything the replacement needs is gathered before the old house is touched, so a failure
    // here leaves it standing on the map with its view.
    if (next == nullptr || buildings == nullptr || map == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings, std::string(kTag) + "No model of the next level of house " +
                                                    GetMapIDString() + " or no map to put it on.");
        return;
    }
    next->SectorId(SectorId());
    // Set before the new house is constructed, so a reward attention requested during construction
    // is put off, round by round, until the flag is cleared.
    if (auto* consumer = dynamic_cast<DwellingHouseMapObject*>(next.get())) {
        consumer->m_isWaitingForPickUpAnimationEnd = true;
    }
    // The old view and model both leave before the construction, because the next level takes the
    // same cell and, just below, the same map id. Otherwise two objects with one id would be on
    // the map together.
    mapView->RemoveMapObjectView(*oldView);
    map->RemoveMapObject(self);
    if (HasTimedReward()) {
        m_cycle.Reset();
    }
    next->MapID(MapID());
    next->InstanceIndex(InstanceIndex());
    MapObjectServices* services = jServices;
    const fd::Id<IBusinessSector> sector = SectorId();
    // The callback captures values and the services pointer but not `this`, since the replaced
    // house may no longer exist when it runs.
    buildings->ConstructMapObjectLocal(
        *map, next, cell, [services, cell, sector](const std::shared_ptr<IMapObject>& built) {
            if (built == nullptr || services == nullptr) {
                return;
            }
            built->IsConstructFinished(true);
            // A sector id of 0 is taken as not set, and the old house's sector is filled in before
            // the rewards and signals that may depend on it.
            if (built->SectorId().Value() == 0) {
                built->SectorId(sector);
            }
            if (auto* building = dynamic_cast<IMapBuilding*>(built.get())) {
                // Called on the new model, so the energy and the population gain are those of the
                // level just reached.
                building->AddRewardAfterCreatedBuilding(ExperienceType::Upgrade);
            }
            // From here on each signal is looked up separately, so one that is not bound is passed
            // over and the others still go out.
            if (auto* graph = services->Find<UpdateGraphStateSignal>()) {
                graph->Dispatch(cell, built, {});
            }
            if (auto* upgraded = services->Find<SignalOnDwellingUpgrade>()) {
                upgraded->Dispatch(built);
            }
            if (auto* finished = services->Find<SignalOnMapObjectBuildFinished>()) {
                finished->Dispatch(built);
            }
            if (auto* merged = services->Find<SignalMergeCompleted>()) {
                if (auto building = std::dynamic_pointer_cast<MapBuilding>(built)) {
                    merged->Dispatch(building);
                }
            }
            if (auto* happiness = services->Find<SignalOnUpdatedHappiness>()) {
                happiness->Dispatch();
            }
            if (auto* happinessData = services->Find<SignalUpdateDataHappiness>()) {
                happinessData->Dispatch();
            }
            if (auto* consumer = dynamic_cast<IBaseConsumer*>(built.get())) {
                // The signal of the new house, not of the replaced one: whoever wants to hear it
                // must have subscribed to the new model by then.
                if (signals::Signal<>* unlocked = consumer->OnUnlocked()) {
                    unlocked->Dispatch();
                }
            }
            built->OnPostInitObject();
        });
}

// --- The house as a provider ---------------------------------------------------------------------

bool DwellingHouseMapObject::HasAvailableMapObjectConsumers() const {
    const auto* deposits = Service<IDepositService>();
    // In a const method the weak pointer yields a pointer to const, while the service takes a
    // mutable one, hence the cast. A house not owned by a shared pointer gives null and counts as
    // having no consumers.
    const auto self = std::const_pointer_cast<IMapObject>(weak_from_this().lock());
    return deposits != nullptr && self != nullptr && deposits->HasAnyUnfulfilledMapObjectConsumers(self);
}

bool DwellingHouseMapObject::SendToMapObjectConsumer() {
    return DeliverToRequiringConsumer(weak_from_this().lock(), SectorMap(),
                                      {Service<IDepositService>(), Service<SignalOnMapObjectViewRemoved>(),
                                       Service<IGameManager>(), Service<IGameCamera>()});
}

// --- Timed rewards -------------------------------------------------------------------------------

void DwellingHouseMapObject::OnRewardsClaimed(const ReceivedData* received, std::function<void()> done) {
    m_cycle.OnRewardsClaimed(received, std::move(done));
}

void DwellingHouseMapObject::OnRewardClickProcessed() {
    m_cycle.OnRewardClickProcessed();
}

void DwellingHouseMapObject::OnBeforeRewardsSpawned(const ReceivingDataInfo& /*info*/,
                                                    std::function<void()> done) {
    // The house has nothing to do before its rewards spawn, so it reports completion immediately.
    // The check is needed because calling an empty std::function throws.
    if (done) {
        done();
    }
}

void DwellingHouseMapObject::TryClaimReward() {
    m_cycle.Rewards().TryClaimReward();
}

// --- Panel ---------------------------------------------------------------------------------------

void DwellingHouseMapObject::UpdateUiPiece() {
    auto* update = Service<SignalUpdateUiPieces>();
    const auto self = std::dynamic_pointer_cast<IMapBuilding>(weak_from_this().lock());
    if (update != nullptr && self != nullptr) {
        // The update is addressed by the type of the panel's view interface, so it must name the
        // interface under which the dwelling panel listens, not a concrete class.
        update->Dispatch(std::type_index(typeid(IDwellingPanelView)), self);
    }
}

void DwellingHouseMapObject::RemoveLastHighlight() {
    if (auto* highlight = Service<IHighlightController>()) {
        highlight->RemoveLastHighlight();
    }
}

}  // namespace fd
