#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/ui/panels/ISeaportOrdersPanelView.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"
#include "ui/panels/orderdesk/OrderCardPools.h"
#include "ui/panels/seaport/SeaportOrdersPanelView.h"

namespace fd::localization {
class TranslationTable;
}

namespace fd {

class IGameManager;
class IIconProvider;
class IMapObjectsData;
class IQueltAnalytics;
class ISeaportService;
class ISkipTimerHelper;
class ITimer;
class MapBuilding;
class OrderItem;
class OrderView;
class SeaportOrdersInfo;
class ShipOrder;
class SignalSendShipOrder;
class SignalSkipShipOrder;

// The seaport orders panel's mediator: one card per ship with an active order, read from the
// seaport service (an order with its requirements, rewards, send and skip buttons, or, while the
// ship is away, its cooldown and the button that ends it), sorted ready, partly met, nothing met,
// away when the panel opens, each ship's card kept in its place while the panel stays open. A send
// goes through SignalSendShipOrder, only for an order whose requirements are all met; a skip
// through SignalSkipShipOrder; the end of a cooldown through the service's skip popup. A refused
// send raises the no-room notice; a done send, a skip and a cooldown's end refill the cards. Main
// thread only.
class SeaportOrdersPanelMediator final : public UIMediator<SeaportOrdersPanelView, ISeaportOrdersPanelView> {
public:
    // The terms of the card's main button: an order's send, a free end of a cooldown, a paid one.
    static constexpr std::string_view kSendText = "Localization/SHARED_BTN_SEND";
    static constexpr std::string_view kFreeText = "Localization/FREE_LABEL";
    static constexpr std::string_view kSkipText = "UICommon/SKIP_BUTTON_TEXT";

    SeaportOrdersPanelMediator() = default;
    ~SeaportOrdersPanelMediator() override;

    void Inject(ioc::Injector& in) override;

    IGameManager* jGameManager = nullptr;
    ISeaportService* jSeaportService = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    SignalSendShipOrder* jSignalSendShipOrder = nullptr;
    SignalSkipShipOrder* jSignalSkipShipOrder = nullptr;
    ISkipTimerHelper* jSkipTimerHelper = nullptr;
    IIconProvider* jIconProvider = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;

    // Fills one card per entry of the service's orders info (sorted only while the panel opens)
    // and puts the cards of ships seen at the opening back in their places.
    void UpdateView();
    // Returns every card, requirement and reward item to its pool and drops the cards' listeners.
    void Clear();
    const SeaportActiveOrders& ActiveOrders() const { return m_activeOrders; }

protected:
    void Show(const std::any& param) override;
    void OnHidden() override;

private:
    OrderView* TakeCard();
    void InitOrder(OrderView& card, ShipOrder& order);
    void InitOrderOnCooldown(OrderView& card, const std::shared_ptr<ITimer>& timer);
    void FillRequirements(OrderView& card, ShipOrder& order);
    void FillRewards(OrderView& card, const ShipOrder& order);
    void UpdateSkipButton(OrderView& card, bool ready);
    void HandleTimerActions(const std::shared_ptr<ITimer>& timer, float duration, OrderView& card);
    void ShowTime(OrderView& card, const ITimer& timer, int secondsLeft);
    void OnSendClick(OrderView& card);
    void OnClickSkipOrder(OrderView& card);
    void OnClickSkipTimer(OrderView& card);
    void OpenInfoPanelAction(const std::shared_ptr<MapBuilding>& building);
    void Refill();
    void SortCards();
    void SavePosition();
    void RestorePositions();
    std::shared_ptr<SeaportOrdersInfo> InfoOfCard(const OrderView& card) const;
    std::string Localize(std::string_view term) const;

    SeaportActiveOrders m_activeOrders;
    std::vector<std::shared_ptr<SeaportOrdersInfo>> m_ordersInfo;
    std::vector<OrderItem*> m_orderItems;
    std::map<int, std::size_t> m_ordersIndex;
    std::vector<OrderView*> m_orderViewPool;
    OrderCardPools m_pools;
    signals::ConnectionGroup m_cardConnections;
    signals::ConnectionGroup m_timerConnections;
    int m_madeCards = 0;
    bool m_enableSort = false;
    bool m_shown = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
