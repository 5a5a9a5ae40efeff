/*
 * Runs the seaport's ships, which show at most one order each, take buildings and products for it,
 * pay its rewards and stay away until a timer ends. Loaded ships first lose the orders that cannot
 * be served, then get an order from their queue through HasValidOrder and pick up a cooldown that
 * is still running. A send is checked, waits for the answer on room for the rewards, takes the
 * goods, starts the cooldown and reports to the server once the rewards are placed. ActiveOrder,
 * ShipOnCooldown and m_shipsAndTimers carry the state between these paths, and UpdateIcons must
 * run after they change. Delayed callbacks that touch the service hold m_alive and do nothing once
 * it is false.
 */
#include "trade/seaport/SeaportService.h"

#include <algorithm>
#include <any>
#include <string>
#include <typeindex>

#include "city/map/IContinuousLocationRetriever.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/OrderSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/citylife/IDiscoveryService.h"
#include "contracts/player/AwardSourcePlace.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/ITradeEndpoints.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/IConditionTrigger.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/ISeaportOrdersPanelView.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/SkipTimerPopupSettings.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/tween/UiTweens.h"
#include "player/IPlayerResources.h"
#include "player/IRewardService.h"
#include "trade/OrderHandOver.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

std::string ShipText(const ShipData& ship) {
    return "Ship " + std::to_string(ship.Id);
}

}  // namespace

SeaportService::SeaportService() = default;

// Answers, popups and timers may still hold a copy of the flag; setting it false turns their
// callbacks into no-ops instead of calls on a destroyed service.
SeaportService::~SeaportService() {
    *m_alive = false;
}

void SeaportService::Inject(ioc::Injector& in) {
    in(
        jTradeEndpoints)(jIPlayerExperience)(jSignalOrderCompletedDispatch)(jGameManager)(jShowWindowSignal)(jSignalSendShipOrder)(jSignalSkipShipOrder)(jRewardService)(jTimerService)(jSkipTimerHelper)(jPopupManager)(jMapObjectAddedSignal)(jSignalOnMapObjectRemoved)(jUserLevelUpSignal)(jPlayerResources)(jBuildingService)(jSignalSwapBuilding)(jTriggersService)(jConditionTriggeredSignal)(jMapObjectsData)(jMapObjectPlacementService)(jContinuousLocationRetriever)(jFrameHooks)(jTweener);
    in(jDiscoveryService);
}

// ---- Loading ---------------------------------------------------------------------------------

void SeaportService::Init() {
    *m_alive = false;
    // A fresh flag for this run: callbacks from an earlier Init keep the old one, now false, so
    // their late answers cannot overwrite the new state.
    m_alive = std::make_shared<bool>(true);
    // SpawnShips reads m_lastOrders once, when the ships arrive, so this history is requested
    // ahead of them.
    jTradeEndpoints->GetPlayerShips([this, alive = m_alive](std::vector<ShipLastOrderData> lastOrders) {
        if (*alive) {
            m_lastOrders = std::move(lastOrders);
        }
    });
    m_onShipViewListChanged.Dispatch();
    jTradeEndpoints->GetShips([this, alive = m_alive](std::vector<std::shared_ptr<ShipData>> ships) {
        if (*alive) {
            OnShipsLoaded(std::move(ships));
        }
    });
    m_connections += jConditionTriggeredSignal->AddListener(
        [this](const std::shared_ptr<IConditionTrigger>& trigger) { OnUnlockShipTriggered(trigger); });
    m_connections +=
        jSignalSendShipOrder->AddListener([this](const std::shared_ptr<ShipOrder>& order,
                                                 const std::vector<std::shared_ptr<IMapObject>>& toRemove,
                                                 const std::unordered_map<Id<Product>, int>& usedProducts,
                                                 const std::function<void(bool)>& callback) {
            SendOrderAsync(order, toRemove, usedProducts, callback);
        });
    m_connections += jSignalSkipShipOrder->AddListener(
        [this](const std::shared_ptr<ShipOrder>& order) { SkipOrder(order); });
    m_connections += jMapObjectAddedSignal->AddListener(
        // The completion is the map view's to call.
        [this](engine::Vector2Int, const std::shared_ptr<IMapObject>&, const std::function<void()>&) {
            UpdateIcons();
        });
    m_connections +=
        jSignalOnMapObjectRemoved->AddListener([this](const std::shared_ptr<IMapObject>&) { UpdateIcons(); });
    m_connections += jUserLevelUpSignal->AddListener([this] { UpdateViewShipState(); });
    m_connections += jSignalSwapBuilding->AddListener([this] { UpdateViewShipState(); });
}

void SeaportService::PostInit() {
    jTriggersService->ActivateHintTriggers(ConditionSource::UnlockShip);
}

void SeaportService::Dispose() {
    m_connections.DisconnectAll();
    // The triggers are shared with the triggers service, so dropping the pointers alone would not
    // be enough to switch them off.
    for (const auto& trigger : m_unlockTriggers) {
        trigger->Deactivate();
    }
    m_unlockTriggers.clear();
    m_waits.clear();
    // Holds raw ship pointers used only as marks; a send cut off here returns early on m_alive and
    // would not remove its own mark.
    m_sendingShips.clear();
    *m_alive = false;
}

void SeaportService::OnShipsLoaded(std::vector<std::shared_ptr<ShipData>> ships) {
    // From here on the ships are dereferenced without null checks, so null entries have to go
    // first.
    std::erase(ships, nullptr);
    for (const auto& ship : ships) {
        LeaveOutBadOrders(*ship);
    }
    m_shipsData = std::move(ships);
    // The first ship names the character whose view carries the attention mark; 0 stands for no
    // ships and makes UpdateIcons skip that view.
    m_seaportCharacterId = m_shipsData.empty() ? 0 : m_shipsData.front()->CharacterId;
    if (m_shipsData.empty()) {
        FD_LOG_WARNING(LoggingChannel::Debug, "The seaport has no ships");
    }
    // Orders are drawn before the icons are worked out, as UpdateIcons judges readiness from each
    // ship's ActiveOrder. The unlock triggers come last, when ShipById can already find every
    // ship.
    SpawnShips();
    UpdateIcons();
    CreateUnlockTriggers();
}

// Sets up what the rest of the service relies on: after this no order, requirement or reward in
// the queue is null, and the buildings they name exist at the level given. An order without
// rewards is dropped, while one without requirements stays and counts as completable.
void SeaportService::LeaveOutBadOrders(ShipData& ship) const {
    const auto lacks = [this](int buildingId, int level) {
        return jMapObjectsData->GetByBuildingIdAndLevel(buildingId, level) == nullptr;
    };
    std::erase_if(ship.Orders, [&](const std::shared_ptr<ShipOrder>& order) {
        if (order == nullptr) {
            return true;
        }
        const std::string name = ShipText(ship) + " order " + std::to_string(order->Id);
        if (order->Rewards.empty()) {
            FD_LOG_ERROR(LoggingChannel::Quests, name + " has no rewards; it is left out");
            return true;
        }
        for (const auto& requirement : order->Requirements) {
            if (requirement == nullptr || lacks(requirement->BuildingId, requirement->BuildingLevel)) {
                FD_LOG_ERROR(LoggingChannel::Quests,
                             name + " asks for a building the catalogue lacks (" +
                                 std::to_string(requirement ? requirement->BuildingId : 0) + " of level " +
                                 std::to_string(requirement ? requirement->BuildingLevel : 0) +
                                 "); it is left out");
                return true;
            }
        }
        for (const auto& reward : order->Rewards) {
            // Only building rewards are looked up in the catalogue; other worth types pass with
            // any id.
            if (reward == nullptr ||
                (reward->Type == WorthType::Building && lacks(reward->Id, reward->Level))) {
                FD_LOG_ERROR(LoggingChannel::Quests,
                             name + " pays a building the catalogue lacks (" +
                                 std::to_string(reward ? reward->Id : 0) + " of level " +
                                 std::to_string(reward ? reward->Level : 0) + "); it is left out");
                return true;
            }
        }
        return false;
    });
}

void SeaportService::SpawnShips() {
    m_shipsAndTimers.clear();
    for (const auto& ship : m_shipsData) {
        // The entry must exist before SendShipOnStart, because AddShipWithTimer only fills an
        // entry it finds and never adds one.
        m_shipsAndTimers.emplace_back(ship, nullptr);
        const auto last =
            std::find_if(m_lastOrders.begin(), m_lastOrders.end(),
                         [&ship](const ShipLastOrderData& entry) { return entry.ShipId == ship->Id; });
        if (last != m_lastOrders.end()) {
            PushLastOrderToEndOfQue(*ship, last->Index);
        }
        // Ships are served in list order, so each draw sees the orders already given to earlier
        // ships and avoids repeating them where it can.
        HasValidOrder(*ship, false, true);
        SendShipOnStart(ship);
    }
    m_onShipViewListChanged.Dispatch();
}

// Moves the last played order and those before it behind the rest, so the queue goes on where the
// player left off. With indexes 1, 2, 3, 4 and last index 2 the queue becomes 3, 4, 1, 2. An index
// no order has leaves the queue as it was.
void SeaportService::PushLastOrderToEndOfQue(ShipData& ship, int index) {
    const auto found = std::find_if(ship.Orders.begin(), ship.Orders.end(),
                                    [index](const auto& order) { return order->Index == index; });
    if (found == ship.Orders.end()) {
        return;
    }
    std::rotate(ship.Orders.begin(), found + 1, ship.Orders.end());
}

// Puts a ship back on cooldown when one of its timers still runs. Finished timers are removed from
// the timer service, and the ship then starts at the berth. The order timer is looked at second,
// so it wins if both are running.
void SeaportService::SendShipOnStart(const Ship& ship) {
    std::shared_ptr<ITimer> skip = jTimerService->GetActiveTimer(TimerType::ShipSkipOrder, ship->Id);
    std::shared_ptr<ITimer> order = jTimerService->GetActiveTimer(TimerType::ShipTimer, ship->Id);
    std::shared_ptr<ITimer> running;
    TimerType type = TimerType::Non;
    if (skip != nullptr) {
        if (skip->IsFinished()) {
            jTimerService->RemoveTimer(TimerType::ShipSkipOrder, ship->Id, false);
        } else {
            running = skip;
            type = TimerType::ShipSkipOrder;
        }
    }
    if (order != nullptr) {
        if (order->IsFinished()) {
            jTimerService->RemoveTimer(TimerType::ShipTimer, ship->Id, false);
        } else {
            running = order;
            type = TimerType::ShipTimer;
        }
    }
    if (running != nullptr) {
        AddShipWithTimer(*ship, running);
        ship->ShipOnCooldown = true;
        // RemoveTimer and SkipTimer address the timer by this type and the ship's id, so it must
        // match the timer stored in the entry.
        ship->TimerType = type;
        HandleTimerActions(running, ship);
    }
}

void SeaportService::CreateUnlockTriggers() {
    // Both loops walk copies. Should a trigger fire inside Activate, OnUnlockShipTriggered may
    // erase conditions from the very group being walked.
    for (const auto& ship : std::vector(m_shipsData)) {
        if (!ship->ConditionGroups) {
            FD_LOG_WARNING(LoggingChannel::Debug, ShipText(*ship) + " has no condition groups");
            continue;
        }
        for (const ConditionGroup& group : *ship->ConditionGroups) {
            for (ConditionData data : std::vector(group.ConditionData)) {
                // The ship and group ids travel inside the condition data; they are how
                // OnUnlockShipTriggered finds its way back to the ship and the group.
                data.CacheSourceId = ship->Id;
                data.CacheGroupId = group.Id;
                std::shared_ptr<IConditionTrigger> trigger =
                    jTriggersService->CreateConditionTrigger(data, ConditionSource::UnlockShip);
                if (trigger == nullptr) {
                    continue;
                }
                // Stored before it is activated, so that a trigger firing at once is found and
                // erased by the handler rather than stored after it is done.
                m_unlockTriggers.push_back(trigger);
                trigger->Activate();
            }
        }
    }
}

// Conditions within a group must all be met, while one complete group is enough to unlock the
// ship. Met conditions are erased from the group as they fire: a group of three shrinks to two,
// then to one, and the third firing sets ShipTriggered.
void SeaportService::OnUnlockShipTriggered(const std::shared_ptr<IConditionTrigger>& trigger) {
    if (trigger == nullptr || trigger->ConditionData().ConditionSource != ConditionSource::UnlockShip) {
        return;
    }
    trigger->Deactivate();
    std::erase(m_unlockTriggers, trigger);
    const ConditionData& data = trigger->ConditionData();
    const Ship ship = ShipById(data.CacheSourceId);
    if (ship == nullptr) {
        return;
    }
    if (ship->ConditionGroups) {
        for (ConditionGroup& group : *ship->ConditionGroups) {
            if (group.Id != data.CacheGroupId) {
                continue;
            }
            // More than one condition left means that others are still open, so this one is struck
            // off and the ship stays locked. The last one is not erased; reaching it completes the
            // group.
            if (group.ConditionData.size() > 1) {
                const auto met = std::find_if(
                    group.ConditionData.begin(), group.ConditionData.end(),
                    [&data](const ConditionData& entry) { return entry.ConditionId == data.ConditionId; });
                if (met != group.ConditionData.end()) {
                    group.ConditionData.erase(met);
                }
                return;
            }
            break;
        }
    }
    ship->ShipTriggered = true;
    UpdateViewShipState();
}

std::shared_ptr<ShipData> SeaportService::ShipById(int shipId) const {
    for (const auto& ship : m_shipsData) {
        if (ship->Id == shipId) {
            return ship;
        }
    }
    return nullptr;
}

// ---- Orders ----------------------------------------------------------------------------------

bool SeaportService::HasValidOrder(ShipData& ship, bool checkCurrentOrderValid, bool setNewOrder) {
    // Decides which order the ship shows. With checkCurrentOrderValid a current order that still
    // holds is kept; with setNewOrder the pick is stored in ActiveOrder and moved to the end of
    // the queue, otherwise only the result is returned. A ship that is locked or outside its level
    // range loses its order in either mode.
    const int level = jIPlayerExperience->CurrentLevel();
    // Without condition groups, or with an empty list of them, the ship needs no unlocking.
    const bool locked = ship.ConditionGroups && !ship.ConditionGroups->empty() && !ship.ShipTriggered;
    if (level < ship.LevelFrom || level > ship.LevelTo || locked) {
        ship.ActiveOrder = nullptr;
        return false;
    }
    // The order's level range is left out of this check, so an order on show survives a level-up
    // past it: one meant for levels 5 to 8 stays at level 9. The ship's own range above still
    // applies.
    if (checkCurrentOrderValid && ship.ActiveOrder != nullptr && IsOrderValid(*ship.ActiveOrder, false)) {
        return true;
    }
    // The first valid order that no ship shows wins. Failing that, a repeat is allowed: the last
    // order in the queue if it is valid, otherwise the first valid one met. With A valid but on
    // show, B invalid and C last, the pick is C if valid, else A.
    std::shared_ptr<ShipOrder> chosen;
    std::shared_ptr<ShipOrder> firstBusy;
    for (std::size_t i = 0; i < ship.Orders.size(); ++i) {
        const std::shared_ptr<ShipOrder>& order = ship.Orders[i];
        const bool last = i + 1 == ship.Orders.size();
        const bool valid = IsOrderValid(*order, true);
        // Validity comes first because IsOrderValid may swap the buildings asked for, and
        // HasActiveOrder has to compare the swapped requirements.
        if (valid && !HasActiveOrder(*order)) {
            chosen = order;
            break;
        }
        if (valid) {
            if (firstBusy == nullptr) {
                firstBusy = order;
            }
            if (last) {
                chosen = order;
                break;
            }
        } else if (last && firstBusy != nullptr) {
            chosen = firstBusy;
            break;
        }
    }
    if (!setNewOrder) {
        return chosen != nullptr;
    }
    if (chosen == nullptr) {
        ship.ActiveOrder = nullptr;
        return false;
    }
    ship.ActiveOrder = chosen;
    // Moving the pick to the back makes the queue rotate, so the other valid orders get their turn
    // before it returns.
    std::erase(ship.Orders, chosen);
    ship.Orders.push_back(chosen);
    return true;
}

// Compares what the orders ask for, pair by pair in list order, not their identity, so two
// different orders with equal requirements count as the same. The drawing ship's own ActiveOrder
// counts too, which steers a ship that has just sent or skipped towards a different order.
bool SeaportService::HasActiveOrder(const ShipOrder& order) const {
    for (const auto& ship : m_shipsData) {
        const ShipOrder* active = ship->ActiveOrder.get();
        if (active == nullptr || active->Requirements.size() != order.Requirements.size()) {
            continue;
        }
        bool equal = true;
        for (std::size_t i = 0; i < order.Requirements.size() && equal; ++i) {
            equal = *active->Requirements[i] == *order.Requirements[i];
        }
        if (equal) {
            return true;
        }
    }
    return false;
}

// Not a pure check: it may rewrite requirements and set reward flags on the shared order, even
// when the caller only wants a yes or no. It stops at the first failure, leaving later entries
// untouched.
bool SeaportService::IsOrderValid(ShipOrder& order, bool checkLevel) {
    const int level = jIPlayerExperience->CurrentLevel();
    if (checkLevel && (level < order.LevelFrom || level > order.LevelTo)) {
        return false;
    }
    for (const auto& requirement : order.Requirements) {
        if (!IsRequirementValid(*requirement)) {
            return false;
        }
    }
    for (const auto& reward : order.Rewards) {
        if (!IsRewardValid(order, *reward)) {
            return false;
        }
    }
    return true;
}

bool SeaportService::IsRequirementValid(ShipRequirements& requirement) {
    if (requirement.OnDiscovery &&
        !jDiscoveryService->IsDiscovered(Id_IMapObjectType(requirement.BuildingId))) {
        return false;
    }
    // A rule of -1 keeps the requirement, 0 makes the order invalid, and another value is the id
    // of the building to ask for instead.
    const int rule = jBuildingService->GetSwapRuleByWorthId(requirement.BuildingId);
    if (rule == -1) {
        return true;
    }
    if (rule == 0) {
        return false;
    }
    // Written into the order itself, so the ready check and the send see the replacement. The
    // level is only ever lowered: level 5 with a replacement that ends at level 3 becomes 3, while
    // level 2 stays 2.
    requirement.BuildingId = rule;
    requirement.BuildingLevel =
        std::min(requirement.BuildingLevel, jMapObjectsData->GetLastLevelByBuildingId(rule));
    return true;
}

// Asks about the exact level of a building, unlike the check on requirements, which asks only
// about its type.
bool SeaportService::IsDiscovered(const WorthData& reward) const {
    if (reward.Type == WorthType::Building) {
        return jDiscoveryService->IsDiscovered(Id_IMapObjectType(reward.Id), reward.Level);
    }
    // Products and currencies are not gated by discoveries here.
    return true;
}

bool SeaportService::IsRewardValid(const ShipOrder& order, WorthData& reward) {
    // One reward that falls under a swap rules out the whole order, whereas an undiscovered one
    // below is only left unpaid.
    if (jBuildingService->IsSwapReward(reward)) {
        return false;
    }
    if (order.OnDiscoveryReward) {
        // Worked out anew on each check, so a building discovered later is paid again.
        // AddRewardsForCompletedOrderAsync is where the flag takes effect.
        reward.IgnoreReward = !IsDiscovered(reward);
    }
    return true;
}

bool SeaportService::OrderCanBeCompleted(
    const std::vector<std::shared_ptr<ShipRequirements>>& requirements) const {
    for (const auto& requirement : requirements) {
        // Needing 3 with 2 free fails the order. An empty requirement list passes.
        if (CountFreeOrderBuildings(*jGameManager, requirement->BuildingId, requirement->BuildingLevel) <
            requirement->Amount) {
            return false;
        }
    }
    return true;
}

// Recomputes ReadyToSend for all ships and passes the result on to the seaport's attention mark
// and the listeners. It must run after a change to orders, cooldowns or the buildings on the map,
// since nothing else refreshes the flag.
void SeaportService::UpdateIcons() {
    std::shared_ptr<ShipOrder> ready;
    for (const auto& ship : m_shipsData) {
        // A ship that is away already holds its next order, so having an order is not enough; the
        // cooldown has to be over too.
        ship->ReadyToSend = ship->ActiveOrder != nullptr && !ship->ShipOnCooldown &&
                            OrderCanBeCompleted(ship->ActiveOrder->Requirements);
        if (ship->ReadyToSend) {
            // Later ships overwrite earlier ones: if the first and third are ready, the third's
            // order is reported. Null means that none is ready.
            ready = ship->ActiveOrder;
        }
    }
    SetAnyOrderReadyToComplete(std::move(ready));
    if (m_seaportCharacterId != 0) {
        if (MapObjectView* view = jGameManager->GetMapCharacterView(m_seaportCharacterId)) {
            if (IBuildingAttentionComponent* attention = view->AttentionComponent()) {
                attention->UpdateAttentionView();
            }
        }
    }
    m_onShipIconsUpdated.Dispatch();
}

void SeaportService::SetAnyOrderReadyToComplete(std::shared_ptr<ShipOrder> order) {
    if (order == m_anyOrderReadyToComplete) {
        return;
    }
    // Stored before the dispatch, so a listener that reads the service back sees the new value.
    m_anyOrderReadyToComplete = std::move(order);
    m_anyOrderReadyToCompleteChanged.Dispatch(m_anyOrderReadyToComplete);
}

// Used after a level-up, a building swap or an unlock. Orders that still hold stay on show; only
// ships without a valid one draw again.
void SeaportService::UpdateViewShipState() {
    for (const auto& ship : m_shipsData) {
        HasValidOrder(*ship, true, true);
    }
    m_onShipViewListChanged.Dispatch();
    UpdateIcons();
}

SeaportService::Ship SeaportService::ShipShowing(const std::shared_ptr<ShipOrder>& order) const {
    if (order == nullptr) {
        return nullptr;
    }
    for (const auto& ship : m_shipsData) {
        // Matches the very order object, so an order the ship has since replaced finds no ship and
        // the caller refuses it.
        if (ship->ActiveOrder == order) {
            return ship;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<SeaportOrdersInfo>> SeaportService::GetOrdersInfo() const {
    std::vector<std::shared_ptr<SeaportOrdersInfo>> infos;
    for (const auto& [ship, timer] : m_shipsAndTimers) {
        if (ship->ActiveOrder == nullptr) {
            continue;
        }
        auto info = std::make_shared<SeaportOrdersInfo>();
        info->ShipId = ship->Id;
        // A ship that is away reports its timer in place of the order it will show next. Once the
        // time left is 0 the order is reported, even if the cooldown flag has not been cleared
        // yet.
        if (timer != nullptr && ship->ShipOnCooldown && timer->TimeLeft() != 0) {
            info->CooldownTimer = timer;
        } else {
            info->Order = ship->ActiveOrder;
        }
        infos.push_back(std::move(info));
    }
    return infos;
}

void SeaportService::OpenOrdersPanel() {
    jShowWindowSignal->Dispatch(std::type_index(typeid(ISeaportOrdersPanelView)), std::any());
}

// ---- Sending ---------------------------------------------------------------------------------

void SeaportService::SendOrderAsync(std::shared_ptr<ShipOrder> order,
                                    std::vector<std::shared_ptr<IMapObject>> toRemove,
                                    std::unordered_map<Id<Product>, int> usedProducts,
                                    std::function<void(bool)> callback) {
    const auto answer = [callback](bool value) {
        if (callback) {
            callback(value);
        }
    };
    // All checks from here to the room search come before anything is taken, so a refusal leaves
    // the ship, the buildings and the products as they were and answers false.
    const Ship ship = ShipShowing(order);
    if (ship == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Quests, "Seaport. No ship shows order " +
                                                   std::to_string(order != nullptr ? order->Id : 0) +
                                                   "; the send is refused");
        answer(false);
        return;
    }
    // ShipOnCooldown is set only after the answer on reward room, so m_sendingShips covers the
    // wait in between; without it a second tap could send the same order twice.
    if (ship->ShipOnCooldown || m_sendingShips.contains(ship.get())) {
        FD_LOG_WARNING(LoggingChannel::Quests, ShipText(*ship) +
                                                   " is away or being sent; the send of order " +
                                                   std::to_string(order->Id) + " is refused");
        answer(false);
        return;
    }
    if (!OrderCanBeCompleted(order->Requirements)) {
        FD_LOG_WARNING(LoggingChannel::Quests, "Seaport. Order " + std::to_string(order->Id) +
                                                   " is not ready to send; the send is refused");
        answer(false);
        return;
    }
    // Checked up front, because later the goods would be gone with no cooldown to start.
    if (jTimerService->GetTimersData(TimerType::ShipTimer, ship->Id, 1) == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Quests, "Can not send! " + ShipText(*ship) + " without a timer!");
        answer(false);
        return;
    }
    m_sendingShips.insert(ship.get());
    const std::vector<std::shared_ptr<WorthData>> rewards = order->Rewards;
    RewardsCanBeClaimed(
        rewards, static_cast<int>(toRemove.size()),
        [this, ship, order, toRemove, usedProducts, rewards, answer, alive = m_alive](bool canClaim) {
            if (!*alive) {
                return;
            }
            // Cleared before the outcome is looked at, so a send refused for lack of room can be
            // tried again.
            m_sendingShips.erase(ship.get());
            if (!canClaim) {
                answer(false);
                return;
            }
            // The world may have moved on during the wait: a swap or level-up can have replaced
            // the order, and a skip can have sent the ship away.
            if (ship->ActiveOrder != order || ship->ShipOnCooldown) {
                FD_LOG_WARNING(LoggingChannel::Quests, "Seaport. Order " + std::to_string(order->Id) +
                                                           " is no longer on show; the send is refused");
                answer(false);
                return;
            }
            // Set before the buildings go: a removal signal runs UpdateIcons, which must already
            // find this ship away and not ready.
            ship->ShipOnCooldown = true;
            ship->TimerType = TimerType::ShipTimer;
            RemoveHandedOverBuildings(*jGameManager, toRemove);
            RemoveHandedOverProducts(*jPlayerResources, usedProducts);
            // The next order is drawn at departure. The sent one is still ActiveOrder during the
            // draw and so counts as taken, which gives way to another valid order if there is one.
            HasValidOrder(*ship, false, true);
            if (std::shared_ptr<ITimer> timer =
                    jTimerService->GetTimer(TimerType::ShipTimer, ship->Id, ship->Id, 1)) {
                // The entry comes before the handler, because the handler acts only for the timer
                // the entry holds.
                AddShipWithTimer(*ship, timer);
                HandleTimerActions(timer, ship);
            }
            const SendOrderData data = MakeSendOrderData(toRemove, usedProducts);
            // The server is told only after the rewards are placed, since the report has to list
            // where the new buildings stand.
            AddRewardsForCompletedOrderAsync(
                rewards, Vector3F(0, 0, 0), [this, order, data, answer, alive](Placed placed) {
                    if (!*alive) {
                        return;
                    }
                    std::vector<std::shared_ptr<IMapObject>> objects;
                    std::vector<UsedReward> used;
                    for (const auto& [object, reward] : placed) {
                        objects.push_back(object);
                        used.push_back(reward);
                    }
                    // This answer captures only the placed objects and not the service, so it
                    // needs no m_alive check. The objects keep the order of the reported rewards.
                    jTradeEndpoints->SendShipOrder(order->Id, data, used,
                                                   [objects](std::vector<MapBuildingResponse> made) {
                                                       CommitRewardBuildings(objects, std::move(made));
                                                   });
                    // The signal carries desk slot data, so a stand-alone record is made with just
                    // the id filled in; it is the order's id, not the ship's.
                    auto completed = std::make_shared<OrderDeskSlotData>();
                    completed->Id = order->Id;
                    jSignalOrderCompletedDispatch->Dispatch(completed);
                    answer(true);
                    UpdateIcons();
                });
        });
}

void SeaportService::RewardsCanBeClaimed(const std::vector<std::shared_ptr<WorthData>>& rewards,
                                         int countObjectsToRemove, std::function<void(bool)> done) {
    // Only whether the rewards fit is passed on; the cells found are dropped. The count of objects
    // to remove goes along because their ground becomes free with the send.
    SearchRewardRoom({*jMapObjectsData, *jMapObjectPlacementService, *jContinuousLocationRetriever},
                     "Seaport", BusinessSectorsTypes::Town, rewards, countObjectsToRemove, std::nullopt,
                     m_alive, [done = std::move(done)](bool fit, const RewardCells&) { done(fit); });
}

void SeaportService::AddRewardsForCompletedOrderAsync(const std::vector<std::shared_ptr<WorthData>>& rewards,
                                                      Vector3F shipPosition,
                                                      std::function<void(Placed)> done) {
    // Shared by the reward callbacks, which can outlive this call. toWait counts the building
    // rewards still to be placed, and finished lets done run only once.
    struct Grant {
        Placed placed;
        int toWait = 0;
        bool finished = false;
    };
    auto grant = std::make_shared<Grant>();
    std::vector<WorthData> items;
    for (const auto& item : rewards) {
        if (item->IgnoreReward) {
            continue;
        }
        if (item->Type == WorthType::Building) {
            ++grant->toWait;
        }
        items.push_back(*item);
    }
    // Can be reached from a callback and from the end of the method. With one building placed at
    // once, the callback brings toWait to 0 and completes, and the check below then finds finished
    // set.
    auto complete = [grant, done] {
        if (!grant->finished) {
            grant->finished = true;
            done(grant->placed);
        }
    };
    if (!items.empty()) {
        jRewardService->AddRewardsUsingFlyAnimation(
            items, shipPosition, AwardSourcePlace::SeaportOrderDesc, nullptr,
            [grant, complete](const std::vector<std::shared_ptr<IMapObject>>& spawned) {
                for (const auto& object : spawned) {
                    // An object that could not be made is left out of the report, but its callback
                    // still counts down; otherwise the send would never complete.
                    if (object == nullptr) {
                        continue;
                    }
                    grant->placed.emplace_back(object, PlacedRewardRecord(*object));
                }
                if (--grant->toWait <= 0) {
                    complete();
                }
            });
    }
    // Nothing to wait for when no building is paid: coins alone leave toWait at 0, so done runs
    // right away and not after the animation.
    if (grant->toWait <= 0) {
        complete();
    }
}

void SeaportService::EnableFlyingEffect(std::vector<std::shared_ptr<IMapObject>> spawnedObjects,
                                        Vector3F spawnPosition) {
    std::vector<MapObjectView*> views;
    for (const auto& object : spawnedObjects) {
        MapObjectView* view = jGameManager->GetMapObjectView(object);
        if (view == nullptr) {
            continue;
        }
        engine::Transform& transform = view->GetTransform();
        // Read before the view is moved, as it is the view's own place and the end point of the
        // flight.
        const engine::Vector3 target = transform.LocalPosition();
        transform.SetPosition(engine::Vector3(spawnPosition.X, spawnPosition.Y, spawnPosition.Z));
        tween::LocalMoveTo(*jTweener, transform, target, FlyAnimationTime);
        // No taps while in flight; the wait below, as long as the tween, turns this back on.
        view->Interactable = false;
        views.push_back(view);
    }
    const auto land = [this, spawnedObjects] {
        for (const auto& object : spawnedObjects) {
            // The view is looked up again and not captured, because it may be gone by the time the
            // flight ends.
            MapObjectView* view = jGameManager->GetMapObjectView(object);
            if (view == nullptr) {
                continue;
            }
            view->Interactable = true;
            if (MapObjectSemiTransparentComponent* semi = view->SemiTransparentComponent()) {
                semi->RefreshModeState();
            }
        }
    };
    // Drops the waits that have run, so the list does not grow with each flight.
    std::erase_if(m_waits, [](const rx::Disposable& wait) { return wait.IsDisposed(); });
    m_waits.push_back(rx::Timer(*jFrameHooks, FlyAnimationTime).Subscribe([alive = m_alive, land](rx::Unit) {
        if (*alive) {
            land();
        }
    }));
}

// ---- Skipping and timers ---------------------------------------------------------------------

void SeaportService::SkipOrder(const std::shared_ptr<ShipOrder>& order) {
    const Ship ship = ShipShowing(order);
    if (ship == nullptr || ship->ShipOnCooldown) {
        FD_LOG_WARNING(LoggingChannel::Quests, "Seaport. No ship at the berth shows order " +
                                                   std::to_string(order != nullptr ? order->Id : 0) +
                                                   "; nothing skipped");
        return;
    }
    // The timer first: without one the ship keeps its order and stays.
    if (jTimerService->GetTimersData(TimerType::ShipSkipOrder, ship->Id, 1) == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Quests, "Can not skip! Ship without a timer!");
        return;
    }
    // Read now because order may refer to the ship's own ActiveOrder, which HasValidOrder
    // replaces; read later it could be the id of the next order.
    const int orderId = order->Id;
    ship->ShipOnCooldown = true;
    ship->TimerType = TimerType::ShipSkipOrder;
    HasValidOrder(*ship, false, true);
    if (std::shared_ptr<ITimer> timer =
            jTimerService->GetTimer(TimerType::ShipSkipOrder, ship->Id, ship->Id, 1)) {
        AddShipWithTimer(*ship, timer);
        HandleTimerActions(timer, ship);
    }
    jTradeEndpoints->SkipShipOrder(orderId);
    UpdateIcons();
}

// Replaces the timer in the ship's entry; null clears it. The change signal goes out even when the
// ship has no entry.
void SeaportService::AddShipWithTimer(const ShipData& ship, std::shared_ptr<ITimer> timer) {
    for (auto& [owner, entry] : m_shipsAndTimers) {
        if (owner.get() == &ship) {
            entry = std::move(timer);
            break;
        }
    }
    m_anyShipWithActiveTimerChanged.Dispatch();
}

std::shared_ptr<ITimer> SeaportService::TimerOf(const ShipData& ship) const {
    for (const auto& [owner, timer] : m_shipsAndTimers) {
        if (owner.get() == &ship) {
            return timer;
        }
    }
    return nullptr;
}

void SeaportService::HandleTimerActions(const std::shared_ptr<ITimer>& timer, const Ship& ship) {
    auto connection = std::make_shared<signals::Connection>();
    // Held weakly, since the timer owns this handler and a strong pointer would keep the timer
    // alive through itself.
    std::weak_ptr<ITimer> weak = timer;
    *connection = timer->OnCancelTimerAction().AddListener([this, ship, connection, weak, alive = m_alive] {
        // Once per timer: the handler removes itself first.
        connection->Disconnect();
        if (!*alive) {
            return;
        }
        const std::shared_ptr<ITimer> ended = weak.lock();
        // A timer the ship no longer uses must not end the cooldown of its successor. If the timer
        // is already destroyed there is nothing to compare, and the cooldown is ended.
        if (ended != nullptr && TimerOf(*ship) != ended) {
            return;
        }
        RemoveTimer(*ship);
    });
}

void SeaportService::RemoveTimer(ShipData& ship) {
    // This runs inside the timer's own cancel action, so the timer is removed without raising that
    // action again.
    jTimerService->RemoveTimerWithoutCancel(ship.TimerType, ship.Id);
    AddShipWithTimer(ship, nullptr);
    // Must be down before UpdateIcons, which never marks a ship on cooldown as ready.
    ship.ShipOnCooldown = false;
    UpdateIcons();
}

void SeaportService::SkipTimer(ShipData& ship) {
    // With the flag down GetOrdersInfo reports the ship's order again, whatever its timer entry
    // holds.
    ship.ShipOnCooldown = false;
    jTimerService->RemoveTimer(ship.TimerType, ship.Id, false);
    UpdateIcons();
}

// Ships without a timer are passed over, and null comes back when none has one. On a tie the
// earlier ship wins: with 120, 45 and 45 seconds left it is the second ship's timer.
std::shared_ptr<ITimer> SeaportService::FirstTimerToFinish() const {
    std::shared_ptr<ITimer> first;
    for (const auto& [ship, timer] : m_shipsAndTimers) {
        if (timer != nullptr && (first == nullptr || timer->TimeLeft() < first->TimeLeft())) {
            first = timer;
        }
    }
    return first;
}

void SeaportService::ShowSkipPopup(std::shared_ptr<ITimer> shipTimer) {
    if (shipTimer == nullptr) {
        return;
    }
    Ship ship;
    for (const auto& [owner, entry] : m_shipsAndTimers) {
        // The ship is found by the identity of its timer, so a timer since replaced or cleared
        // finds none and nothing is skipped.
        if (entry == shipTimer) {
            ship = owner;
            break;
        }
    }
    if (ship == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Quests, "Seaport. The timer is no ship's; nothing skipped");
        return;
    }
    const std::shared_ptr<WorthData> price = jSkipTimerHelper->GetWorthDataForTime(shipTimer->TimeLeft());
    if (price == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Quests, "Seaport. No skip price for " +
                                                 std::to_string(shipTimer->TimeLeft()) + " s left on " +
                                                 ShipText(*ship) + "; nothing skipped");
        return;
    }
    // A price of 0 needs no consent and skips at once below; any other amount goes through the
    // popup, and only Ok skips.
    if (price->Amount != 0) {
        auto settings = std::make_shared<SkipTimerPopupSettings>();
        settings->Timer = shipTimer;
        settings->Price = price;
        settings->MapId = ship->Id;
        settings->Type = ship->TimerType;
        jPopupManager->ShowForResult(settings, [this, ship, alive = m_alive](PopupResult result) {
            // The popup can stay open past Dispose, hence the check before the service is used.
            if (*alive && result == PopupResult::Ok) {
                SkipTimer(*ship);
            }
        });
        return;
    }
    jTimerService->SkipTimer(ship->TimerType, ship->Id);
    SkipTimer(*ship);
}

}  // namespace fd
