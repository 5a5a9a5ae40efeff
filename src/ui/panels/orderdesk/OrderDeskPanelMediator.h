#pragma once

#include <any>
#include <map>
#include <memory>
#include <vector>

#include "contracts/ui/panels/IOrderDeskPanelViews.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"
#include "ui/panels/orderdesk/OrderCardPools.h"
#include "ui/panels/orderdesk/OrderDeskPanelView.h"

namespace fd::engine {
class GameObject;
class IFrameHooks;
}  // namespace fd::engine
namespace fd::localization {
class TranslationTable;
}

namespace fd {

class IGameManager;
class IIconProvider;
class IMapObjectsData;
class IOrderDeskService;
class IQueltAnalytics;
class ISkipTimerHelper;
class ITimer;
class MapBuilding;
class OrderDeskSlotData;
class OrderItem;
class OrderView;
class ShowWindowSignal;
class SignalDisplayOrderFirst;
class SignalSendOrder;
class SignalSkipOrder;
class SlotInfo;
class WorthData;
enum class OrderDeskType : std::int32_t;

// Why a card's appear animation starts.
enum class StateUpdateOrder { ShowPanel = 0, Send = 1, FinishTimer = 2, StartTimer = 3 };

// What the order desk panels do, whichever desk they show: read the desk's slots, fill one card per
// slot (a live order, a claimable one or a cooling one; placeholders fill the city desk up to six),
// sort them when the panel opens and keep their places while it stays open, and hand every press
// to the order desk service: a send through SignalSendOrder, a skip through SignalSkipOrder, a
// claim and the end of a cooldown through the service. A refused send or claim raises the
// no-space notice; a done one refreshes the cards after the leaving animation. Main thread only.
class OrderDeskPanelLogic {
public:
    static constexpr int MAX_CITY_ORDERS_COUNT = 6;
    static constexpr int kEnlargedRewardId = 248;

    virtual ~OrderDeskPanelLogic();

    void Inject(ioc::Injector& in);

    IGameManager* jGameManager = nullptr;
    IOrderDeskService* jOrderDeskService = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    SignalSendOrder* jSignalSendOrder = nullptr;
    SignalSkipOrder* jSignalSkipOrder = nullptr;
    ISkipTimerHelper* jSkipTimerHelper = nullptr;
    SignalDisplayOrderFirst* jSignalDisplayOrderFirst = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    IIconProvider* jIconProvider = nullptr;

    virtual OrderDeskType DeskType() const = 0;
    virtual OrderDeskPanelViewBase* DeskView() const = 0;

    // Sets the card's ready look and which of its send looks shows.
    virtual void UpdateSkipButton(OrderView& view, bool orderIsReady);
    void SetOrderFirst(int id);
    void UpdateView();
    void Clear();
    bool IsUpdatingView() const { return m_isUpdatingView; }
    const OrderDeskActiveOrders& ActiveOrders() const { return m_activeOrders; }

protected:
    void ShowLogic();
    void HiddenLogic();

private:
    OrderView* GetOrderView(const std::shared_ptr<SlotInfo>& info);
    void InitOrder(OrderView& card, const std::shared_ptr<OrderDeskSlotData>& order);
    void InitOrderWaitToClaim(OrderView& card, const std::shared_ptr<OrderDeskSlotData>& order);
    void InitOrderOnCooldown(OrderView& card, const std::shared_ptr<SlotInfo>& info);
    void FillRequirements(OrderView& card, OrderDeskSlotData& order);
    void FillRewards(OrderView& card, const OrderDeskSlotData& order);
    // Shows the possible rewards of a special order one icon a frame, one per distinct id; a fill
    // still running stops when the cards are cleared or the panel goes.
    void FillRewardsSpecial(OrderView& card, const OrderDeskSlotData& order);
    struct SpecialRewardsFill;
    void PlaceNextSpecialReward(const std::shared_ptr<SpecialRewardsFill>& fill);
    void SetAllRewards(OrderView& card, OrderDeskSlotData& order);
    void HandleTimerActions(const std::shared_ptr<ITimer>& timer, float duration, OrderView& card);
    void ShowTime(OrderView& card, const ITimer& timer, int secondsLeft);
    void OnSendClick(OrderView& card);
    void OnSendClaim(OrderView& card);
    void OnClickSkipOrder(OrderView& card);
    void OnClickSkipTimer(OrderView& card);
    void OnActionDone(OrderView* card, int orderId, bool done);
    void WaitAndUpdateView();
    void StartAnimationDisappear(OrderView* card);
    void StartAnimationAppear(StateUpdateOrder reason, OrderView* card);
    void SortCards();
    void SavePosition();
    void RestorePositions();
    std::shared_ptr<SlotInfo> SlotOfCard(const OrderView& card) const;
    std::string Localize(std::string_view key) const;
    void OpenInfoPanelAction(const std::shared_ptr<MapBuilding>& building);

    std::vector<std::shared_ptr<SlotInfo>> m_ordersInfo;
    std::vector<OrderItem*> m_orderItems;
    OrderDeskActiveOrders m_activeOrders;
    std::map<int, std::size_t> m_ordersIndex;
    OrderCardPools m_pools;
    std::vector<OrderView*> m_orderViewPool;
    std::vector<const OrderView*> m_orderTimerForAnimations;
    signals::ConnectionGroup m_cardConnections;
    signals::ConnectionGroup m_timerConnections;
    signals::ScopedConnection m_displayFirst;
    rx::Disposable m_updateViewSubscription;
    rx::CompositeDisposable m_specialFills;
    int m_madeCards = 0;
    bool m_enableSort = false;
    bool m_isUpdatingView = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The order desk panel mediator of one desk's view: the UI framework shows and hides it, the logic
// above fills it.
template <typename TView, typename TKey, OrderDeskType kDesk>
class OrderDeskBasePanelMediator : public UIMediator<TView, TKey>, public OrderDeskPanelLogic {
public:
    void Inject(ioc::Injector& in) override {
        UIMediator<TView, TKey>::Inject(in);
        OrderDeskPanelLogic::Inject(in);
    }
    OrderDeskType DeskType() const override { return kDesk; }
    OrderDeskPanelViewBase* DeskView() const override { return this->ViewVisible() ? this->View() : nullptr; }

protected:
    void Show(const std::any& param) override {
        UIMediator<TView, TKey>::Show(param);
        ShowLogic();
    }
    void OnHidden() override {
        HiddenLogic();
        UIMediator<TView, TKey>::OnHidden();
    }
};

class OrderDeskCityPanelMediator final
    : public OrderDeskBasePanelMediator<OrderDeskCityPanelView, IOrderDeskCityPanelView,
                                        static_cast<OrderDeskType>(1)> {};
class OrderDeskFarmPanelMediator final
    : public OrderDeskBasePanelMediator<OrderDeskFarmPanelView, IOrderDeskFarmPanelView,
                                        static_cast<OrderDeskType>(2)> {};

}  // namespace fd
