/*
 * Shows one card per ship, either an order with requirements and rewards or a running cooldown,
 * and passes the player's presses on to signals and the seaport service. UpdateView builds the
 * cards from the service's list into m_activeOrders, which ties each card to its order info and is
 * how a press finds its order. Changes go through Refill, which clears and rebuilds everything,
 * with cards returning to a pool between rounds. Sorting happens only on Show; later rebuilds put
 * ships back at the positions saved then, so cards do not jump about while the panel is open.
 */
#include "ui/panels/seaport/SeaportOrdersPanelMediator.h"

#include <algorithm>
#include <string>
#include <typeindex>

#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/OrderSignals.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/trade/seaport/ISeaportService.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/panels/IInfoMergeableItemView.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "core/utilities/UiUtilities.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "trade/OrderHandOver.h"
#include "trade/seaport/ShipRecords.h"
#include "ui/panels/items/OrderItem.h"
#include "ui/panels/items/ShipRewardItem.h"
#include "ui/panels/orderdesk/OrderView.h"
#include "vocabulary/WorthData.h"

namespace fd {

// The flag is shared with the reply callback of OnSendClick, which may still be held by someone
// after this object is gone. Setting it false turns such a late reply into a no-op.
SeaportOrdersPanelMediator::~SeaportOrdersPanelMediator() {
    *m_alive = false;
}

void SeaportOrdersPanelMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jGameManager)(jSeaportService)(jMapObjectsData)(jSignalSendShipOrder)(jSignalSkipShipOrder);
    in(jSkipTimerHelper)(jQueltAnalytics)(jTranslationTable);
    // The icon provider alone may be unbound; it then stays as it was and is handed on to the card
    // pools in that state.
    in.IfBound(jIconProvider);
}

std::string SeaportOrdersPanelMediator::Localize(std::string_view term) const {
    // A term the table lacks shows as its key, so that it is seen and not a blank button.
    const std::string key(term);
    if (jTranslationTable == nullptr) {
        return key;
    }
    return jTranslationTable->GetTranslation(key).value_or(key);
}

// ---- showing and hiding ----

void SeaportOrdersPanelMediator::Show(const std::any& param) {
    // The order matters: m_enableSort must be on while UpdateView runs, so that priorities are set
    // and cards sorted, and SavePosition must follow to record the sorted places. With the flag
    // off again, each Refill until the next Show keeps those places.
    UIMediator::Show(param);
    m_shown = true;
    m_enableSort = true;
    UpdateView();
    SavePosition();
    m_enableSort = false;
}

void SeaportOrdersPanelMediator::OnHidden() {
    // m_shown goes false first, so a Refill from a late reply only clears. Dropping the saved
    // positions lets the next Show sort afresh, because RestorePositions does nothing on an empty
    // map.
    m_shown = false;
    Clear();
    m_ordersIndex.clear();
    UIMediator::OnHidden();
}

// ---- the refresh ----

void SeaportOrdersPanelMediator::UpdateView() {
    // Cards are only appended here, so m_activeOrders must be empty on entry; Refill and OnHidden
    // see to that through Clear.
    SeaportOrdersPanelView* view = ViewVisible() ? View() : nullptr;
    if (view == nullptr) {
        return;
    }
    m_ordersInfo = jSeaportService->GetOrdersInfo();
    for (const std::shared_ptr<SeaportOrdersInfo>& info : m_ordersInfo) {
        // An entry with neither an order nor a timer has nothing to show. Past this check, a
        // missing timer means the order is present, which the else branch below relies on.
        if (info == nullptr || (info->Order == nullptr && info->CooldownTimer == nullptr)) {
            continue;
        }
        OrderView* card = TakeCard();
        if (card == nullptr) {
            break;
        }
        m_activeOrders.emplace_back(card, info);
        // The timer wins when an entry has both: the ship shows as cooling down and its order is
        // not filled in.
        if (info->CooldownTimer != nullptr) {
            InitOrderOnCooldown(*card, info->CooldownTimer);
            card->DisplayPriority = OrderDisplayPriority::Fifth;
            FD_LOG(LoggingChannel::Ui,
                   "Displaying order. Ship id: " + std::to_string(info->ShipId) + ", Order is on cooldown");
        } else {
            FD_LOG(LoggingChannel::Ui, "Displaying order. Ship id: " + std::to_string(info->ShipId) +
                                           ", Order ID: " + std::to_string(info->Order->Id));
            InitOrder(*card, *info->Order);
        }
        card->PlayAnimationAppear();
    }
    if (m_enableSort) {
        SortCards();
    }
    view->ActiveOrders = m_activeOrders;
    RestorePositions();
}

// Reuses the card that has waited longest, else clones the view's template. Clear returns cards in
// display order, so from an empty pool cards 1, 2, 3 go back as 1, 2, 3 and card 1 is taken first.
// A null result makes UpdateView stop adding cards.
OrderView* SeaportOrdersPanelMediator::TakeCard() {
    if (!m_orderViewPool.empty()) {
        OrderView* card = m_orderViewPool.front();
        m_orderViewPool.erase(m_orderViewPool.begin());
        card->GetGameObject().SetActive(true);
        return card;
    }
    SeaportOrdersPanelView* view = View();
    engine::GameObject* original = view != nullptr ? view->OrderTemplate() : nullptr;
    engine::GameObject* container = view != nullptr ? view->OrdersContainer() : nullptr;
    if (original == nullptr || container == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, "The seaport orders panel lacks its card template or container");
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(*original, container);
    made->SetName("Ship order " + std::to_string(++m_madeCards));
    made->SetActive(true);
    auto* card = made->GetComponent<OrderView>();
    if (card != nullptr) {
        card->Id = m_madeCards;
    }
    return card;
}

void SeaportOrdersPanelMediator::SortCards() {
    std::vector<OrderView*> cards;
    for (const auto& [card, info] : m_activeOrders) {
        cards.push_back(card);
    }
    // The sort is stable, so cards of equal priority keep the order in which the service listed
    // their ships.
    std::stable_sort(cards.begin(), cards.end(), [](const OrderView* a, const OrderView* b) {
        return a->DisplayPriority < b->DisplayPriority;
    });
    for (OrderView* card : cards) {
        engine::GameObject& object = card->GetGameObject();
        // Each card in turn is sent to the end of its parent, so the last one moved ends up last
        // and the whole run stands in sorted order.
        object.SetSiblingIndex(object.Parent() != nullptr ? object.Parent()->ChildCount() : 0);
    }
}

void SeaportOrdersPanelMediator::SavePosition() {
    m_ordersIndex.clear();
    for (const auto& [card, info] : m_activeOrders) {
        m_ordersIndex[info->ShipId] = card->GetGameObject().GetSiblingIndex();
    }
}

// Places are looked up by ship id, not by card or order, so a ship keeps its place when its order
// gives way to a cooldown or a new order. A ship without a saved place is left where it is.
void SeaportOrdersPanelMediator::RestorePositions() {
    if (m_ordersIndex.empty()) {
        return;
    }
    for (const auto& [card, info] : m_activeOrders) {
        if (const auto found = m_ordersIndex.find(info->ShipId); found != m_ordersIndex.end()) {
            card->GetGameObject().SetSiblingIndex(found->second);
        }
    }
}

// Matches by address among the cards now shown. A card already cleared gives null, which the press
// handlers treat as nothing to do.
std::shared_ptr<SeaportOrdersInfo> SeaportOrdersPanelMediator::InfoOfCard(const OrderView& card) const {
    for (const auto& [shown, info] : m_activeOrders) {
        if (shown == &card) {
            return info;
        }
    }
    return nullptr;
}

// ---- the looks ----

void SeaportOrdersPanelMediator::InitOrder(OrderView& card, ShipOrder& order) {
    card.OnInitNormalOrder();
    card.SetButtonText(Localize(kSendText));
    FillRequirements(card, order);
    FillRewards(card, order);
    // These listeners are added at each fill, and cards are reused, so Clear has to disconnect
    // them before a card returns to the pool; otherwise one press would act several times.
    m_cardConnections +=
        card.OnSendButtonClicked().AddListener([this](OrderView& view) { OnSendClick(view); });
    m_cardConnections +=
        card.OnSkipButtonClicked().AddListener([this](OrderView& view) { OnClickSkipOrder(view); });
}

void SeaportOrdersPanelMediator::InitOrderOnCooldown(OrderView& card, const std::shared_ptr<ITimer>& timer) {
    card.OnInitCooldownOrder();
    HandleTimerActions(timer, timer->TimeoutDuration(), card);
    // The same send button serves both looks: on a cooldown card it opens the skip popup instead
    // of sending an order.
    m_cardConnections +=
        card.OnSendButtonClicked().AddListener([this](OrderView& view) { OnClickSkipTimer(view); });
}

void SeaportOrdersPanelMediator::FillRequirements(OrderView& card, ShipOrder& order) {
    // The lists live in the order and outlast a refresh, so they are emptied before being
    // refilled; otherwise buildings from the previous fill would pile up.
    order.MapObjectsToRemoveOnCompleteOrder.clear();
    order.ProductsUsedToCompleteOrder.clear();
    std::size_t asked = 0;
    std::size_t met = 0;
    engine::GameObject* original = card.RequirementTemplate();
    engine::GameObject* parent = card.RequirementsContainer();
    for (const std::shared_ptr<ShipRequirements>& requirement : order.Requirements) {
        if (requirement == nullptr) {
            continue;
        }
        ++asked;
        const std::vector<std::shared_ptr<IMapObject>> found =
            FreeOrderBuildings(*jGameManager, requirement->BuildingId, requirement->BuildingLevel);
        // A negative amount counts as zero, which is met at once and keeps the range taken below
        // valid.
        const int amount = std::max(requirement->Amount, 0);
        // With 3 asked and 5 found, the first 3 are marked for removal and the card reads 3 of 3.
        // With 1 found, none is marked and it reads 1 of 3. This is settled before the item is
        // made, so a card lacking its template still gets a correct ready state.
        if (static_cast<int>(found.size()) >= amount) {
            ++met;
            order.MapObjectsToRemoveOnCompleteOrder.insert(order.MapObjectsToRemoveOnCompleteOrder.end(),
                                                           found.begin(), found.begin() + amount);
        }
        engine::GameObject* made =
            original != nullptr && parent != nullptr ? m_pools.TakeItem(*original, *parent) : nullptr;
        auto* item = made != nullptr ? made->GetComponent<OrderItem>() : nullptr;
        if (item == nullptr) {
            continue;
        }
        OrderCardPools::SetRequirementIcon(*item, jIconProvider, requirement->BuildingId,
                                           requirement->BuildingLevel);
        item->SetQuantity(std::min(static_cast<int>(found.size()), amount), amount);
        item->MapBuilding = jMapObjectsData->GetMapObjectData<MapBuilding>(requirement->BuildingId,
                                                                           requirement->BuildingLevel);
        m_cardConnections += item->OpenInfoPanelAction().AddListener(
            [this](const std::shared_ptr<MapBuilding>& building) { OpenInfoPanelAction(building); });
        m_orderItems.push_back(item);
    }
    // An order with no requirements has 0 met of 0 asked and is therefore ready. Readiness is
    // tested first below, so such an order gets Second and not Fourth, although met is 0.
    order.OrderIsReadyToSend = met == asked;
    if (m_enableSort) {
        card.DisplayPriority = order.OrderIsReadyToSend ? OrderDisplayPriority::Second
                               : met == 0               ? OrderDisplayPriority::Fourth
                                                        : OrderDisplayPriority::Third;
    }
    UpdateSkipButton(card, order.OrderIsReadyToSend);
}

// Switches the whole card between its two states: the background, and which of the two send
// objects is active. Either object may be absent from the card.
void SeaportOrdersPanelMediator::UpdateSkipButton(OrderView& card, bool ready) {
    card.SetOrderReadyBackGround(ready);
    if (engine::GameObject* enabled = card.SendEnabled()) {
        enabled->SetActive(ready);
    }
    if (engine::GameObject* disabled = card.SendDisabled()) {
        disabled->SetActive(!ready);
    }
}

void SeaportOrdersPanelMediator::FillRewards(OrderView& card, const ShipOrder& order) {
    if (order.Rewards.empty()) {
        engine::Log::Error("Ship order without rewards, order id : " + std::to_string(order.Id));
        return;
    }
    for (const std::shared_ptr<WorthData>& reward : order.Rewards) {
        // Rewards flagged to be ignored get no item on the card; they stay in the order itself.
        if (reward == nullptr || reward->IgnoreReward) {
            continue;
        }
        engine::GameObject* made = m_pools.TakeRewardItem(card);
        if (auto* item = made != nullptr ? made->GetComponent<ShipRewardItem>() : nullptr) {
            m_pools.PlaceRewardIcon(*item, jIconProvider, *reward);
            item->SetQuantity(std::to_string(reward->Amount));
        }
    }
}

void SeaportOrdersPanelMediator::OpenInfoPanelAction(const std::shared_ptr<MapBuilding>& building) {
    // std::any gives back only the exact type stored, so the building is cast to its interface
    // pointer first. Storing the MapBuilding pointer as it is would make an any_cast to the
    // interface pointer fail.
    jShowWindowSignal->Dispatch(std::type_index(typeid(IInfoMergeableItemView)),
                                std::any(std::static_pointer_cast<IMapBuilding>(building)));
}

// ---- cooldowns ----

void SeaportOrdersPanelMediator::ShowTime(OrderView& card, const ITimer& timer, int secondsLeft) {
    // The time shown comes from the caller and is held at zero or above, while the price is looked
    // up from the timer's own time left.
    card.SetTime(UiUtilities::GetFormattedTimeFromSecondsShorted(std::max(secondsLeft, 0)));
    const std::shared_ptr<WorthData> price =
        jSkipTimerHelper != nullptr ? jSkipTimerHelper->GetWorthDataForTime(timer.TimeLeft()) : nullptr;
    if (price == nullptr) {
        // No price band covers the time left: the button offers nothing to pay.
        card.SetButtonText({});
        return;
    }
    // A price below 1 costs nothing, so the button offers the skip for free.
    card.SetButtonText(price->Amount < 1 ? Localize(kFreeText) : Localize(kSkipText));
}

// Keeps a cooldown card up to date: each tick rewrites the time, and a cancelled timer rebuilds
// all cards. The tick handler holds plain pointers to the card and the timer, so Clear must drop
// these connections before the card is reused or the timer's info is released.
void SeaportOrdersPanelMediator::HandleTimerActions(const std::shared_ptr<ITimer>& timer, float duration,
                                                    OrderView& card) {
    OrderView* view = &card;
    ITimer* raw = timer.get();
    m_timerConnections += timer->OnTickAction().AddListener([this, view, raw, duration](float elapsed) {
        // Ticks report time elapsed, not time left: with a duration of 600 and 45.5 elapsed, 554.5
        // is cut to 554 seconds.
        ShowTime(*view, *raw, static_cast<int>(duration - elapsed));
    });
    m_timerConnections += timer->OnCancelTimerAction().AddListener([this] { Refill(); });
    // Fills in the time at once, so a reused card does not show an old value until the first tick.
    ShowTime(card, *timer, static_cast<int>(timer->TimeLeft()));
}

// ---- presses ----

void SeaportOrdersPanelMediator::OnSendClick(OrderView& card) {
    const std::shared_ptr<SeaportOrdersInfo> info = InfoOfCard(card);
    if (info == nullptr || info->Order == nullptr) {
        return;
    }
    // This copy keeps the order alive through the dispatch, as the reply may run Refill and empty
    // m_activeOrders.
    const std::shared_ptr<ShipOrder> order = info->Order;
    if (!order->OrderIsReadyToSend) {
        // The card shows what is missing; an order short of buildings is not handed on.
        FD_LOG_WARNING(LoggingChannel::Ui, "Seaport orders panel. Order " + std::to_string(order->Id) +
                                               " lacks buildings; the send is not passed on");
        return;
    }
    const int orderId = order->Id;
    // Hands over the buildings that FillRequirements picked at the last refresh. The reply may
    // come after the panel is hidden or destroyed, so it tests the shared flag before touching any
    // member and carries the order id by value.
    jSignalSendShipOrder->Dispatch(
        order, order->MapObjectsToRemoveOnCompleteOrder, order->ProductsUsedToCompleteOrder,
        [this, orderId, alive = m_alive](bool done) {
            if (!*alive) {
                return;
            }
            if (!done) {
                // A refused order leaves the cards as they are, and the notice needs a visible
                // view.
                if (SeaportOrdersPanelView* view = ViewVisible() ? View() : nullptr) {
                    view->ShowNoSpace();
                }
                return;
            }
            jQueltAnalytics->SendSeaportOrder(std::to_string(orderId));
            Refill();
        });
}

void SeaportOrdersPanelMediator::OnClickSkipOrder(OrderView& card) {
    const std::shared_ptr<SeaportOrdersInfo> info = InfoOfCard(card);
    if (info == nullptr || info->Order == nullptr) {
        return;
    }
    // The id is reported before the dispatch and the rebuild, while the info still describes the
    // order being skipped.
    jQueltAnalytics->SkipSeaportOrder(std::to_string(info->Order->Id));
    jSignalSkipShipOrder->Dispatch(info->Order);
    Refill();
}

void SeaportOrdersPanelMediator::OnClickSkipTimer(OrderView& card) {
    const std::shared_ptr<SeaportOrdersInfo> info = InfoOfCard(card);
    if (info != nullptr && info->CooldownTimer != nullptr) {
        // This only asks for the popup. The card changes later, when the timer reports a cancel
        // and the handler from HandleTimerActions refills the panel.
        jSeaportService->ShowSkipPopup(info->CooldownTimer);
    }
}

// Clearing happens even when the panel is hidden, but new cards are built only while it is shown.
void SeaportOrdersPanelMediator::Refill() {
    Clear();
    if (m_shown) {
        UpdateView();
    }
}

// ---- clearing ----

void SeaportOrdersPanelMediator::Clear() {
    for (const auto& [card, info] : m_activeOrders) {
        // Takes back the ready mark that FillRequirements set, so an order no longer on display is
        // not taken as ready; the next fill works it out again. Entries shown as cooldowns were
        // never filled and are left alone.
        if (info->Order != nullptr && info->CooldownTimer == nullptr) {
            info->Order->OrderIsReadyToSend = false;
        }
    }
    // Listeners go before the items and cards they point to are recycled, so no tick or press
    // reaches a card that is waiting in the pool.
    m_cardConnections.DisconnectAll();
    m_timerConnections.DisconnectAll();
    // These pointers refer to pooled items, so they are forgotten before the pools take the items
    // back.
    m_orderItems.clear();
    m_pools.DeactivateAll();
    for (const auto& [card, info] : m_activeOrders) {
        card->Clear();
        m_orderViewPool.push_back(card);
    }
    m_activeOrders.clear();
    if (SeaportOrdersPanelView* view = ViewVisible() ? View() : nullptr) {
        view->ActiveOrders.clear();
    }
}

}  // namespace fd
