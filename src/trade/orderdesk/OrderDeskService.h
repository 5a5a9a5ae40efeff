#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "contracts/player/BalanceRecords.h"
#include "contracts/trade/orderdesk/IOrderDesk.h"
#include "contracts/trade/orderdesk/IOrderDeskService.h"
#include "platform/engine/Vector2Int.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}

class ConditionTriggeredSignal;
class IConditionTrigger;
class IContinuousLocationRetriever;
class IGameManager;
class ILogickOverrides;
class IMapObject;
class IMapObjectPlacementService;
class MapObjectView;
class IMapObjectsData;
class IPlayerExperience;
class IPlayerResources;
class IPopupManager;
class IRewardService;
class ISkipTimerHelper;
class ITimer;
class ITimerService;
class IOrderMapObjectIcon;
class IWorldSpaceCanvas;
class IOrderDeskPanels;
class ITradeEndpoints;
class ITriggersService;
class MapObjectAddedSignal;
class ShowWindowSignal;
class SignalAnyOrderReady;
class SignalOnLongTapMapObjectView;
class SignalOnMapObjectRemoved;
class SignalOnReleaseTouch;
class SignalOrderCompleted;
class SignalOrderTimerFinished;
class SignalOrderTriggered;
class SignalSendOrder;
class SignalSkipOrder;
class SignalUpdateOrderDeskHudButton;
class UserLevelUpSignal;
class WorthData;
struct MapBuildingResponse;
struct UsedReward;

// The slots' shared timers, in the order the slots were entered.
using OrderSlotTimers = std::vector<std::pair<std::shared_ptr<OrderDeskSlotData>, std::shared_ptr<ITimer>>>;

// One desk (City or Farm): its slots in configuration order and the service's shared timers.
class OrderDesk final : public IOrderDesk {
public:
    OrderDesk(OrderDeskType type, std::vector<std::shared_ptr<OrderDeskSlotData>> orders,
              const OrderSlotTimers* timers);

    OrderDeskType OrderType() const override { return m_type; }
    void OrderType(OrderDeskType value) override { m_type = value; }
    std::vector<std::shared_ptr<SlotInfo>> AvailableOrders() const override;
    bool HasAvailableOrders() const override;
    bool HasClaimOrder() const override;

private:
    std::shared_ptr<ITimer> TimerOf(const OrderDeskSlotData* slot) const;

    OrderDeskType m_type;
    std::vector<std::shared_ptr<OrderDeskSlotData>> m_allOrders;
    const OrderSlotTimers* m_timers;
};

// The city and farm order desks: the slots that take part, the orders they draw and report, the
// ready check, sending and claiming with their rewards, and the slots' cooldown and skip timers.
// A game service; the slot configuration and the player's history are handed over before Init.
// Main thread only; the waits are frame-time delays.
class OrderDeskService final : public IOrderDeskService {
public:
    OrderDeskService();
    ~OrderDeskService() override;

    void Inject(ioc::Injector& in);

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    IOrderDesk* GetOrderDeskByType(OrderDeskType type) override;
    void OpenOrdersPanel(OrderDeskType type) override;
    void ShowSkipPopup(std::shared_ptr<ITimer> timer) override;
    bool HasAvailableOrder(OrderDeskType type) const override;
    std::shared_ptr<ITimer> FirstTimerToFinish() const override;
    void SendClaim(std::shared_ptr<OrderDeskSlotData> slot, std::function<void(bool)> callback) override;
    bool SkipNextOrderForFree() const override { return m_skipNextOrderForFree; }
    void SkipNextOrderForFree(bool value) override { m_skipNextOrderForFree = value; }
    void SetConfig(const std::vector<OrderDeskSlotData>& slots) override;
    void SetPlayerOrders(const std::vector<OrderStatusData>& history) override;
    int GetAmountCompletedOrders(int orderId) const override;
    OrderDeskPanelViewBase* GetOrderDeskView(int orderId) override;

    // The slots of the configuration, in its order (the service's own records).
    const std::vector<std::shared_ptr<OrderDeskSlotData>>& AllOrders() const { return m_allOrders; }
    const std::vector<std::shared_ptr<OrderDeskSlotData>>& ValidOrders() const { return m_validOrders; }
    // Whether the slot's requirements are all on the Town and Farm maps now.
    bool ReadyToSend(const OrderDeskSlotData& slot) const;
    // The slot's timer, or null.
    std::shared_ptr<ITimer> TimerOf(const OrderDeskSlotData& slot) const;

    ITradeEndpoints* jTradeEndpoints = nullptr;
    IPlayerExperience* jIPlayerExperience = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    SignalSendOrder* jSignalSendOrder = nullptr;
    SignalSkipOrder* jSignalSkipOrder = nullptr;
    SignalOrderCompleted* jSignalOrderCompletedDispatch = nullptr;
    IMapObjectPlacementService* jMapObjectPlacementService = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    IContinuousLocationRetriever* jContinuousLocationRetriever = nullptr;
    IGameManager* jGameManager = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    ITimerService* jTimerService = nullptr;
    IRewardService* jRewardService = nullptr;
    ISkipTimerHelper* jSkipTimerHelper = nullptr;
    IPopupManager* jPopupManager = nullptr;
    UserLevelUpSignal* jUserLevelUpSignal = nullptr;
    ITriggersService* jTriggersService = nullptr;
    ConditionTriggeredSignal* jConditionTriggeredSignal = nullptr;
    SignalOrderTriggered* jSignalOrderTriggeredDispatch = nullptr;
    SignalAnyOrderReady* jSignalAnyOrderReadyDispatch = nullptr;
    MapObjectAddedSignal* jMapObjectAddedSignal = nullptr;
    SignalOnMapObjectRemoved* jSignalOnMapObjectRemoved = nullptr;
    SignalUpdateOrderDeskHudButton* jSignalUpdateOrderDeskHudButtonDispatch = nullptr;
    SignalOrderTimerFinished* jSignalOrderTimerFinishedDispatch = nullptr;
    ILogickOverrides* jLogickOverrides = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    IWorldSpaceCanvas* jWorldSpaceCanvas = nullptr;
    IOrderDeskPanels* jOrderDeskPanels = nullptr;  // optional: bound by the UI's desk panels
    SignalOnLongTapMapObjectView* jSignalOnLongTapMapObjectView = nullptr;
    SignalOnReleaseTouch* jSignalOnReleaseTouch = nullptr;

    // The icons over the buildings the orders on show ask for.
    const std::vector<IOrderMapObjectIcon*>& OrderIcons() const { return m_icons; }

private:
    using Slot = std::shared_ptr<OrderDeskSlotData>;
    using Positions = std::map<const WorthData*, engine::Vector2Int>;

    // Start-up.
    void RestoreTriggerData();
    void AddTriggers();
    void SetRequirementsCopy();
    void ExcludeUsedRequirements();
    void InitOrderDesks();
    void RestoreOrders();
    void SendCurrentState();
    void SendCurrentState(const OrderDeskSlotData& slot);
    void FixInvalidOrders();
    const OrderStatusData* LatestEntry(int slotId) const;

    // Validity and orders.
    bool IsValidOrder(OrderDeskSlotData& slot);
    void ValidateOrders();
    void SetOrder(const Slot& slot);
    void DrawOrder(const Slot& slot);
    std::vector<std::shared_ptr<OrderRequirement>> GetRequirements(OrderDeskSlotData& slot);
    std::vector<std::shared_ptr<OrderRequirement>> ExcludeDisplayedRequirements(
        const std::vector<std::shared_ptr<OrderRequirement>>& pool, OrderDeskType deskType,
        int orderId) const;
    bool SetRequirement(OrderDeskSlotData& slot, const OrderStatusData* entry);
    void SetReward(OrderDeskSlotData& slot, const OrderStatusData* entry);
    static void IncreaseOrderIndex(OrderDeskSlotData& slot);
    static void MakeRequirementsCopy(OrderDeskSlotData& slot, int scenarioId);
    const OrderScenario* ScenarioOf(const OrderDeskSlotData& slot, int index) const;
    void OnConditionTriggered(const std::shared_ptr<IConditionTrigger>& trigger);
    bool AllMet(const std::vector<std::shared_ptr<IConditionTrigger>>& triggers) const;
    using TriggerList = std::vector<std::pair<std::shared_ptr<IConditionTrigger>, Slot>>;
    // Marks a trigger of `list` fired; when all of its slot's triggers of that list (the slot's
    // off-triggers when `disabling`) are met, deactivates and forgets them and returns the slot.
    Slot FireTrigger(const std::shared_ptr<IConditionTrigger>& trigger, TriggerList& list, bool disabling);
    void OnLevelUp();
    void SetOrdersOfSlotsWithout(bool skipCompleted);

    // Ready check, sending and claiming.
    void CheckReadyToSend();
    // Gives the order icons back and shows one over each free building the new orders on show ask
    // for; a long tap hides them until the finger lifts.
    void GetListOfRequiredMapObjects();
    void SpawnOrderIcon(int typeId, int level);
    // The icon over the view when its model is asked for by a new order and shows none yet.
    void SpawnOrderIconOver(MapObjectView& view);
    void PlaceOrderIcon(const IMapObject& object, MapObjectView& view);
    // Gives back the icons over a view the city map hands back to its pool (its object gets an
    // icon again with its next view).
    void ReleaseOrderIconsOver(const MapObjectView* view);
    void HideOrderIconsUntilRelease();
    void SendOrderAsync(const Slot& slot, std::vector<std::shared_ptr<IMapObject>> toRemove,
                        std::unordered_map<Id<Product>, int> usedProducts,
                        std::function<void(bool)> callback);
    void SendClaimOrder(const Slot& slot, std::function<void(bool)> callback);
    std::optional<engine::Vector2Int> OverriddenRewardCell(const OrderDeskSlotData& slot, const char* what);
    std::vector<std::shared_ptr<WorthData>> MakeUniqueBuildingsKeepRest(const OrderDeskSlotData& slot) const;
    void RewardsCanBeClaimed(const OrderDeskSlotData& slot, std::vector<std::shared_ptr<WorthData>> rewards,
                             int countObjectsToRemove, std::optional<engine::Vector2Int> start,
                             std::function<void(bool, Positions)> done);
    void AddRewardsForCompletedOrder(
        const std::vector<std::shared_ptr<WorthData>>& rewards, const Positions& positions,
        std::function<void(std::vector<std::pair<std::shared_ptr<IMapObject>, UsedReward>>)> done);
    SendOrderData CreateSendData(const std::vector<std::shared_ptr<IMapObject>>& toRemove,
                                 const std::unordered_map<Id<Product>, int>& usedProducts) const;
    void RemoveUsedMapObjects(const std::vector<std::shared_ptr<IMapObject>>& toRemove);
    void RemoveUsedProducts(const std::unordered_map<Id<Product>, int>& usedProducts);
    static void OnResponse(const std::vector<std::shared_ptr<IMapObject>>& placed,
                           std::vector<MapBuildingResponse> answer);

    // Timers.
    void InitTimersList();
    void RestoreTimers();
    void CheckActiveTimer(const Slot& slot);
    void SetTimerEntry(const OrderDeskSlotData& slot, std::shared_ptr<ITimer> timer);
    void HandleTimerActions(const std::shared_ptr<ITimer>& timer, const Slot& slot);
    void OnSlotTimerEnded(const Slot& slot);
    void RemoveTimer(OrderDeskSlotData& slot);
    void SkipTimer(OrderDeskSlotData& slot);
    void SkipOrder(const Slot& slot, const std::shared_ptr<ItemDisplayedOrder>& item);
    Slot SlotOf(const OrderDeskSlotData* slot) const;

    // Runs `action` after `seconds` of frame time (at once without frame hooks).
    void After(double seconds, std::function<void()> action);

    std::vector<OrderDeskSlotData> m_config;
    std::vector<std::shared_ptr<OrderDeskSlotData>> m_allOrders;
    std::vector<OrderStatusData> m_initialState;
    std::vector<std::shared_ptr<OrderDeskSlotData>> m_validOrders;
    std::map<OrderDeskType, std::unique_ptr<OrderDesk>> m_ordersDesks;
    OrderSlotTimers m_timers;
    TriggerList m_enableTriggers;
    TriggerList m_disableTriggers;
    std::set<const IConditionTrigger*> m_firedTriggers;
    std::set<const OrderDeskSlotData*> m_busySlots;
    std::set<const OrderDeskSlotData*> m_drawingSlots;
    bool m_checkTriggersOnStart = false;
    bool m_initialization = false;
    bool m_checkingIsReady = false;
    bool m_hasReadyToSendOrderCity = false;
    bool m_hasReadyToSendOrderFarm = false;
    bool m_skipNextOrderForFree = false;
    signals::ConnectionGroup m_connections;
    std::vector<IOrderMapObjectIcon*> m_icons;
    // The view each of m_icons stands over, side by side (compared, never read).
    std::vector<const MapObjectView*> m_iconTargets;
    signals::ScopedConnection m_iconsRelease;
    // The (type, level) pairs the new orders ask for, whose icons stand over their views, and the
    // city maps' announcements of views made as the camera reaches their objects and of views
    // handed back as it leaves them.
    std::vector<std::pair<int, int>> m_iconWanted;
    signals::ConnectionGroup m_lateViews;
    std::vector<rx::Disposable> m_waits;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
