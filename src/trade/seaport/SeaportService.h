#pragma once

#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "contracts/player/BalanceRecords.h"
#include "contracts/player/OrderDeskRecords.h"
#include "contracts/trade/seaport/ISeaportService.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "trade/seaport/ShipRecords.h"
#include "vocabulary/Vector3F.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}
namespace tween {
class Tweener;
}

class ConditionTriggeredSignal;
class IBuildingService;
class IConditionTrigger;
class IContinuousLocationRetriever;
class IDiscoveryService;
class IGameManager;
class IMapObject;
class IMapObjectPlacementService;
class IMapObjectsData;
class IPlayerExperience;
class IPlayerResources;
class IPopupManager;
class IRewardService;
class ISkipTimerHelper;
class ITimerService;
class ITradeEndpoints;
class ITriggersService;
class MapObjectAddedSignal;
class ShowWindowSignal;
class SignalOnMapObjectRemoved;
class SignalOrderCompleted;
class SignalSendShipOrder;
class SignalSkipShipOrder;
class SignalSwapBuilding;
class UserLevelUpSignal;
struct MapBuildingResponse;
struct UsedReward;

// The seaport: the ship balance with each ship's queue of orders, the order each ship shows, which
// order can be sent now, sending an order (buildings given up, rewards granted, the ship away for
// its cooldown), skipping one (the next order, a shorter wait), ending a wait for its price, and
// the ships' unlock conditions. A game service whose row follows the timer service; the ships
// arrive from the server after Init. Main thread only; the sending waits for location searches
// and the reward placement and continues on the main thread.
class SeaportService final : public ISeaportService {
public:
    static constexpr float FlyAnimationTime = 1.7f;

    SeaportService();
    ~SeaportService() override;

    void Inject(ioc::Injector& in);

    void Init() override;
    void PostInit() override;
    void Dispose() override;

    std::shared_ptr<ShipOrder> AnyOrderReadyToComplete() const override { return m_anyOrderReadyToComplete; }
    std::shared_ptr<ITimer> FirstTimerToFinish() const override;
    int SeaportCharacterId() const override { return m_seaportCharacterId; }
    const ShipTimers& ShipTimersNew() const override { return m_shipsAndTimers; }
    signals::Signal<std::shared_ptr<ShipOrder>>& AnyOrderReadyToCompleteChanged() override {
        return m_anyOrderReadyToCompleteChanged;
    }
    signals::Signal<>& AnyShipWithActiveTimerChanged() override { return m_anyShipWithActiveTimerChanged; }
    signals::Signal<>& OnShipViewListChanged() override { return m_onShipViewListChanged; }
    signals::Signal<>& OnShipIconsUpdated() override { return m_onShipIconsUpdated; }
    std::vector<std::shared_ptr<SeaportOrdersInfo>> GetOrdersInfo() const override;
    void OpenOrdersPanel() override;
    void ShowSkipPopup(std::shared_ptr<ITimer> shipTimer) override;

    // What the arrival of the ship balance does: orders without rewards or with buildings the
    // catalogue lacks are left out (logged), the ships spawn with their active orders and running
    // cooldowns, the readiness is judged and the unlock triggers are made.
    void OnShipsLoaded(std::vector<std::shared_ptr<ShipData>> ships);
    // The ship balance as loaded, in server order (the service's own records).
    const std::vector<std::shared_ptr<ShipData>>& Ships() const { return m_shipsData; }
    // The ship of that id, or null.
    std::shared_ptr<ShipData> ShipById(int shipId) const;
    // Whether every requirement has its number of unblocked buildings of exactly its level on the
    // Town and Farm maps (each requirement counts on its own).
    bool OrderCanBeCompleted(const std::vector<std::shared_ptr<ShipRequirements>>& requirements) const;
    // Chooses the ship's active order (see the ship states); false when it has none.
    bool HasValidOrder(ShipData& ship, bool checkCurrentOrderValid, bool setNewOrder);
    // Rotates the queue past the first order of that index (unchanged when none has it).
    static void PushLastOrderToEndOfQue(ShipData& ship, int index);
    // Recomputes each ship's ReadyToSend, AnyOrderReadyToComplete and the seaport character's
    // attention, then tells the berths (OnShipIconsUpdated).
    void UpdateIcons();
    // Re-chooses every ship's order, then announces the list and the readiness.
    void UpdateViewShipState();
    // Lets the placed reward buildings' views fly in from `spawnPosition` over FlyAnimationTime; they
    // take no touches meanwhile.
    void EnableFlyingEffect(std::vector<std::shared_ptr<IMapObject>> spawnedObjects, Vector3F spawnPosition);

    ITradeEndpoints* jTradeEndpoints = nullptr;
    IPlayerExperience* jIPlayerExperience = nullptr;
    SignalOrderCompleted* jSignalOrderCompletedDispatch = nullptr;
    IGameManager* jGameManager = nullptr;
    IDiscoveryService* jDiscoveryService = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    SignalSendShipOrder* jSignalSendShipOrder = nullptr;
    SignalSkipShipOrder* jSignalSkipShipOrder = nullptr;
    IRewardService* jRewardService = nullptr;
    ITimerService* jTimerService = nullptr;
    ISkipTimerHelper* jSkipTimerHelper = nullptr;
    IPopupManager* jPopupManager = nullptr;
    MapObjectAddedSignal* jMapObjectAddedSignal = nullptr;
    SignalOnMapObjectRemoved* jSignalOnMapObjectRemoved = nullptr;
    UserLevelUpSignal* jUserLevelUpSignal = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    IBuildingService* jBuildingService = nullptr;
    SignalSwapBuilding* jSignalSwapBuilding = nullptr;
    ITriggersService* jTriggersService = nullptr;
    ConditionTriggeredSignal* jConditionTriggeredSignal = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IMapObjectPlacementService* jMapObjectPlacementService = nullptr;
    IContinuousLocationRetriever* jContinuousLocationRetriever = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    tween::Tweener* jTweener = nullptr;

private:
    using Ship = std::shared_ptr<ShipData>;
    using Placed = std::vector<std::pair<std::shared_ptr<IMapObject>, UsedReward>>;

    // Loading.
    void LeaveOutBadOrders(ShipData& ship) const;
    void SpawnShips();
    void SendShipOnStart(const Ship& ship);
    void CreateUnlockTriggers();
    void OnUnlockShipTriggered(const std::shared_ptr<IConditionTrigger>& trigger);

    // Orders.
    bool IsOrderValid(ShipOrder& order, bool checkLevel);
    bool IsRequirementValid(ShipRequirements& requirement);
    bool IsRewardValid(const ShipOrder& order, WorthData& reward);
    bool IsDiscovered(const WorthData& reward) const;
    bool HasActiveOrder(const ShipOrder& order) const;
    Ship ShipShowing(const std::shared_ptr<ShipOrder>& order) const;
    void SetAnyOrderReadyToComplete(std::shared_ptr<ShipOrder> order);

    // Sending and skipping.
    void SendOrderAsync(std::shared_ptr<ShipOrder> order, std::vector<std::shared_ptr<IMapObject>> toRemove,
                        std::unordered_map<Id<Product>, int> usedProducts,
                        std::function<void(bool)> callback);
    void RewardsCanBeClaimed(const std::vector<std::shared_ptr<WorthData>>& rewards, int countObjectsToRemove,
                             std::function<void(bool)> done);
    void AddRewardsForCompletedOrderAsync(const std::vector<std::shared_ptr<WorthData>>& rewards,
                                          Vector3F shipPosition, std::function<void(Placed)> done);
    void SkipOrder(const std::shared_ptr<ShipOrder>& order);

    // Timers.
    void AddShipWithTimer(const ShipData& ship, std::shared_ptr<ITimer> timer);
    std::shared_ptr<ITimer> TimerOf(const ShipData& ship) const;
    void HandleTimerActions(const std::shared_ptr<ITimer>& timer, const Ship& ship);
    void RemoveTimer(ShipData& ship);
    void SkipTimer(ShipData& ship);

    std::vector<std::shared_ptr<ShipData>> m_shipsData;
    ShipTimers m_shipsAndTimers;
    std::vector<ShipLastOrderData> m_lastOrders;
    std::shared_ptr<ShipOrder> m_anyOrderReadyToComplete;
    int m_seaportCharacterId = 0;
    signals::Signal<std::shared_ptr<ShipOrder>> m_anyOrderReadyToCompleteChanged;
    signals::Signal<> m_anyShipWithActiveTimerChanged;
    signals::Signal<> m_onShipViewListChanged;
    signals::Signal<> m_onShipIconsUpdated;
    std::vector<std::shared_ptr<IConditionTrigger>> m_unlockTriggers;
    std::set<const ShipData*> m_sendingShips;
    signals::ConnectionGroup m_connections;
    std::vector<rx::Disposable> m_waits;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
