/*
 * Fills an order desk panel with cards and carries their presses to the order desk service and
 * signals. UpdateView reads the desk's slots, takes a card for each slot with an order and dresses
 * it as live, claimable or on cooldown; Clear undoes this by dropping listeners and returning
 * cards and items to their pools, so a refresh is Clear followed by UpdateView. A sent, claimed or
 * skipped order refreshes after its card's disappear animation, a cancelled timer at once. Cards
 * are sorted when the panel is shown, and later refreshes put orders back at the places saved by
 * order id.
 */
#include "ui/panels/orderdesk/OrderDeskPanelMediator.h"

#include <algorithm>
#include <string>
#include <typeindex>

#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/OrderSignals.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/trade/orderdesk/IOrderDesk.h"
#include "contracts/trade/orderdesk/IOrderDeskService.h"
#include "contracts/trade/orderdesk/SlotInfo.h"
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
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/ui/RectTransform.h"
#include "trade/OrderHandOver.h"
#include "ui/panels/items/OrderItem.h"
#include "ui/panels/items/ShipRewardItem.h"
#include "ui/panels/orderdesk/OrderView.h"

namespace fd {
namespace {

const char* CooldownName(OrderTimerType type) {
    switch (type) {
        case OrderTimerType::After: return "After";
        case OrderTimerType::Before: return "Before";
        default: return "None";
    }
}

}  // namespace

// A special order's possible rewards on their way to a card, one a frame.
struct OrderDeskPanelLogic::SpecialRewardsFill {
    // A plain pointer is enough while Clear cancels pending fills before it pools the card.
    OrderView* card = nullptr;
    std::vector<std::shared_ptr<WorthData>> rewards;
    std::size_t next = 0;
    std::vector<int> shown;
};

// Callbacks hold their own copy of the m_alive pointer, so one that arrives after this object is
// gone reads false and leaves the dead members alone.
OrderDeskPanelLogic::~OrderDeskPanelLogic() {
    *m_alive = false;
    m_updateViewSubscription.Dispose();
    m_specialFills.Dispose();
}

void OrderDeskPanelLogic::Inject(ioc::Injector& in) {
    in(jGameManager)(jOrderDeskService)(jMapObjectsData)(jShowWindowSignal)(jSignalSendOrder)(jSignalSkipOrder);
    in(jSkipTimerHelper)(jSignalDisplayOrderFirst)(jTranslationTable)(jFrameHooks)(jQueltAnalytics);
    in.IfBound(jIconProvider);
}

std::string OrderDeskPanelLogic::Localize(std::string_view key) const {
    return jTranslationTable != nullptr ? jTranslationTable->GetTranslation(key).value_or(std::string(key))
                                        : std::string(key);
}

// ---- showing and hiding ----

void OrderDeskPanelLogic::ShowLogic() {
    // Sorting is on for this first fill. The order it gives is saved by SavePosition, and as the
    // flag is off afterwards, later refreshes restore those places instead of moving a card the
    // moment its order becomes ready.
    m_enableSort = true;
    UpdateView();
    SavePosition();
    m_enableSort = false;
    StartAnimationAppear(StateUpdateOrder::ShowPanel, nullptr);
    m_displayFirst = jSignalDisplayOrderFirst->AddListener([this](int id) { SetOrderFirst(id); });
}

void OrderDeskPanelLogic::HiddenLogic() {
    Clear();
    // Without saved places the next showing starts from a fresh sort, and with the timer list
    // empty its cooldown cards play their appearance again.
    m_ordersIndex.clear();
    m_orderTimerForAnimations.clear();
    m_displayFirst.Disconnect();
}

// ---- the refresh ----

void OrderDeskPanelLogic::UpdateView() {
    // Adds cards without removing old ones, so m_activeOrders has to be empty on entry; a second
    // call without Clear would show each order twice.
    OrderDeskPanelViewBase* view = DeskView();
    IOrderDesk* desk = jOrderDeskService->GetOrderDeskByType(DeskType());
    if (view == nullptr || desk == nullptr) {
        return;
    }
    m_ordersInfo = desk->AvailableOrders();
    for (const std::shared_ptr<SlotInfo>& info : m_ordersInfo) {
        if (info == nullptr || info->Order == nullptr) {
            continue;
        }
        OrderView* card = GetOrderView(info);
        if (card == nullptr) {
            continue;
        }
        const std::shared_ptr<OrderDeskSlotData>& order = info->Order;
        // A slot with a second or less left is shown as a live order.
        if (info->Timer != nullptr && info->Timer->TimeLeft() > 1.0f) {
            // Comes before InitOrderOnCooldown, which shows a special order's possible rewards
            // from the list collected here and logs an error when it is empty.
            SetAllRewards(*card, *order);
            InitOrderOnCooldown(*card, info);
            card->DisplayPriority = OrderDisplayPriority::Fifth;
            // The list remembers cards whose cooldown has already been announced, so a refresh
            // during the wait does not replay the animation. A card leaves the list when it shows
            // a live order, and so its next cooldown is animated again.
            if (std::find(m_orderTimerForAnimations.begin(), m_orderTimerForAnimations.end(), card) ==
                m_orderTimerForAnimations.end()) {
                m_orderTimerForAnimations.push_back(card);
                StartAnimationAppear(StateUpdateOrder::StartTimer, card);
            }
            if (order->SpecialOrder()) {
                card->SetSpecialStyleCooldown();
                card->SetSpecialRewardText(Localize("SPECIAL_ORDER_REWARD_ON_COOLDOWN"));
                card->SetSpecialRewardLabel(Localize("SPECIAL_ORDER_HEADER_ON_COOLDOWN"));
            }
            FD_LOG(LoggingChannel::Ui,
                   "Displaying order. Slot id: " + std::to_string(order->Id) + ", Order is on cooldown");
            continue;
        }
        FD_LOG(LoggingChannel::Ui, "Displaying order.Order Slot ID: " + std::to_string(order->Id) +
                                       ", Scenario: " + std::to_string(order->CurrentScenario) +
                                       ", Scenario index: " + std::to_string(order->CurrentIndex) +
                                       ", Requirement ID: " + std::to_string(order->RequirementId) +
                                       ", Reward ID: " + std::to_string(order->RewardId));
        std::erase(m_orderTimerForAnimations, card);
        if (order->CurrentStatus == OrderStatus::WaitForClaim) {
            card->DisplayPriority = OrderDisplayPriority::First;
            InitOrderWaitToClaim(*card, order);
        } else {
            InitOrder(*card, order);
        }
        // Set by StartAnimationDisappear when an order was sent, claimed or skipped; reset here so
        // that the animation plays once.
        if (card->PlayAppearAnimation) {
            card->PlayAppearAnimation = false;
            StartAnimationAppear(StateUpdateOrder::StartTimer, card);
        }
        if (order->SpecialOrder()) {
            card->SetSpecialStyle();
            card->SetSpecialRewardText(Localize("ACHIEVEMENT_ITEM_REWARD_LABEL"));
        }
    }
    if (m_enableSort) {
        SortCards();
    }
    if (DeskType() == OrderDeskType::City) {
        // A city desk is filled up to its full count with cards for empty slots. GetOrderView
        // appends the card to m_activeOrders, which is what ends the loop; when no card can be
        // made the break has to end it instead.
        while (m_activeOrders.size() < static_cast<std::size_t>(MAX_CITY_ORDERS_COUNT)) {
            OrderView* card = GetOrderView(std::make_shared<SlotInfo>());
            if (card == nullptr) {
                break;
            }
            card->OnInitInactiveOrder();
            card->GetGameObject().SetSiblingIndex(card->GetGameObject().Parent()->ChildCount());
        }
    }
    view->ActiveOrders = m_activeOrders;
    // Runs after sorting and the empty cards, since both move siblings. On the first fill nothing
    // is saved yet and the sorted order stands.
    RestorePositions();
}

void OrderDeskPanelLogic::SortCards() {
    std::vector<std::pair<OrderView*, std::shared_ptr<SlotInfo>>> shown;
    for (const auto& entry : m_activeOrders) {
        if (entry.second != nullptr && entry.second->Order != nullptr) {
            shown.push_back(entry);
        }
    }
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        if (a.first->DisplayPriority != b.first->DisplayPriority) {
            return a.first->DisplayPriority < b.first->DisplayPriority;
        }
        return a.second->Order->Position < b.second->Order->Position;
    });
    for (const auto& [card, info] : shown) {
        engine::GameObject& object = card->GetGameObject();
        // Moving the cards to the end one after another leaves them in sorted order. With A, B, C
        // on screen and C, A, B wanted, the steps give A B C, then B C A, then C A B.
        object.SetSiblingIndex(object.Parent() != nullptr ? object.Parent()->ChildCount() : 0);
    }
}

// Takes a card from the pool or makes one from the template, then pairs it with its slot in
// m_activeOrders. The info must not be null, though its order may be. Null comes back without a
// view, or when a new card is needed and the template, the container or the copy's OrderView is
// missing.
OrderView* OrderDeskPanelLogic::GetOrderView(const std::shared_ptr<SlotInfo>& info) {
    OrderDeskPanelViewBase* view = DeskView();
    if (view == nullptr) {
        return nullptr;
    }
    OrderView* card = nullptr;
    if (m_orderViewPool.empty()) {
        engine::GameObject* original = view->OrderTemplate();
        engine::GameObject* container = view->OrdersContainer();
        if (original == nullptr || container == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Ui, "The order desk panel lacks its card template or container");
            return nullptr;
        }
        engine::GameObject* made = engine::Instantiate(*original, container);
        const OrderDeskSlotData* order = info->Order.get();
        made->SetName((order != nullptr ? std::to_string(order->Id) : std::string("-")) + " Order " +
                      (order != nullptr ? CooldownName(order->CooldownType) : "") + " " +
                      std::to_string(container->ChildCount()));
        made->SetActive(true);
        card = made->GetComponent<OrderView>();
        if (card != nullptr) {
            card->Id = ++m_madeCards;
        }
    } else {
        card = m_orderViewPool.front();
        m_orderViewPool.erase(m_orderViewPool.begin());
        // Active before it is filled, because the reward pool treats items under an inactive card
        // as free.
        card->GetGameObject().SetActive(true);
    }
    if (card != nullptr) {
        m_activeOrders.emplace_back(card, info);
    }
    return card;
}

// Listeners ask for the slot at the time of the press rather than keeping it, as a card is paired
// anew on each refresh. Null means the card is not shown at present.
std::shared_ptr<SlotInfo> OrderDeskPanelLogic::SlotOfCard(const OrderView& card) const {
    for (const auto& [shown, info] : m_activeOrders) {
        if (shown == &card) {
            return info;
        }
    }
    return nullptr;
}

// ---- the looks ----

void OrderDeskPanelLogic::InitOrder(OrderView& card, const std::shared_ptr<OrderDeskSlotData>& order) {
    card.OnInitNormalOrder();
    card.SetButtonText(Localize("SHARED_BTN_SEND"));
    card.SetSkipOrderButtonVisibility(order->CanSkip);
    FillRequirements(card, *order);
    FillRewards(card, *order);
    // Kept in m_cardConnections so that Clear can drop them: a pooled card with an old listener
    // would answer one press twice after its next fill.
    m_cardConnections +=
        card.OnSendButtonClicked().AddListener([this](OrderView& view) { OnSendClick(view); });
    m_cardConnections +=
        card.OnSkipButtonClicked().AddListener([this](OrderView& view) { OnClickSkipOrder(view); });
}

void OrderDeskPanelLogic::InitOrderWaitToClaim(OrderView& card,
                                               const std::shared_ptr<OrderDeskSlotData>& order) {
    card.OnInitClaimableOrder();
    card.SetButtonText(Localize("BUTTON_CLAIM_LABEL"));
    FillRewards(card, *order);
    m_cardConnections +=
        card.OnSendButtonClicked().AddListener([this](OrderView& view) { OnSendClaim(view); });
}

// Needs both an order and a timer, which are read here without a check; UpdateView calls it after
// testing them.
void OrderDeskPanelLogic::InitOrderOnCooldown(OrderView& card, const std::shared_ptr<SlotInfo>& info) {
    const OrderDeskSlotData& order = *info->Order;
    card.OnInitCooldownOrder();
    HandleTimerActions(info->Timer, info->Timer->TimeoutDuration(), card);
    m_cardConnections +=
        card.OnSendButtonClicked().AddListener([this](OrderView& view) { OnClickSkipTimer(view); });
    // On the farm the look depends on the timer: one that is not an order timer gives the skip
    // text, an order timer of the Before kind shows the order's rewards, and the remaining kinds
    // give the next-order text.
    if (DeskType() == OrderDeskType::Farm) {
        if (order.TimerType != TimerType::OrderTimer) {
            card.SetSkipOrderText();
        } else if (order.CooldownType == OrderTimerType::Before) {
            FillRewards(card, order);
        } else {
            card.SetNextOrderText();
        }
    }
    if (order.SpecialOrder()) {
        FillRewardsSpecial(card, order);
    }
}

void OrderDeskPanelLogic::UpdateSkipButton(OrderView& view, bool orderIsReady) {
    view.SetOrderReadyBackGround(orderIsReady);
    if (engine::GameObject* enabled = view.SendEnabled()) {
        enabled->SetActive(orderIsReady);
    }
    if (engine::GameObject* disabled = view.SendDisabled()) {
        disabled->SetActive(!orderIsReady);
    }
}

void OrderDeskPanelLogic::FillRequirements(OrderView& card, OrderDeskSlotData& order) {
    // The lists go to the send signal, and this runs again on each refresh, so leftovers would
    // name buildings twice.
    order.MapObjectsToRemoveOnCompleteOrder.clear();
    order.ProductsUsedToCompleteOrder.clear();
    int met = 0;
    engine::GameObject* original = card.RequirementTemplate();
    engine::GameObject* parent = card.RequirementsContainer();
    for (const std::shared_ptr<WorthData>& item : order.CurrentRequirements) {
        if (item == nullptr) {
            continue;
        }
        // The buildings of that id and level on the Town and the Farm maps that are not blocked;
        // a type neither map holds is not counted.
        const std::vector<std::shared_ptr<IMapObject>> candidates =
            FreeOrderBuildings(*jGameManager, item->Id, item->Level);
        // Met when enough free buildings exist, and then just the needed ones are noted: with 3
        // free and 2 needed the first two go on the list, with 1 free and 2 needed none do. The
        // max keeps a negative amount from moving the end before the start.
        if (static_cast<int>(candidates.size()) >= item->Amount) {
            ++met;
            order.MapObjectsToRemoveOnCompleteOrder.insert(order.MapObjectsToRemoveOnCompleteOrder.end(),
                                                           candidates.begin(),
                                                           candidates.begin() + std::max(item->Amount, 0));
        }
        if (original == nullptr || parent == nullptr) {
            continue;
        }
        engine::GameObject* made = m_pools.TakeItem(*original, *parent);
        auto* requirement = made != nullptr ? made->GetComponent<OrderItem>() : nullptr;
        if (requirement == nullptr) {
            continue;
        }
        OrderCardPools::SetRequirementIcon(*requirement, jIconProvider, item->Id, item->Level);
        requirement->SetQuantity(static_cast<int>(candidates.size()), item->Amount);
        requirement->MapBuilding = jMapObjectsData->GetMapObjectData<MapBuilding>(item->Id, item->Level);
        m_cardConnections += requirement->OpenInfoPanelAction().AddListener(
            [this](const std::shared_ptr<MapBuilding>& building) { OpenInfoPanelAction(building); });
        m_orderItems.push_back(requirement);
    }
    // An order without requirements is ready, as 0 equals 0. A null entry adds to the size but not
    // to met, so it keeps the order from being ready.
    const bool ready = met == static_cast<int>(order.CurrentRequirements.size());
    // Of three requirements, three met give Second, one or two give Third and none gives Fourth;
    // UpdateView gives First to claimable orders and Fifth to cooldowns. While sorting is off the
    // old priority stays, since cards keep their places then.
    if (m_enableSort) {
        card.DisplayPriority = ready      ? OrderDisplayPriority::Second
                               : met == 0 ? OrderDisplayPriority::Fourth
                                          : OrderDisplayPriority::Third;
    }
    UpdateSkipButton(card, ready);
}

void OrderDeskPanelLogic::OpenInfoPanelAction(const std::shared_ptr<MapBuilding>& building) {
    // std::any gives back just the exact type stored, so the building goes in as a shared pointer
    // to IMapBuilding, the type a receiver has to ask for.
    jShowWindowSignal->Dispatch(std::type_index(typeid(IInfoMergeableItemView)),
                                std::any(std::static_pointer_cast<IMapBuilding>(building)));
}

void OrderDeskPanelLogic::FillRewards(OrderView& card, const OrderDeskSlotData& order) {
    if (order.CurrentRewards.empty()) {
        engine::Log::Error("Order without rewards, order id : " + std::to_string(order.Id));
        return;
    }
    for (const std::shared_ptr<WorthData>& reward : order.CurrentRewards) {
        if (reward == nullptr) {
            continue;
        }
        engine::GameObject* made = m_pools.TakeRewardItem(card);
        auto* item = made != nullptr ? made->GetComponent<ShipRewardItem>() : nullptr;
        if (item == nullptr) {
            continue;
        }
        m_pools.PlaceRewardIcon(*item, jIconProvider, *reward);
        item->SetQuantity(std::to_string(reward->Amount));
        if (reward->Id == kEnlargedRewardId) {
            item->AdjustImageTransform();
        }
    }
}

// Collected once per special order: a filled list is left as it is. The rewards of all scenarios
// are laid end to end with repeats and nulls, which PlaceNextSpecialReward passes over.
void OrderDeskPanelLogic::SetAllRewards(OrderView& card, OrderDeskSlotData& order) {
    if (!order.SpecialOrder() || !order.AllPossibleRewards.empty()) {
        return;
    }
    std::vector<std::shared_ptr<WorthData>> all;
    for (const auto& [scenario, requirements] : order.RequirementsCopy) {
        for (const auto& requirement : requirements) {
            if (requirement == nullptr) {
                continue;
            }
            for (const auto& reward : requirement->PossibleRewards) {
                if (reward == nullptr) {
                    continue;
                }
                all.insert(all.end(), reward->Rewards.begin(), reward->Rewards.end());
            }
        }
    }
    order.AllPossibleRewards = std::move(all);
    card.SpecialOrder = true;
}

void OrderDeskPanelLogic::FillRewardsSpecial(OrderView& card, const OrderDeskSlotData& order) {
    if (order.AllPossibleRewards.empty()) {
        engine::Log::Error("error, order id : " + std::to_string(order.Id));
        return;
    }
    // Shared because the fill outlives this call: the callback waiting for the next frame holds
    // it. It has its own copy of the reward list, so a change to the order in between does not
    // disturb the index.
    auto fill = std::make_shared<SpecialRewardsFill>();
    fill->card = &card;
    fill->rewards = order.AllPossibleRewards;
    PlaceNextSpecialReward(fill);
}

void OrderDeskPanelLogic::PlaceNextSpecialReward(const std::shared_ptr<SpecialRewardsFill>& fill) {
    // One item per distinct reward id, without amounts; the next one a frame later.
    while (fill->next < fill->rewards.size()) {
        // With ids 4, 4, 9 the first call places 4 and waits a frame; the second passes over the
        // repeated 4, places 9 and stops, as nothing is left. The index moves on before the
        // checks, so a skipped entry is not met again.
        const std::shared_ptr<WorthData> reward = fill->rewards[fill->next++];
        if (reward == nullptr ||
            std::find(fill->shown.begin(), fill->shown.end(), reward->Id) != fill->shown.end()) {
            continue;
        }
        fill->shown.push_back(reward->Id);
        engine::GameObject* made = m_pools.TakeRewardItem(*fill->card);
        if (auto* item = made != nullptr ? made->GetComponent<ShipRewardItem>() : nullptr) {
            m_pools.PlaceRewardIcon(*item, jIconProvider, *reward);
            item->DisableQuantity();
        }
        if (fill->next < fill->rewards.size()) {
            // Held in m_specialFills so that Clear can stop the rest of the row before the card
            // goes to another order.
            m_specialFills += rx::NextFrame(*jFrameHooks).Subscribe([this, fill, alive = m_alive](rx::Unit) {
                if (*alive) {
                    PlaceNextSpecialReward(fill);
                }
            });
        }
        return;
    }
}

// ---- timers ----

void OrderDeskPanelLogic::ShowTime(OrderView& card, const ITimer& timer, int secondsLeft) {
    // A tick that comes after the end gives a negative number, which is shown as zero.
    card.SetTime(UiUtilities::GetFormattedTimeFromSecondsShorted(std::max(secondsLeft, 0)));
    const std::shared_ptr<WorthData> price =
        jSkipTimerHelper != nullptr ? jSkipTimerHelper->GetWorthDataForTime(timer.TimeLeft()) : nullptr;
    if (price == nullptr) {
        // No price band covers the time left: the button offers nothing to pay.
        card.SetButtonText({});
        card.SetPriceIcon(false);
        return;
    }
    if (price->Amount < 1 || jOrderDeskService->SkipNextOrderForFree()) {
        card.SetButtonText(Localize("FREE_LABEL"));
        card.SetPriceIcon(false);
    } else {
        card.SetButtonText(std::to_string(price->Amount));
        card.SetPriceIcon(true);
    }
}

void OrderDeskPanelLogic::HandleTimerActions(const std::shared_ptr<ITimer>& timer, float duration,
                                             OrderView& card) {
    if (timer == nullptr) {
        return;
    }
    OrderView* view = &card;
    ITimer* raw = timer.get();
    // Ticks carry the elapsed time, so the time left is the duration minus it, cut to whole
    // seconds: 90 - 30.4 gives 59. The raw pointer avoids a cycle, as the listener hangs on the
    // timer's own signal.
    m_timerConnections += timer->OnTickAction().AddListener([this, view, raw, duration](float elapsed) {
        ShowTime(*view, *raw, static_cast<int>(duration - elapsed));
    });
    // All cards are rebuilt, not just this one. The card may serve another slot or none
    // afterwards, which is why FinishTimer checks that it is shown before animating it.
    m_timerConnections += timer->OnCancelTimerAction().AddListener([this, view] {
        Clear();
        UpdateView();
        StartAnimationAppear(StateUpdateOrder::FinishTimer, view);
    });
    ShowTime(card, *timer, static_cast<int>(timer->TimeLeft()));
}

// ---- presses ----

void OrderDeskPanelLogic::OnSendClick(OrderView& card) {
    // During the wait after a completed action the old cards are still on screen; this keeps an
    // order from being sent a second time.
    if (m_isUpdatingView) {
        return;
    }
    const std::shared_ptr<SlotInfo> info = SlotOfCard(card);
    if (info == nullptr || info->Order == nullptr) {
        return;
    }
    OrderView* view = &card;
    const std::shared_ptr<OrderDeskSlotData> order = info->Order;
    const int orderId = order->Id;
    // The answer may come later, so the callback carries the order id and checks m_alive before it
    // touches this object.
    jSignalSendOrder->Dispatch(order, order->MapObjectsToRemoveOnCompleteOrder,
                               order->ProductsUsedToCompleteOrder,
                               [this, view, orderId, alive = m_alive](bool done) {
                                   if (*alive) {
                                       OnActionDone(view, orderId, done);
                                   }
                               });
}

void OrderDeskPanelLogic::OnSendClaim(OrderView& card) {
    const std::shared_ptr<SlotInfo> info = SlotOfCard(card);
    if (info == nullptr || info->Order == nullptr) {
        return;
    }
    OrderView* view = &card;
    const int orderId = info->Order->Id;
    jOrderDeskService->SendClaim(info->Order, [this, view, orderId, alive = m_alive](bool done) {
        if (*alive) {
            OnActionDone(view, orderId, done);
        }
    });
}

void OrderDeskPanelLogic::OnActionDone(OrderView* card, int orderId, bool done) {
    // A refusal leaves the card and its listeners as they are, so the player can press again.
    if (!done) {
        if (OrderDeskPanelViewBase* view = DeskView()) {
            view->ShowNoSpace();
        }
        return;
    }
    jQueltAnalytics->SendSeaportOrder(std::to_string(orderId));
    StartAnimationDisappear(card);
    WaitAndUpdateView();
}

void OrderDeskPanelLogic::OnClickSkipOrder(OrderView& card) {
    const std::shared_ptr<SlotInfo> info = SlotOfCard(card);
    if (info == nullptr || info->Order == nullptr) {
        return;
    }
    const OrderDeskSlotData& order = *info->Order;
    jQueltAnalytics->SkipSeaportOrder(std::to_string(order.Id));
    // Filled before the dispatch, so it records the order as it was displayed even if a listener
    // changes the slot.
    auto shown = std::make_shared<ItemDisplayedOrder>();
    shown->order_id = order.Id;
    shown->order_index = order.CurrentIndex;
    shown->order_requirement_id = order.RequirementId;
    shown->order_reward_id = order.RewardId;
    jSignalSkipOrder->Dispatch(info->Order, shown);
    StartAnimationDisappear(&card);
    WaitAndUpdateView();
}

void OrderDeskPanelLogic::OnClickSkipTimer(OrderView& card) {
    const std::shared_ptr<SlotInfo> info = SlotOfCard(card);
    if (info != nullptr && info->Timer != nullptr) {
        jOrderDeskService->ShowSkipPopup(info->Timer);
    }
}

void OrderDeskPanelLogic::WaitAndUpdateView() {
    m_isUpdatingView = true;
    // A new action restarts the wait, so a single refresh follows the last one.
    m_updateViewSubscription.Dispose();
    // The wait follows the view's disappear animation, with 0.3 seconds when there is no view, so
    // that the card has time to leave before Clear pools it.
    const double wait = DeskView() != nullptr ? DeskView()->DisappearAnimationTime : 0.3;
    m_updateViewSubscription = rx::Timer(*jFrameHooks, wait).Subscribe([this, alive = m_alive](rx::Unit) {
        if (!*alive) {
            return;
        }
        Clear();
        UpdateView();
        m_isUpdatingView = false;
    });
}

// ---- animations and places ----

void OrderDeskPanelLogic::StartAnimationDisappear(OrderView* card) {
    if (card != nullptr) {
        card->Disappear();
        // Remembered on the card so that UpdateView lets the next live order on it appear with an
        // animation.
        card->PlayAppearAnimation = true;
    }
}

void OrderDeskPanelLogic::StartAnimationAppear(StateUpdateOrder reason, OrderView* card) {
    switch (reason) {
        case StateUpdateOrder::ShowPanel:
            for (const auto& [shown, info] : m_activeOrders) {
                if (info != nullptr && info->Order != nullptr) {
                    shown->PlayAnimationAppear();
                }
            }
            break;
        case StateUpdateOrder::FinishTimer:
            if (std::any_of(m_activeOrders.begin(), m_activeOrders.end(),
                            [card](const auto& entry) { return entry.first == card; })) {
                card->PlayAnimationAppear();
            }
            break;
        case StateUpdateOrder::StartTimer:
            if (card != nullptr) {
                card->PlayAnimationAppear();
            }
            break;
        case StateUpdateOrder::Send: break;
    }
}

// Keyed by order id rather than by card, because a refresh can give an order another card.
void OrderDeskPanelLogic::SavePosition() {
    m_ordersIndex.clear();
    for (const auto& [card, info] : m_activeOrders) {
        if (info != nullptr && info->Order != nullptr) {
            m_ordersIndex[info->Order->Id] = card->GetGameObject().GetSiblingIndex();
        }
    }
}

void OrderDeskPanelLogic::RestorePositions() {
    if (m_ordersIndex.empty()) {
        return;
    }
    for (const auto& [card, info] : m_activeOrders) {
        if (info == nullptr || info->Order == nullptr) {
            continue;
        }
        if (const auto found = m_ordersIndex.find(info->Order->Id); found != m_ordersIndex.end()) {
            card->GetGameObject().SetSiblingIndex(found->second);
        }
    }
}

void OrderDeskPanelLogic::SetOrderFirst(int id) {
    for (const auto& [card, info] : m_activeOrders) {
        if (info != nullptr && info->Order != nullptr && info->Order->Id == id) {
            card->GetGameObject().SetSiblingIndex(0);
            // Saved at once; otherwise the next refresh would put the order back at its old place.
            SavePosition();
            return;
        }
    }
}

// ---- clearing and pools ----

void OrderDeskPanelLogic::Clear() {
    // Pending fills and listeners go first, so that nothing acts on a card already in the pool.
    m_specialFills.Clear();
    m_cardConnections.DisconnectAll();
    m_timerConnections.DisconnectAll();
    m_orderItems.clear();
    m_pools.DeactivateAll();
    for (const auto& [card, info] : m_activeOrders) {
        card->Clear();
        m_orderViewPool.push_back(card);
    }
    m_activeOrders.clear();
    if (OrderDeskPanelViewBase* view = DeskView()) {
        view->ActiveOrders.clear();
    }
    // Drops a refresh still waiting, which after hiding would fill a closed panel, and the next
    // line lifts the block on sending that came with it.
    m_updateViewSubscription.Dispose();
    m_isUpdatingView = false;
}

}  // namespace fd
