/*
 * Runs the order slots of the city and farm desks: which slots are open, what each asks for and
 * pays, and how an order is sent, claimed or skipped. Init copies the configured slots and
 * restores them from the history, the triggers and the running timers. After that, signals and
 * timers drive the work: ValidateOrders rebuilds m_validOrders, SetOrder draws a requirement and a
 * reward, and the end of a cooldown can move a slot to its next scenario. Slots are shared objects
 * changed in place; m_busySlots, m_drawingSlots and the m_alive flag guard against overlapping and
 * late callbacks.
 */
#include "trade/orderdesk/OrderDeskService.h"

#include <algorithm>
#include <any>
#include <cstddef>
#include <string>
#include <typeindex>

#include "city/map/IContinuousLocationRetriever.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/OrderSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/player/AwardSourcePlace.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/ITradeEndpoints.h"
#include "contracts/trade/orderdesk/SlotInfo.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/IConditionTrigger.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IOrderDeskPanelViews.h"
#include "contracts/ui/panels/IOrderDeskPanels.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/SkipTimerPopupSettings.h"
#include "contracts/views/map/IOrderMapObjectIcon.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "data/tutorial/ILogickOverrides.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/random/Random.h"
#include "platform/rx/FrameScheduler.h"
#include "player/IPlayerResources.h"
#include "player/IRewardService.h"
#include "trade/OrderHandOver.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// Seconds between drawing an order and reporting it to the server; the same wait is used to retry
// a draw asked for during the start window.
constexpr double kOrderWait = 0.05;
// Seconds over which several requests for a ready check are gathered into one.
constexpr double kReadyCheckWait = 0.15;
// Upper bound for the scenario search in GetRequirements, which ends it when the slot's index does
// not come back to where it started.
constexpr int kScenarioPasses = 33;
// The completed-orders condition kind, whose switch-off takes a slot off at once.
constexpr ConditionTypes kCompleteOrderDeskOrders = static_cast<ConditionTypes>(136);

// The two states in which the player still has something to do with the order, which is why a
// restore brings its requirement back.
bool InProgress(OrderStatus status) {
    return status == OrderStatus::New || status == OrderStatus::WaitForClaim;
}

// The pool must not be empty: its last index would be -1. The clamp keeps the index inside, so for
// a pool of 3 a drawn 3 would become 2.
template <typename T>
std::shared_ptr<T> DrawFrom(const std::vector<std::shared_ptr<T>>& pool) {
    const int index = random::Random::Range(0, static_cast<int>(pool.size()));
    return pool[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(pool.size()) - 1))];
}

// Compares position by position, so the same items in another order count as different. Two nulls
// match; a null against an item does not.
bool SameItems(const std::vector<std::shared_ptr<WorthData>>& a,
               const std::vector<std::shared_ptr<WorthData>>& b) {
    if (&a == &b) {
        return true;
    }
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && (a[i] == nullptr || b[i] == nullptr || !a[i]->IsEqual(*b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// ---- OrderDesk -------------------------------------------------------------------------------

OrderDesk::OrderDesk(OrderDeskType type, std::vector<std::shared_ptr<OrderDeskSlotData>> orders,
                     const OrderSlotTimers* timers)
    : m_type(type), m_allOrders(std::move(orders)), m_timers(timers) {}

// Finds the slot by address in the list the service owns. Null means either that the slot has no
// entry or that its entry holds no timer.
std::shared_ptr<ITimer> OrderDesk::TimerOf(const OrderDeskSlotData* slot) const {
    for (const auto& [owner, timer] : *m_timers) {
        if (owner.get() == slot) {
            return timer;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<SlotInfo>> OrderDesk::AvailableOrders() const {
    std::vector<std::shared_ptr<SlotInfo>> infos;
    for (const auto& slot : m_allOrders) {
        if (slot->IsAvailable) {
            auto info = std::make_shared<SlotInfo>();
            info->Order = slot;
            info->Timer = TimerOf(slot.get());
            infos.push_back(std::move(info));
        }
    }
    return infos;
}

bool OrderDesk::HasAvailableOrders() const {
    return std::any_of(m_allOrders.begin(), m_allOrders.end(),
                       [](const auto& slot) { return slot->IsAvailable; });
}

// A slot counts once its cooldown is over: the timer has finished, or its entry was already
// emptied by RemoveTimer.
bool OrderDesk::HasClaimOrder() const {
    return std::any_of(m_allOrders.begin(), m_allOrders.end(), [this](const auto& slot) {
        if (!slot->IsAvailable || slot->CurrentStatus != OrderStatus::WaitForClaim) {
            return false;
        }
        const std::shared_ptr<ITimer> timer = TimerOf(slot.get());
        return timer == nullptr || timer->IsFinished();
    });
}

// ---- OrderDeskService: state and start-up ------------------------------------------------------

OrderDeskService::OrderDeskService() = default;

OrderDeskService::~OrderDeskService() {
    *m_alive = false;
}

void OrderDeskService::Inject(ioc::Injector& in) {
    in(jTradeEndpoints)(jIPlayerExperience)(jShowWindowSignal)(jSignalSendOrder)(jSignalSkipOrder)(jSignalOrderCompletedDispatch)(jMapObjectPlacementService)(jMapObjectsData)(jContinuousLocationRetriever)(jGameManager)(jPlayerResources)(jTimerService)(jRewardService)(jSkipTimerHelper)(jPopupManager)(jUserLevelUpSignal)(jTriggersService)(jConditionTriggeredSignal)(jSignalOrderTriggeredDispatch)(jSignalAnyOrderReadyDispatch)(jMapObjectAddedSignal)(jSignalOnMapObjectRemoved)(jSignalUpdateOrderDeskHudButtonDispatch)(jSignalOrderTimerFinishedDispatch)(jFrameHooks)(jLogickOverrides)(jWorldSpaceCanvas)(jSignalOnLongTapMapObjectView)(jSignalOnReleaseTouch);
    in.IfBound(jOrderDeskPanels);
}

void OrderDeskService::SetConfig(const std::vector<OrderDeskSlotData>& slots) {
    m_config = slots;
}

void OrderDeskService::SetPlayerOrders(const std::vector<OrderStatusData>& history) {
    m_initialState = history;
}

// Without frame hooks the action runs at once, inside the caller. Callers therefore finish their
// own changes before calling it, as CheckReadyToSend does by setting its flag first.
void OrderDeskService::After(double seconds, std::function<void()> action) {
    if (jFrameHooks == nullptr) {
        action();
        return;
    }
    std::erase_if(m_waits, [](const rx::Disposable& wait) { return wait.IsDisposed(); });
    m_waits.push_back(
        rx::Timer(*jFrameHooks, seconds).Subscribe([alive = m_alive, action = std::move(action)](rx::Unit) {
            if (*alive) {
                action();
            }
        }));
}

// The slots are built anew, but the trigger, timer and connection lists are only added to here, so
// a second Init needs a Dispose before it.
void OrderDeskService::Init() {
    *m_alive = false;
    m_alive = std::make_shared<bool>(true);
    m_allOrders.clear();
    for (const OrderDeskSlotData& config : m_config) {
        m_allOrders.push_back(std::make_shared<OrderDeskSlotData>(config));
    }
    // 1. Listeners.
    m_connections +=
        jSignalSendOrder->AddListener([this](const std::shared_ptr<OrderDeskSlotData>& slot,
                                             const std::vector<std::shared_ptr<IMapObject>>& toRemove,
                                             const std::unordered_map<Id<Product>, int>& products,
                                             const std::function<void(bool)>& callback) {
            SendOrderAsync(SlotOf(slot.get()) != nullptr ? SlotOf(slot.get()) : slot, toRemove, products,
                           callback);
        });
    m_connections += jSignalSkipOrder->AddListener([this](const std::shared_ptr<OrderDeskSlotData>& slot,
                                                          const std::shared_ptr<ItemDisplayedOrder>& item) {
        SkipOrder(SlotOf(slot.get()) != nullptr ? SlotOf(slot.get()) : slot, item);
    });
    m_connections += jUserLevelUpSignal->AddListener([this] { OnLevelUp(); });
    m_connections += jConditionTriggeredSignal->AddListener(
        [this](const std::shared_ptr<IConditionTrigger>& trigger) { OnConditionTriggered(trigger); });
    // Adding or removing a building can change how many are free to hand over, so both signals ask
    // for a new ready check.
    m_connections += jMapObjectAddedSignal->AddListener(
        // The completion is the map view's to call.
        [this](engine::Vector2Int, const std::shared_ptr<IMapObject>&, const std::function<void()>&) {
            CheckReadyToSend();
        });
    m_connections += jSignalOnMapObjectRemoved->AddListener(
        [this](const std::shared_ptr<IMapObject>&) { CheckReadyToSend(); });
    m_connections += jSignalOnLongTapMapObjectView->AddListener(
        [this](int, const engine::Vector3&, MapObjectView*) { HideOrderIconsUntilRelease(); });
    // 2. Completed counts from the history.
    RestoreTriggerData();
    // 3. Triggers, activated inside the start window so that their firing only marks the slots.
    m_checkTriggersOnStart = true;
    AddTriggers();
    // Loops over copies, because a trigger that fires while being activated can be removed from
    // the list by FireTrigger.
    for (const auto& [trigger, slot] : std::vector(m_enableTriggers)) {
        trigger->Activate();
    }
    for (const auto& [trigger, slot] : std::vector(m_disableTriggers)) {
        trigger->Activate();
    }
    m_checkTriggersOnStart = false;
    // 4.-11.
    m_initialization = true;
    // The steps build on each other: the working pools must exist before used requirements are
    // taken out, the desks before a draw looks for orders on show, and the valid slots before
    // RestoreOrders walks them. While m_initialization is set, IsValidOrder judges by the history
    // and ready checks are ignored.
    SetRequirementsCopy();
    ExcludeUsedRequirements();
    InitOrderDesks();
    ValidateOrders();
    RestoreOrders();
    InitTimersList();
    m_initialization = false;
    // 12.-16.
    RestoreTimers();
    SendCurrentState();
    // Asked for again because the check requested by ValidateOrders above was ignored during
    // initialization.
    CheckReadyToSend();
    jSignalUpdateOrderDeskHudButtonDispatch->Dispatch();
    FixInvalidOrders();
}

// Ends waiting work as well as listeners: the flag stays false until the next Init makes a new
// one, so late answers and timer handlers do nothing. The slots themselves stay, and with them the
// completed counts.
void OrderDeskService::Dispose() {
    m_connections.DisconnectAll();
    for (const auto& [trigger, slot] : m_enableTriggers) {
        trigger->Deactivate();
    }
    for (const auto& [trigger, slot] : m_disableTriggers) {
        trigger->Deactivate();
    }
    m_enableTriggers.clear();
    m_disableTriggers.clear();
    m_firedTriggers.clear();
    m_waits.clear();
    *m_alive = false;
    m_busySlots.clear();
    m_drawingSlots.clear();
    m_timers.clear();
    m_validOrders.clear();
    m_ordersDesks.clear();
}

// Returns a pointer into m_initialState, which SetPlayerOrders makes invalid, or null for a slot
// without history. With entries for slots 4, 9 and 4 it gives the third for slot 4.
const OrderStatusData* OrderDeskService::LatestEntry(int slotId) const {
    // One rule everywhere: the last entry of the slot in the answer's order.
    const OrderStatusData* latest = nullptr;
    for (const OrderStatusData& entry : m_initialState) {
        if (entry.Id == slotId) {
            latest = &entry;
        }
    }
    return latest;
}

// Runs before the triggers are made, so that GetAmountCompletedOrders already gives the restored
// totals when conditions are first judged.
void OrderDeskService::RestoreTriggerData() {
    for (const auto& slot : m_allOrders) {
        if (const OrderStatusData* entry = LatestEntry(slot->Id)) {
            slot->CompletedOrders = entry->TotalCount;
        }
    }
}

// Each trigger is kept twice: in the service's list, which finds the slot for a fired trigger, and
// in the slot's own list, which AllMet checks as a whole. A slot without HasConditionsOn is
// skipped together with its ConditionsOff. A condition for which no trigger is made is in neither
// list.
void OrderDeskService::AddTriggers() {
    for (const auto& slot : m_allOrders) {
        if (!slot->HasConditionsOn) {
            continue;
        }
        for (ConditionData& record : slot->ConditionsOn) {
            if (auto trigger =
                    jTriggersService->CreateConditionTrigger(record, ConditionSource::UnlockOrder)) {
                m_enableTriggers.emplace_back(trigger, slot);
                slot->Triggers.push_back(trigger);
            }
        }
        for (ConditionData& record : slot->ConditionsOff) {
            if (auto trigger =
                    jTriggersService->CreateConditionTrigger(record, ConditionSource::UnlockOrder)) {
                m_disableTriggers.emplace_back(trigger, slot);
                slot->TriggersOff.push_back(trigger);
            }
        }
    }
}

// RequirementsCopy is the working pool that draws use up; Requirements stays complete for refills
// and for looking up old orders.
void OrderDeskService::SetRequirementsCopy() {
    for (const auto& slot : m_allOrders) {
        slot->RequirementsCopy = slot->Requirements;
    }
}

void OrderDeskService::MakeRequirementsCopy(OrderDeskSlotData& slot, int scenarioId) {
    const auto full = slot.Requirements.find(scenarioId);
    slot.RequirementsCopy[scenarioId] =
        full != slot.Requirements.end() ? full->second : std::vector<std::shared_ptr<OrderRequirement>>{};
}

// Matches the Index field and not the place in the vector; null when no scenario carries that
// index.
const OrderScenario* OrderDeskService::ScenarioOf(const OrderDeskSlotData& slot, int index) const {
    for (const OrderScenario& scenario : slot.Scenarios) {
        if (scenario.Index == index) {
            return &scenario;
        }
    }
    return nullptr;
}

// Replays the finished orders of the history, so a restart does not offer the same requirement
// again too early. Orders still in progress are left in the pool, because RestoreOrders takes
// theirs out when it sets them.
void OrderDeskService::ExcludeUsedRequirements() {
    for (const auto& slot : m_allOrders) {
        for (const OrderStatusData& entry : m_initialState) {
            if (entry.Id != slot->Id || InProgress(entry.Status)) {
                continue;
            }
            const OrderScenario* scenario = ScenarioOf(*slot, entry.Index);
            if (scenario == nullptr) {
                continue;
            }
            const auto pool = slot->RequirementsCopy.find(scenario->ScenarioID);
            if (pool == slot->RequirementsCopy.end()) {
                continue;
            }
            std::erase_if(pool->second, [&entry](const auto& requirement) {
                return requirement != nullptr && requirement->Id == entry.RequirementId;
            });
            // Refilling inside the loop follows the order of the history. With requirements 1, 2
            // and 3, the finished entries 1, 2, 3 empty the pool and refill it; a fourth entry for
            // 2 then leaves 1 and 3.
            if (pool->second.empty()) {
                MakeRequirementsCopy(*slot, scenario->ScenarioID);
            }
        }
    }
}

// Desks share the slots and point at m_timers, so they see later timer changes without being told.
// Slots of another type belong to no desk.
void OrderDeskService::InitOrderDesks() {
    m_ordersDesks.clear();
    for (const OrderDeskType type : {OrderDeskType::City, OrderDeskType::Farm}) {
        std::vector<std::shared_ptr<OrderDeskSlotData>> slots;
        for (const auto& slot : m_allOrders) {
            if (slot->OrderType == type) {
                slots.push_back(slot);
            }
        }
        m_ordersDesks[type] = std::make_unique<OrderDesk>(type, std::move(slots), &m_timers);
    }
}

// Slots without history get a first order drawn. Completed and skipped ones only get their index,
// status and count back: their next order comes from CheckActiveTimer, the timer's end or
// FixInvalidOrders.
void OrderDeskService::RestoreOrders() {
    for (const auto& slot : std::vector(m_validOrders)) {
        const OrderStatusData* entry = LatestEntry(slot->Id);
        if (entry != nullptr) {
            slot->CurrentIndex = entry->Index;
            slot->CurrentStatus = entry->Status;
            slot->CompletedOrders = entry->TotalCount;
            if (entry->Status == OrderStatus::Completed || entry->Status == OrderStatus::Skipped) {
                continue;
            }
        }
        if (SetRequirement(*slot, entry)) {
            SetReward(*slot, entry);
        }
    }
}

// Reports the orders of slots that have no history entry; restored slots are left out. Nothing is
// sent when there are none.
void OrderDeskService::SendCurrentState() {
    ItemDisplayedOrders displayed;
    for (const auto& slot : m_validOrders) {
        if (LatestEntry(slot->Id) != nullptr) {
            continue;
        }
        displayed.OrderLoadModel.push_back(
            {slot->Id, slot->CurrentIndex, slot->RequirementId, slot->RewardId, 0});
    }
    if (!displayed.OrderLoadModel.empty()) {
        jTradeEndpoints->SendOrder(0, {}, displayed, {}, {});
    }
}

void OrderDeskService::SendCurrentState(const OrderDeskSlotData& slot) {
    ItemDisplayedOrders displayed;
    displayed.OrderLoadModel.push_back({slot.Id, slot.CurrentIndex, slot.RequirementId, slot.RewardId, 0});
    jTradeEndpoints->SendOrder(0, {}, displayed, {}, {});
}

// Covers a slot whose last order was claimed but whose next one is not in the history. With a
// Before cooldown no timer is left to move the slot on after the claim, so the index is moved and
// an order drawn here.
void OrderDeskService::FixInvalidOrders() {
    for (const auto& slot : std::vector(m_validOrders)) {
        if (slot->CurrentStatus == OrderStatus::Completed && slot->CooldownType == OrderTimerType::Before &&
            !slot->HasCurrentRequirements) {
            IncreaseOrderIndex(*slot);
            SetOrder(slot);
            FD_LOG_WARNING(LoggingChannel::All,
                           "Something went wrong during initializing order, order id : " +
                               std::to_string(slot->Id) + "! Applied auto fix, increased order index");
        }
    }
}

// ---- Validity and orders ------------------------------------------------------------------------

bool OrderDeskService::IsValidOrder(OrderDeskSlotData& slot) {
    // Both ends count: with LevelFrom 5 and LevelTo 10, levels 5 and 10 fit and 11 does not.
    const int level = jIPlayerExperience->CurrentLevel();
    const bool levelFits = slot.LevelFrom <= level && level <= slot.LevelTo;
    if (slot.ConditionsOn.empty()) {
        slot.IsTriggeredOn = true;
    }
    bool inProgress = false;
    // RestoreOrders has not run yet at this point of the start, so the status comes from the
    // history instead of the slot.
    if (m_initialization) {
        const OrderStatusData* entry = LatestEntry(slot.Id);
        inProgress = entry != nullptr && InProgress(entry->Status);
    } else {
        inProgress = InProgress(slot.CurrentStatus);
    }
    const bool triggered = slot.IsTriggeredOn && !slot.IsTriggeredOff;
    // An order in progress outlives the level range and the triggers that opened it: the slot
    // stays until the order is finished, and this flag then takes it off.
    slot.DisableAfterInteract = inProgress && (!triggered || !levelFits);
    // Relies on ValidateOrders filling m_validOrders one slot at a time: of two slots wanting one
    // position, the earlier in m_allOrders gets it.
    const bool positionTaken =
        std::any_of(m_validOrders.begin(), m_validOrders.end(), [&slot](const auto& other) {
            return other->Position == slot.Position && other->OrderType == slot.OrderType;
        });
    // A reward not yet claimed keeps its slot valid even if the position is taken.
    if (slot.CurrentStatus == OrderStatus::WaitForClaim) {
        return true;
    }
    return (inProgress || (levelFits && triggered)) && !positionTaken;
}

void OrderDeskService::ValidateOrders() {
    m_validOrders.clear();
    for (const auto& slot : m_allOrders) {
        const bool valid = IsValidOrder(*slot);
        slot->IsAvailable = valid;
        // An immediate switch-off even ends a New order, but not a waiting claim. Skipping the
        // push also leaves the position free for a later slot.
        if (slot->DisableImmediately && slot->CurrentStatus != OrderStatus::WaitForClaim) {
            slot->IsAvailable = false;
            continue;
        }
        if (valid) {
            m_validOrders.push_back(slot);
        }
    }
    CheckReadyToSend();
}

// Indexes count from 1. With 3 scenarios, 1 goes to 2, 2 to 3 and 3 back to 1; a starting 0 goes
// to 1.
void OrderDeskService::IncreaseOrderIndex(OrderDeskSlotData& slot) {
    const int old = slot.CurrentIndex;
    slot.CurrentIndex = old + 1;
    if (old == static_cast<int>(slot.Scenarios.size())) {
        slot.CurrentIndex = 1;
    }
}

void OrderDeskService::SetOrder(const Slot& slot) {
    // One draw per slot at a time: a request while one runs joins it.
    if (!m_drawingSlots.insert(slot.get()).second) {
        return;
    }
    if (m_checkTriggersOnStart) {
        // The mark is taken back before the wait, or the repeated call would find the slot already
        // drawing and return.
        m_drawingSlots.erase(slot.get());
        After(kOrderWait, [this, slot] { SetOrder(slot); });
        return;
    }
    DrawOrder(slot);
}

// The order is set on the slot right away, while the report waits. Until the wait ends the slot
// stays marked, so further requests in that time do not draw again.
void OrderDeskService::DrawOrder(const Slot& slot) {
    if (slot->IsTriggeredOff) {
        m_drawingSlots.erase(slot.get());
        return;
    }
    const bool drawn = SetRequirement(*slot, nullptr);
    if (drawn) {
        SetReward(*slot, nullptr);
    }
    After(kOrderWait, [this, slot, drawn] {
        m_drawingSlots.erase(slot.get());
        // The slot may have been switched off during the wait; then, as after a failed draw,
        // nothing is reported.
        if (drawn && !slot->DisableImmediately) {
            SendCurrentState(*slot);
        }
    });
}

// Leaves out requirements that another open slot of the same desk already shows. The comparison is
// by items and not by id, so two requirements asking for the same things count as one. The slot's
// own order is ignored through orderId.
std::vector<std::shared_ptr<OrderRequirement>> OrderDeskService::ExcludeDisplayedRequirements(
    const std::vector<std::shared_ptr<OrderRequirement>>& pool, OrderDeskType deskType, int orderId) const {
    std::vector<std::shared_ptr<OrderRequirement>> filtered;
    const auto desk = m_ordersDesks.find(deskType);
    const std::vector<std::shared_ptr<SlotInfo>> shown = desk != m_ordersDesks.end()
                                                             ? desk->second->AvailableOrders()
                                                             : std::vector<std::shared_ptr<SlotInfo>>{};
    for (const auto& requirement : pool) {
        const bool onShow = std::any_of(shown.begin(), shown.end(), [&](const auto& info) {
            return info->Order->Id != orderId && info->Order->HasCurrentRequirements &&
                   SameItems(requirement->Requirement, info->Order->CurrentRequirements);
        });
        if (!onShow) {
            filtered.push_back(requirement);
        }
    }
    return filtered;
}

// Changes CurrentIndex as it searches. When a pool is found, the slot stands on the scenario it
// belongs to, and SetRequirement relies on that.
std::vector<std::shared_ptr<OrderRequirement>> OrderDeskService::GetRequirements(OrderDeskSlotData& slot) {
    const int start = slot.CurrentIndex;
    std::vector<std::shared_ptr<OrderRequirement>> filtered;
    for (int pass = 0; pass < kScenarioPasses; ++pass) {
        std::vector<std::shared_ptr<OrderRequirement>> pool;
        if (const OrderScenario* scenario = ScenarioOf(slot, slot.CurrentIndex)) {
            const auto found = slot.RequirementsCopy.find(scenario->ScenarioID);
            if (found != slot.RequirementsCopy.end()) {
                pool = found->second;
            }
        }
        filtered = ExcludeDisplayedRequirements(pool, slot.OrderType, slot.Id);
        if (!filtered.empty()) {
            return filtered;
        }
        // A full round found nothing new, so a repeat is allowed. Starting at 2 of 3 scenarios,
        // the passes look at 2, 3, 1 and 2 again, and the fourth returns the unfiltered pool. From
        // a start of 0 the index only circles through 1, 2 and 3, and the pass limit ends a
        // fruitless search with an empty list.
        if (pass > 0 && slot.CurrentIndex == start) {
            return pool;
        }
        IncreaseOrderIndex(slot);
    }
    return filtered;
}

// Works in two ways. With a history entry it restores that exact requirement; without one it draws
// from GetRequirements and makes the order New. When nothing fits it returns false and leaves the
// current requirement unchanged.
bool OrderDeskService::SetRequirement(OrderDeskSlotData& slot, const OrderStatusData* entry) {
    int key = 0;
    int wanted = 0;
    std::vector<std::shared_ptr<OrderRequirement>> pool;
    const OrderScenario* scenario = nullptr;
    if (entry != nullptr) {
        scenario = ScenarioOf(slot, entry->Index);
    } else {
        pool = GetRequirements(slot);
        scenario = ScenarioOf(slot, slot.CurrentIndex);
    }
    key = scenario != nullptr ? scenario->ScenarioID : 0;
    const auto copy = slot.RequirementsCopy.find(key);
    if (scenario == nullptr || copy == slot.RequirementsCopy.end()) {
        FD_LOG_ERROR(LoggingChannel::Core,
                     "OrderDesk. Slot ID: " + std::to_string(slot.Id) +
                         ", Order Scenario Index: " + std::to_string(slot.CurrentIndex) +
                         ". Can not find scenario '" + std::to_string(key) + "'");
        return false;
    }
    if (entry != nullptr) {
        pool = copy->second;
        wanted = entry->RequirementId;
        if (entry->Status == OrderStatus::WaitForClaim) {
            slot.CurrentStatus = OrderStatus::WaitForClaim;
        }
    } else {
        if (pool.empty()) {
            // Nothing to draw from: the slot gets no new order.
            FD_LOG_ERROR(LoggingChannel::Core, "OrderDesk. Slot ID: " + std::to_string(slot.Id) +
                                                   ". No requirement to draw, the slot gets no new order");
            return false;
        }
        const std::shared_ptr<OrderRequirement> drawn = DrawFrom(pool);
        if (drawn == nullptr || drawn->PossibleRewards.empty()) {
            // A requirement that pays nothing: the slot gets no new order.
            FD_LOG_ERROR(LoggingChannel::Core, "OrderDesk. Slot ID: " + std::to_string(slot.Id) +
                                                   ". Requirement " +
                                                   std::to_string(drawn != nullptr ? drawn->Id : 0) +
                                                   " has no reward to draw, the slot gets no new order");
            return false;
        }
        wanted = drawn->Id;
        slot.CurrentStatus = OrderStatus::New;
    }
    std::shared_ptr<OrderRequirement> requirement;
    for (const auto& candidate : pool) {
        if (candidate != nullptr && candidate->Id == wanted) {
            requirement = candidate;
            break;
        }
    }
    // On a restore the requirement may be missing from the working pool, because an earlier
    // finished entry with the same id had it removed by ExcludeUsedRequirements. The full list is
    // tried then.
    if (requirement == nullptr && entry != nullptr) {
        const auto full = slot.Requirements.find(key);
        if (full != slot.Requirements.end()) {
            for (const auto& candidate : full->second) {
                if (candidate != nullptr && candidate->Id == wanted) {
                    requirement = candidate;
                    break;
                }
            }
        }
    }
    if (requirement == nullptr) {
        engine::Log::Error("Unable to set requirement. Slot id:" + std::to_string(slot.Id) +
                           ", Requirement id : " + std::to_string(wanted) + " ");
        return false;
    }
    slot.CurrentRequirements = requirement->Requirement;
    slot.HasCurrentRequirements = true;
    slot.CurrentOrderRequirement = requirement;
    slot.CurrentScenario = key;
    slot.RequirementId = requirement->Id;
    // Takes the requirement out so that the next draws bring others. When the last one goes, the
    // pool is refilled at once, so after using up 1, 2 and 3 the next draw can give any of them
    // again.
    std::erase(slot.RequirementsCopy[key], requirement);
    if (slot.RequirementsCopy[key].empty()) {
        MakeRequirementsCopy(slot, key);
    }
    return true;
}

// With a history entry the recorded reward is looked up; without one a reward is drawn from the
// current requirement. An id that is not found is logged and leaves the slot's rewards as they
// were.
void OrderDeskService::SetReward(OrderDeskSlotData& slot, const OrderStatusData* entry) {
    if (slot.CurrentOrderRequirement == nullptr) {
        engine::Log::Error("Unable to set reward. Slot id:" + std::to_string(slot.Id) + " ");
        return;
    }
    const auto& rewards = slot.CurrentOrderRequirement->PossibleRewards;
    int wanted = 0;
    if (entry != nullptr) {
        wanted = entry->RewardId;
    } else {
        if (rewards.empty()) {
            FD_LOG_ERROR(LoggingChannel::Core, "OrderDesk. Slot ID: " + std::to_string(slot.Id) +
                                                   ". No reward to draw for requirement " +
                                                   std::to_string(slot.RequirementId));
            // Cleared, so that rewards of an earlier order are not paid for this one.
            slot.CurrentRewards.clear();
            slot.RewardId = 0;
            return;
        }
        wanted = DrawFrom(rewards)->Id;
    }
    for (const auto& reward : rewards) {
        if (reward != nullptr && reward->Id == wanted) {
            // Copies the list but shares the records in it, so the sector written below is also
            // seen through the requirement's own reward list.
            slot.CurrentRewards = reward->Rewards;
            slot.RewardId = reward->Id;
            for (const auto& item : slot.CurrentRewards) {
                if (item != nullptr && item->Type == WorthType::Building) {
                    item->Sector = slot.Sector;
                }
            }
            return;
        }
    }
    engine::Log::Error("Unable to set reward. Slot id:" + std::to_string(slot.Id) +
                       ", Reward id : " + std::to_string(wanted) + " ");
}

bool OrderDeskService::AllMet(const std::vector<std::shared_ptr<IConditionTrigger>>& triggers) const {
    // A trigger counts as met once it has fired in its activation, or while its condition holds
    // (kinds that cannot judge the present answer false).
    return std::all_of(triggers.begin(), triggers.end(), [this](const auto& trigger) {
        return m_firedTriggers.contains(trigger.get()) || trigger->IsCompleted();
    });
}

// Returns the slot only when its triggers in this direction are all met. With two triggers that
// count by firing, the first is noted in m_firedTriggers and gives null; the second gives the
// slot, and both are switched off and dropped from the list.
OrderDeskService::Slot OrderDeskService::FireTrigger(const std::shared_ptr<IConditionTrigger>& trigger,
                                                     TriggerList& list, bool disabling) {
    const auto entry = std::find_if(list.begin(), list.end(),
                                    [&trigger](const auto& listed) { return listed.first == trigger; });
    if (entry == list.end()) {
        return nullptr;
    }
    // Copied out, because the erase below invalidates `entry`.
    const Slot slot = entry->second;
    m_firedTriggers.insert(trigger.get());
    const auto& own = disabling ? slot->TriggersOff : slot->Triggers;
    if (!AllMet(own)) {
        return nullptr;
    }
    // All of the slot's triggers of this list are met: they are done with.
    for (const auto& met : own) {
        met->Deactivate();
        // The set holds bare addresses, so a trigger that is done with must not stay in it.
        m_firedTriggers.erase(met.get());
        std::erase_if(list, [&met](const auto& listed) { return listed.first == met; });
    }
    return slot;
}

void OrderDeskService::OnConditionTriggered(const std::shared_ptr<IConditionTrigger>& trigger) {
    if (trigger == nullptr || trigger->ConditionData().ConditionSource != ConditionSource::UnlockOrder) {
        return;
    }
    // Has to be decided before FireTrigger, which can remove the trigger from the list searched
    // here. A trigger found in neither list takes the second path and yields null.
    const bool enabling = std::any_of(m_enableTriggers.begin(), m_enableTriggers.end(),
                                      [&trigger](const auto& entry) { return entry.first == trigger; });
    const Slot slot = enabling ? FireTrigger(trigger, m_enableTriggers, false)
                               : FireTrigger(trigger, m_disableTriggers, true);
    if (slot == nullptr) {
        return;
    }
    if (enabling) {
        slot->IsTriggeredOn = true;
    } else {
        // IsValidOrder wants the first flag set and the second clear, so a switched-off slot is
        // not opened for new orders even if its switch-on triggers fire later.
        slot->IsTriggeredOn = false;
        slot->IsTriggeredOff = true;
        if (trigger->ConditionData().ConditionType == kCompleteOrderDeskOrders) {
            slot->DisableImmediately = true;
        }
    }
    // At start the flags are enough, since Init validates the slots and sets their orders
    // afterwards.
    if (m_initialization || m_checkTriggersOnStart) {
        return;
    }
    ValidateOrders();
    if (enabling) {
        SetOrdersOfSlotsWithout(true);
    }
    jSignalOrderTriggeredDispatch->Dispatch();
}

// Gives an order to open slots that have none yet, such as one that just became valid. With
// skipCompleted, completed slots are left to the end of their cooldown.
void OrderDeskService::SetOrdersOfSlotsWithout(bool skipCompleted) {
    for (const auto& slot : std::vector(m_validOrders)) {
        if (!slot->HasCurrentRequirements &&
            (!skipCompleted || slot->CurrentStatus != OrderStatus::Completed)) {
            SetOrder(slot);
        }
    }
}

void OrderDeskService::OnLevelUp() {
    ValidateOrders();
    SetOrdersOfSlotsWithout(false);
}

// ---- Queries --------------------------------------------------------------------------------------

IOrderDesk* OrderDeskService::GetOrderDeskByType(OrderDeskType type) {
    const auto desk = m_ordersDesks.find(type);
    return desk != m_ordersDesks.end() ? desk->second.get() : nullptr;
}

void OrderDeskService::OpenOrdersPanel(OrderDeskType type) {
    if (type == OrderDeskType::Farm) {
        jShowWindowSignal->Dispatch(std::type_index(typeid(IOrderDeskFarmPanelView)), std::any());
    } else if (type == OrderDeskType::City) {
        jShowWindowSignal->Dispatch(std::type_index(typeid(IOrderDeskCityPanelView)), std::any());
    }
}

// Answers from the flags of the last ready check, so a change on the map shows up after the next
// check and not at once.
bool OrderDeskService::HasAvailableOrder(OrderDeskType type) const {
    if (type == OrderDeskType::Farm) {
        return m_hasReadyToSendOrderFarm;
    }
    if (type == OrderDeskType::City) {
        return m_hasReadyToSendOrderCity;
    }
    return false;
}

// An id above 0 asks for one slot, and an unknown one gives 0. Zero or less asks for the sum:
// slots with 3 and 4 completed orders give 7.
int OrderDeskService::GetAmountCompletedOrders(int orderId) const {
    if (orderId > 0) {
        for (const auto& slot : m_allOrders) {
            if (slot->Id == orderId) {
                return slot->CompletedOrders;
            }
        }
        return 0;
    }
    int sum = 0;
    for (const auto& slot : m_allOrders) {
        sum += slot->CompletedOrders;
    }
    return sum;
}

OrderDeskPanelViewBase* OrderDeskService::GetOrderDeskView(int orderId) {
    if (jOrderDeskPanels == nullptr) {
        return nullptr;
    }
    for (const auto& slot : m_allOrders) {
        if (slot->Id == orderId) {
            return jOrderDeskPanels->ShownPanel(slot->OrderType);
        }
    }
    return nullptr;
}

// Turns an address into the service's own shared pointer; null when the slot is not in this list,
// for example one kept from before another Init.
OrderDeskService::Slot OrderDeskService::SlotOf(const OrderDeskSlotData* slot) const {
    for (const auto& own : m_allOrders) {
        if (own.get() == slot) {
            return own;
        }
    }
    return nullptr;
}

// ---- Ready check, sending and claiming ------------------------------------------------------------

bool OrderDeskService::ReadyToSend(const OrderDeskSlotData& slot) const {
    // One kind with too few buildings makes the order not ready: asked for 2 and counting 1 gives
    // false. An empty list counts as ready, which is why callers also check
    // CurrentOrderRequirement.
    for (const auto& item : slot.CurrentRequirements) {
        if (item == nullptr) {
            continue;
        }
        const int count = CountFreeOrderBuildings(*jGameManager, item->Id, item->Level);
        if (count < item->Amount) {
            return false;
        }
    }
    return true;
}

// A burst of map changes leads to one check: requests made while one waits are dropped, and the
// waiting one reads the state as it is then.
void OrderDeskService::CheckReadyToSend() {
    if (m_initialization || m_checkingIsReady) {
        return;
    }
    m_checkingIsReady = true;
    After(kReadyCheckWait, [this] {
        m_checkingIsReady = false;
        m_hasReadyToSendOrderCity = false;
        m_hasReadyToSendOrderFarm = false;
        for (const auto& slot : m_validOrders) {
            // Any type but City gets the Farm flag here, and the test below then drops slots that
            // belong to neither desk.
            bool& flag = slot->OrderType == OrderDeskType::City ? m_hasReadyToSendOrderCity
                                                                : m_hasReadyToSendOrderFarm;
            if (slot->OrderType != OrderDeskType::City && slot->OrderType != OrderDeskType::Farm) {
                continue;
            }
            if (flag || slot->CurrentOrderRequirement == nullptr) {
                continue;
            }
            if (ReadyToSend(*slot) && !slot->TimerIsActive) {
                flag = true;
            }
        }
        jSignalAnyOrderReadyDispatch->Dispatch();
        GetListOfRequiredMapObjects();
    });
}

// Rebuilds the map icons over buildings that open orders ask for. Icons are borrowed from the
// canvas and given back first. m_icons and m_iconTargets run in parallel, so they must be changed
// together.
void OrderDeskService::GetListOfRequiredMapObjects() {
    for (IOrderMapObjectIcon* icon : m_icons) {
        jWorldSpaceCanvas->PushOrderIcon(icon);
    }
    m_icons.clear();
    m_iconTargets.clear();
    // Each asked type with the levels asked for it, both in the order first met.
    std::vector<std::pair<int, std::vector<int>>> wanted;
    for (const auto& slot : m_validOrders) {
        if (slot->CurrentStatus != OrderStatus::New) {
            continue;
        }
        for (const auto& item : slot->CurrentRequirements) {
            if (item == nullptr) {
                continue;
            }
            auto entry = std::find_if(wanted.begin(), wanted.end(),
                                      [&item](const auto& asked) { return asked.first == item->Id; });
            if (entry == wanted.end()) {
                wanted.emplace_back(item->Id, std::vector<int>{});
                entry = std::prev(wanted.end());
            }
            // Asked for 7 at level 1, 9 at level 2, 7 at level 3 and 7 at level 1 again, the list
            // becomes 7 with levels 1 and 3, then 9 with level 2. Each pair is therefore spawned
            // once.
            if (std::find(entry->second.begin(), entry->second.end(), item->Level) == entry->second.end()) {
                entry->second.push_back(item->Level);
            }
        }
    }
    m_iconWanted.clear();
    for (const auto& [typeId, levels] : wanted) {
        for (const int level : levels) {
            m_iconWanted.emplace_back(typeId, level);
            SpawnOrderIcon(typeId, level);
        }
    }
    // Objects far from the camera have no view yet: theirs get an icon when the camera reaches them.
    m_lateViews.DisconnectAll();
    if (m_iconWanted.empty()) {
        return;
    }
    for (const auto& [sector, mapView] : jGameManager->CityMapViews()) {
        if (mapView != nullptr) {
            m_lateViews += mapView->OnViewMadeLate().AddListener([this](MapObjectView* view) {
                if (view != nullptr) {
                    SpawnOrderIconOver(*view);
                }
            });
            m_lateViews += mapView->OnViewReturned().AddListener(
                [this](MapObjectView* view) { ReleaseOrderIconsOver(view); });
        }
    }
}

// The level has to match exactly; a higher one gets no icon. Objects being claimed or blocked are
// skipped, and one without a shown view is left to OnViewMadeLate.
void OrderDeskService::SpawnOrderIcon(int typeId, int level) {
    for (const std::shared_ptr<IMapObject>& object : jGameManager->GetMapObjectsById(typeId)) {
        if (object == nullptr || object->Level() != level || object->IsClaiming() || object->IsBlocked()) {
            continue;
        }
        if (MapObjectView* view = jGameManager->GetShownMapObjectView(object)) {
            PlaceOrderIcon(*object, *view);
        }
    }
}

void OrderDeskService::SpawnOrderIconOver(MapObjectView& view) {
    const std::shared_ptr<IMapObject> object = view.MapObjectModel();
    if (object == nullptr || object->IsClaiming() || object->IsBlocked()) {
        return;
    }
    const std::pair<int, int> kind{object->ObjectTypeID().Value(), object->Level()};
    if (std::find(m_iconWanted.begin(), m_iconWanted.end(), kind) != m_iconWanted.end()) {
        PlaceOrderIcon(*object, view);
    }
}

void OrderDeskService::PlaceOrderIcon(const IMapObject& object, MapObjectView& view) {
    IOrderMapObjectIcon* icon = jWorldSpaceCanvas->PopOrderIcon();
    if (icon == nullptr) {
        return;
    }
    const bool onTheFarm = object.SectorId().Value() == static_cast<int>(BusinessSectorsTypes::Farm);
    icon->SetPivot(onTheFarm ? OrderIconPivot::Bottom : OrderIconPivot::Center);
    icon->SetTarget(&view);
    // Icons are hidden while a touch holds them back (HideOrderIconsUntilRelease).
    if (m_iconsRelease.IsConnected()) {
        icon->Hide();
    }
    m_icons.push_back(icon);
    m_iconTargets.push_back(&view);
}

// Gives back the icons of a view that is returned, so none keeps pointing at it. Going from the
// end to the front lets the erase happen inside the loop without skipping an entry.
void OrderDeskService::ReleaseOrderIconsOver(const MapObjectView* view) {
    for (std::size_t i = m_icons.size(); i-- > 0;) {
        if (m_iconTargets[i] != view) {
            continue;
        }
        jWorldSpaceCanvas->PushOrderIcon(m_icons[i]);
        m_icons.erase(m_icons.begin() + static_cast<std::ptrdiff_t>(i));
        m_iconTargets.erase(m_iconTargets.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// The connection doubles as the sign that icons are held back: PlaceOrderIcon tests it for icons
// made during the touch. On release those are shown with the rest, and the handler removes itself.
void OrderDeskService::HideOrderIconsUntilRelease() {
    for (IOrderMapObjectIcon* icon : m_icons) {
        icon->Hide();
    }
    m_iconsRelease = jSignalOnReleaseTouch->AddListener([this] {
        for (IOrderMapObjectIcon* icon : m_icons) {
            icon->Show();
        }
        m_iconsRelease.Disconnect();
    });
}

// Reading the override also removes it, so callers ask once, after their refusals, and hand the
// result on to the room search.
std::optional<engine::Vector2Int> OrderDeskService::OverriddenRewardCell(const OrderDeskSlotData& slot,
                                                                         const char* what) {
    engine::Vector2Int cell{};
    if (jLogickOverrides != nullptr &&
        jLogickOverrides->GetOverrideOrderRewardLocationAndRemoveIt(slot.Id, cell)) {
        FD_LOG_WARNING(LoggingChannel::Tutorial,
                       std::string("Will override ") + what + " " + std::to_string(slot.Id) +
                           " rewards position by tutorial: (" + std::to_string(cell.x) + ", " +
                           std::to_string(cell.y) + ")");
        return cell;
    }
    return std::nullopt;
}

// Splits a building reward of amount 3 into three clones of amount 1, because positions are looked
// up per record. Other rewards go through as the shared records. Amount 0 or less yields no
// building.
std::vector<std::shared_ptr<WorthData>> OrderDeskService::MakeUniqueBuildingsKeepRest(
    const OrderDeskSlotData& slot) const {
    std::vector<std::shared_ptr<WorthData>> rewards;
    for (const auto& item : slot.CurrentRewards) {
        if (item == nullptr || item->IgnoreReward) {
            continue;
        }
        if (item->Type != WorthType::Building) {
            rewards.push_back(item);
            continue;
        }
        for (int copy = 0; copy < item->Amount; ++copy) {
            std::shared_ptr<WorthData> one = item->Clone();
            one->Amount = 1;
            // Reward buildings land in the slot's own sector.
            one->Sector = slot.Sector;
            rewards.push_back(std::move(one));
        }
    }
    return rewards;
}

void OrderDeskService::RewardsCanBeClaimed(const OrderDeskSlotData& slot,
                                           std::vector<std::shared_ptr<WorthData>> rewards,
                                           int countObjectsToRemove, std::optional<engine::Vector2Int> start,
                                           std::function<void(bool, Positions)> done) {
    SearchRewardRoom({*jMapObjectsData, *jMapObjectPlacementService, *jContinuousLocationRetriever},
                     "OrderDesk", slot.Sector, rewards, countObjectsToRemove, start, m_alive,
                     std::move(done));
}

// Grants the rewards and calls `done` once, after the building rewards have reported back. The
// state is shared because the spawn callbacks can outlive this call.
void OrderDeskService::AddRewardsForCompletedOrder(
    const std::vector<std::shared_ptr<WorthData>>& rewards, const Positions& positions,
    std::function<void(std::vector<std::pair<std::shared_ptr<IMapObject>, UsedReward>>)> done) {
    struct Grant {
        std::vector<std::pair<std::shared_ptr<IMapObject>, UsedReward>> placed;
        int toWait = 0;
        bool finished = false;
    };
    auto grant = std::make_shared<Grant>();
    std::vector<WorthData> items;
    IRewardService::StartPositions starts;
    for (const auto& item : rewards) {
        if (item->IgnoreReward) {
            continue;
        }
        if (item->Type == WorthType::Building) {
            ++grant->toWait;
        }
        items.push_back(*item);
    }
    // The reward service reads the start cells by the address of the records it is given.
    for (std::size_t i = 0, j = 0; i < rewards.size(); ++i) {
        if (rewards[i]->IgnoreReward) {
            continue;
        }
        // The addresses taken here hold because `items` is complete; growing the vector later
        // would move its records. j counts just the kept rewards: for [A, ignored, B], B has i = 2
        // but j = 1.
        if (const auto found = positions.find(rewards[i].get()); found != positions.end()) {
            starts[&items[j]] = found->second;
        }
        ++j;
    }
    // The guard matters when spawn callbacks run inside the call below: the check at the end would
    // otherwise report a second time.
    auto complete = [grant, done] {
        if (!grant->finished) {
            grant->finished = true;
            done(grant->placed);
        }
    };
    jRewardService->AddRewardsUsingFlyAnimation(
        items, Vector3F(0, 0, 0), AwardSourcePlace::SeaportOrderDesc, &starts,
        [grant, complete](const std::vector<std::shared_ptr<IMapObject>>& spawned) {
            for (const auto& object : spawned) {
                if (object == nullptr) {
                    continue;
                }
                grant->placed.emplace_back(object, PlacedRewardRecord(*object));
            }
            // Each callback stands for one building reward: with two of them toWait goes 2, 1, 0
            // and the second callback reports.
            if (--grant->toWait <= 0) {
                complete();
            }
        });
    if (grant->toWait <= 0) {
        complete();
    }
}

SendOrderData OrderDeskService::CreateSendData(
    const std::vector<std::shared_ptr<IMapObject>>& toRemove,
    const std::unordered_map<Id<Product>, int>& usedProducts) const {
    return MakeSendOrderData(toRemove, usedProducts);
}

void OrderDeskService::RemoveUsedMapObjects(const std::vector<std::shared_ptr<IMapObject>>& toRemove) {
    RemoveHandedOverBuildings(*jGameManager, toRemove);
}

void OrderDeskService::RemoveUsedProducts(const std::unordered_map<Id<Product>, int>& usedProducts) {
    RemoveHandedOverProducts(*jPlayerResources, usedProducts);
}

void OrderDeskService::OnResponse(const std::vector<std::shared_ptr<IMapObject>>& placed,
                                  std::vector<MapBuildingResponse> answer) {
    CommitRewardBuildings(placed, std::move(answer));
}

// Checks, then searches room if the reward is due now, then commits in `proceed`. With an After
// cooldown the reward is paid on sending and the cooldown follows; otherwise the cooldown runs
// first and SendClaimOrder pays. The callback gets true after the order went out and false on a
// refusal or lack of room.
void OrderDeskService::SendOrderAsync(const Slot& slot, std::vector<std::shared_ptr<IMapObject>> toRemove,
                                      std::unordered_map<Id<Product>, int> usedProducts,
                                      std::function<void(bool)> callback) {
    const auto answer = [callback](bool value) {
        if (callback) {
            callback(value);
        }
    };
    if (slot == nullptr) {
        answer(false);
        return;
    }
    if (m_busySlots.contains(slot.get())) {
        FD_LOG_WARNING(LoggingChannel::Quests, "OrderDesk. Slot " + std::to_string(slot->Id) +
                                                   " is being sent or claimed; the send is refused");
        answer(false);
        return;
    }
    // Tested again here, as the map or the slot may have changed since the sender of the signal
    // looked at the order.
    if (slot->CurrentStatus != OrderStatus::New || slot->TimerIsActive ||
        slot->CurrentOrderRequirement == nullptr || !ReadyToSend(*slot)) {
        FD_LOG_WARNING(LoggingChannel::Quests, "OrderDesk. Slot " + std::to_string(slot->Id) +
                                                   " is not ready to send; the send is refused");
        answer(false);
        return;
    }
    // From here on each way out has to erase the mark, or the slot would refuse sends and claims
    // until Dispose.
    m_busySlots.insert(slot.get());
    const std::optional<engine::Vector2Int> start = OverriddenRewardCell(*slot, "order");
    std::vector<std::shared_ptr<WorthData>> rewards = MakeUniqueBuildingsKeepRest(*slot);
    // Captures by copy, because the room search may call it after this method has returned.
    const auto proceed = [this, slot, toRemove, usedProducts, rewards, answer](const Positions& positions) {
        // The slot's state is changed before buildings are removed, so a ready check caused by the
        // removal does not count this order as ready.
        slot->TimerType = TimerType::OrderTimer;
        slot->TimerIsActive = true;
        slot->CurrentStatus =
            slot->CooldownType == OrderTimerType::After ? OrderStatus::Completed : OrderStatus::WaitForClaim;
        RemoveUsedMapObjects(toRemove);
        RemoveUsedProducts(usedProducts);
        if (std::shared_ptr<ITimer> timer =
                jTimerService->GetTimer(TimerType::OrderTimer, slot->Id, slot->Id, 1)) {
            // The entry comes first: the handler made next compares its timer with this entry and
            // ignores one that is not current.
            SetTimerEntry(*slot, timer);
            HandleTimerActions(timer, slot);
        }
        SendOrderData data = CreateSendData(toRemove, usedProducts);
        data.requirementId = slot->RequirementId;
        data.rewardId = slot->RewardId;
        data.index = slot->CurrentIndex;
        // Nothing is paid yet, so the send ends here with an empty reward list; the completed
        // count goes up at the claim.
        if (slot->CooldownType != OrderTimerType::After) {
            jTradeEndpoints->SendOrder(slot->Id, data, {}, {}, {});
            m_busySlots.erase(slot.get());
            answer(true);
            return;
        }
        // The server is told only after the buildings are placed, because the used rewards
        // describe the placed objects.
        AddRewardsForCompletedOrder(
            rewards, positions, [this, slot, data, answer, alive = m_alive](const auto& placed) {
                if (!*alive) {
                    return;
                }
                std::vector<std::shared_ptr<IMapObject>> objects;
                std::vector<UsedReward> used;
                for (const auto& [object, reward] : placed) {
                    objects.push_back(object);
                    used.push_back(reward);
                }
                jTradeEndpoints->SendOrder(slot->Id, data, {}, used,
                                           [objects](std::vector<MapBuildingResponse> made) {
                                               OnResponse(objects, std::move(made));
                                           });
                ++slot->CompletedOrders;
                // Freed before the signal, so a listener can already act on the slot.
                m_busySlots.erase(slot.get());
                jSignalOrderCompletedDispatch->Dispatch(slot);
                answer(true);
            });
    };
    if (slot->CooldownType != OrderTimerType::After) {
        proceed({});
        return;
    }
    // The number of handed-over buildings goes into the search, as they are still on the map at
    // this point.
    RewardsCanBeClaimed(*slot, rewards, static_cast<int>(toRemove.size()), start,
                        [this, slot, proceed, answer](bool canClaim, const Positions& positions) {
                            // Nothing was taken yet, so the order stays New and can be sent later.
                            if (!canClaim) {
                                m_busySlots.erase(slot.get());
                                answer(false);
                                return;
                            }
                            proceed(positions);
                        });
}

void OrderDeskService::SendClaim(std::shared_ptr<OrderDeskSlotData> slot,
                                 std::function<void(bool)> callback) {
    const Slot own = SlotOf(slot.get());
    SendClaimOrder(own != nullptr ? own : slot, std::move(callback));
}

// Pays an order whose cooldown has run. Room for the rewards is searched first; if there is none,
// the claim stays waiting. The next order is drawn only after the claim was sent to the server.
void OrderDeskService::SendClaimOrder(const Slot& slot, std::function<void(bool)> callback) {
    const auto answer = [callback](bool value) {
        if (callback) {
            callback(value);
        }
    };
    if (slot == nullptr) {
        answer(false);
        return;
    }
    // A claim before the cooldown has ended would be paid again by the cooldown's end.
    if (m_busySlots.contains(slot.get()) || slot->CurrentStatus != OrderStatus::WaitForClaim ||
        slot->TimerIsActive) {
        FD_LOG_WARNING(
            LoggingChannel::Quests,
            "OrderDesk. Slot " + std::to_string(slot->Id) +
                " has no claim waiting (or its cooldown runs, or a claim runs); the claim is refused");
        answer(false);
        return;
    }
    m_busySlots.insert(slot.get());
    const std::optional<engine::Vector2Int> start = OverriddenRewardCell(*slot, "slot");
    std::vector<std::shared_ptr<WorthData>> rewards = MakeUniqueBuildingsKeepRest(*slot);
    RewardsCanBeClaimed(
        *slot, rewards, 0, start, [this, slot, rewards, answer](bool canClaim, const Positions& positions) {
            if (!canClaim) {
                m_busySlots.erase(slot.get());
                answer(false);
                return;
            }
            AddRewardsForCompletedOrder(
                rewards, positions, [this, slot, answer, alive = m_alive](const auto& placed) {
                    if (!*alive) {
                        return;
                    }
                    std::vector<std::shared_ptr<IMapObject>> objects;
                    std::vector<UsedReward> used;
                    for (const auto& [object, reward] : placed) {
                        objects.push_back(object);
                        used.push_back(reward);
                    }
                    SendOrderData data;
                    data.index = slot->CurrentIndex;
                    data.requirementId = slot->RequirementId;
                    data.rewardId = slot->RewardId;
                    jTradeEndpoints->SendOrder(slot->Id, data, {}, used,
                                               [objects](std::vector<MapBuildingResponse> made) {
                                                   OnResponse(objects, std::move(made));
                                               });
                    // Set before validation, since IsValidOrder keeps a slot with a waiting claim
                    // valid no matter what.
                    slot->CurrentStatus = OrderStatus::Completed;
                    ++slot->CompletedOrders;
                    m_busySlots.erase(slot.get());
                    jSignalOrderCompletedDispatch->Dispatch(slot);
                    // The slot had outlived its level range or triggers. Taking it off frees its
                    // position, so validation may open another slot there, and that one gets its
                    // order.
                    if (slot->DisableAfterInteract) {
                        slot->IsAvailable = false;
                        slot->DisableAfterInteract = false;
                        std::erase(m_validOrders, slot);
                        ValidateOrders();
                        SetOrdersOfSlotsWithout(false);
                    } else {
                        IncreaseOrderIndex(*slot);
                        SetOrder(slot);
                    }
                    jSignalAnyOrderReadyDispatch->Dispatch();
                    answer(true);
                });
        });
}

// ---- Timers ----------------------------------------------------------------------------------------

std::shared_ptr<ITimer> OrderDeskService::TimerOf(const OrderDeskSlotData& slot) const {
    for (const auto& [owner, timer] : m_timers) {
        if (owner.get() == &slot) {
            return timer;
        }
    }
    return nullptr;
}

// A null timer empties the entry but keeps it in the list. A new entry is made only for a slot of
// m_allOrders.
void OrderDeskService::SetTimerEntry(const OrderDeskSlotData& slot, std::shared_ptr<ITimer> timer) {
    for (auto& [owner, entry] : m_timers) {
        if (owner.get() == &slot) {
            entry = std::move(timer);
            return;
        }
    }
    if (Slot own = SlotOf(&slot)) {
        m_timers.emplace_back(std::move(own), std::move(timer));
    }
}

void OrderDeskService::InitTimersList() {
    for (const auto& slot : m_validOrders) {
        if (std::none_of(m_timers.begin(), m_timers.end(),
                         [&slot](const auto& entry) { return entry.first == slot; })) {
            m_timers.emplace_back(slot, nullptr);
        }
    }
}

void OrderDeskService::RestoreTimers() {
    for (const auto& slot : std::vector(m_validOrders)) {
        CheckActiveTimer(slot);
    }
}

// Brings a slot in line with the timers found at start. A finished timer is removed and its effect
// made up for here; a running one is attached to the slot again. If both kinds run, the order
// timer is kept.
void OrderDeskService::CheckActiveTimer(const Slot& slot) {
    const std::shared_ptr<ITimer> skip = jTimerService->GetActiveTimer(TimerType::OrderSkipTimer, slot->Id);
    const std::shared_ptr<ITimer> order = jTimerService->GetActiveTimer(TimerType::OrderTimer, slot->Id);
    std::shared_ptr<ITimer> candidate;
    TimerType candidateType = TimerType::Non;
    if (skip != nullptr) {
        if (skip->IsFinished()) {
            jTimerService->RemoveTimer(TimerType::OrderSkipTimer, slot->Id, false);
            IncreaseOrderIndex(*slot);
            SetOrder(slot);
        } else {
            candidate = skip;
            candidateType = TimerType::OrderSkipTimer;
        }
    }
    if (order != nullptr) {
        if (order->IsFinished()) {
            jTimerService->RemoveTimer(TimerType::OrderTimer, slot->Id, false);
            // With a Before cooldown the finished timer only makes the claim possible, so the
            // index must not move.
            if (slot->CooldownType == OrderTimerType::After) {
                IncreaseOrderIndex(*slot);
                SetOrder(slot);
            }
        } else {
            candidate = order;
            candidateType = TimerType::OrderTimer;
        }
    }
    if (candidate != nullptr && !candidate->IsFinished()) {
        SetTimerEntry(*slot, candidate);
        slot->TimerIsActive = true;
        slot->TimerType = candidateType;
        HandleTimerActions(candidate, slot);
    }
}

void OrderDeskService::HandleTimerActions(const std::shared_ptr<ITimer>& timer, const Slot& slot) {
    // The connection is shared with its own handler so that the handler can cut it. The timer is
    // held weakly, since a strong pointer in its own listener would keep it alive.
    auto connection = std::make_shared<signals::Connection>();
    std::weak_ptr<ITimer> weak = timer;
    *connection = timer->OnCancelTimerAction().AddListener([this, slot, connection, weak, alive = m_alive] {
        // Once per timer: the handler removes itself first.
        connection->Disconnect();
        if (!*alive) {
            return;
        }
        // A timer that was replaced in the slot's entry must not end the new one's cooldown. One
        // that no longer exists cannot be compared, and its end is accepted.
        const std::shared_ptr<ITimer> ended = weak.lock();
        if (ended != nullptr && TimerOf(*slot) != ended) {
            return;
        }
        OnSlotTimerEnded(slot);
    });
    CheckReadyToSend();
}

// A waiting claim leaves the order as it is, ready for SendClaimOrder; any other state moves on to
// the next order, or takes the slot off if it is due to close.
void OrderDeskService::OnSlotTimerEnded(const Slot& slot) {
    RemoveTimer(*slot);
    const bool waiting = slot->CurrentStatus == OrderStatus::WaitForClaim;
    // With a claim still waiting the flag is kept, and SendClaimOrder does the closing.
    if (slot->DisableAfterInteract) {
        if (!waiting) {
            slot->IsAvailable = false;
            slot->DisableAfterInteract = false;
            std::erase(m_validOrders, slot);
        }
    } else if (!waiting) {
        IncreaseOrderIndex(*slot);
        SetOrder(slot);
    }
    // Validation comes after the slot's own changes, so a position freed above can go to another
    // slot, which then gets an order.
    ValidateOrders();
    SetOrdersOfSlotsWithout(false);
    CheckReadyToSend();
    jSignalOrderTimerFinishedDispatch->Dispatch(slot->Id);
}

// Uses the removal without cancel because it runs from the cancel handler. TimerType tells the
// order timer from the skip timer.
void OrderDeskService::RemoveTimer(OrderDeskSlotData& slot) {
    jTimerService->RemoveTimerWithoutCancel(slot.TimerType, slot.Id);
    SetTimerEntry(slot, nullptr);
    slot.TimerIsActive = false;
}

// Leaves the entry in m_timers alone; OnSlotTimerEnded empties it when the timer's cancel action
// reports the end.
void OrderDeskService::SkipTimer(OrderDeskSlotData& slot) {
    slot.TimerIsActive = false;
    jTimerService->RemoveTimer(slot.TimerType, slot.Id, false);
}

// Entries without a timer are passed over: 30 seconds, none and 12 seconds give the timer with 12.
// Null when no slot has one.
std::shared_ptr<ITimer> OrderDeskService::FirstTimerToFinish() const {
    std::shared_ptr<ITimer> first;
    for (const auto& [slot, timer] : m_timers) {
        if (timer != nullptr && (first == nullptr || timer->TimeLeft() < first->TimeLeft())) {
            first = timer;
        }
    }
    return first;
}

// Starts the skip cooldown and tells the server which order was dropped. The status Skipped is not
// a waiting claim, so the timer's end moves the slot to its next order. Without an item the report
// is built from the slot's own ids.
void OrderDeskService::SkipOrder(const Slot& slot, const std::shared_ptr<ItemDisplayedOrder>& item) {
    if (slot == nullptr) {
        return;
    }
    // The timer first: without one the slot keeps its order and its state.
    const std::shared_ptr<ITimer> timer =
        jTimerService->GetTimer(TimerType::OrderSkipTimer, slot->Id, slot->Id, 1);
    if (timer == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Quests, "Can not skip! Ship without a timer!");
        return;
    }
    slot->TimerIsActive = true;
    slot->TimerType = TimerType::OrderSkipTimer;
    slot->CurrentStatus = OrderStatus::Skipped;
    SetTimerEntry(*slot, timer);
    HandleTimerActions(timer, slot);
    ItemDisplayedOrder shown = item != nullptr ? *item
                                               : ItemDisplayedOrder{slot->Id, slot->CurrentIndex,
                                                                    slot->RequirementId, slot->RewardId, 0};
    jTradeEndpoints->SkipOrder(slot->Id, shown);
}

// Goes from the timer back to its slot, asks for the price of the time left, and skips at once
// when it is free. Otherwise the popup decides, and only Ok skips the timer.
void OrderDeskService::ShowSkipPopup(std::shared_ptr<ITimer> timer) {
    if (timer == nullptr) {
        return;
    }
    Slot slot;
    for (const auto& [owner, entry] : m_timers) {
        if (entry == timer) {
            slot = owner;
            break;
        }
    }
    if (slot == nullptr) {
        return;
    }
    const std::shared_ptr<WorthData> price = jSkipTimerHelper->GetWorthDataForTime(timer->TimeLeft());
    if (price == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Quests, "OrderDesk. No skip price for " +
                                                 std::to_string(timer->TimeLeft()) + " s left on slot " +
                                                 std::to_string(slot->Id) + "; nothing skipped");
        return;
    }
    if (price->Amount != 0 && !m_skipNextOrderForFree) {
        auto settings = std::make_shared<SkipTimerPopupSettings>();
        settings->Timer = timer;
        settings->Price = price;
        settings->MapId = slot->Id;
        settings->Type = slot->TimerType;
        jPopupManager->ShowForResult(settings, [this, slot, alive = m_alive](PopupResult result) {
            // The service may have been disposed while the popup was open.
            if (*alive && result == PopupResult::Ok) {
                SkipTimer(*slot);
            }
        });
        return;
    }
    // The free skip is used up by one call, even when the price was 0 anyway.
    if (m_skipNextOrderForFree) {
        jTimerService->SetFreeTimerForMapId(slot->Id);
        m_skipNextOrderForFree = false;
    }
    jTimerService->SkipTimer(slot->TimerType, slot->Id);
    SkipTimer(*slot);
}

}  // namespace fd
