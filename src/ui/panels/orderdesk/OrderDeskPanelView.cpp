/*
 * Builds the city and farm order desk panels from code and drives how they open, close and show
 * the no-space notice. Closing takes two passes: the first Hide or a press on the close button
 * starts the leaving animations, and once the waits are over EndDisappearAnimation calls Hide
 * again, which then really hides the panel. Card lookups go through ActiveOrders, the map from
 * shown cards to their slots. OrderDeskPanelsBinds is the entry point: it binds the panel lookup,
 * then registers the templates and mediators when a template registry is bound.
 */
#include "ui/panels/orderdesk/OrderDeskPanelView.h"

#include <string>

#include "contracts/player/BalanceRecords.h"
#include "contracts/player/OrderDeskRecords.h"
#include "contracts/trade/orderdesk/SlotInfo.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/panels/IOrderDeskPanels.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/hud/panels/ShipNotificationButtonView.h"
#include "ui/panels/items/OrderItem.h"
#include "ui/panels/items/ShipRewardItem.h"
#include "ui/panels/orderdesk/OrderDeskPanelMediator.h"
#include "ui/panels/orderdesk/OrderView.h"
#include "ui/panels/orderdesk/ShipNotificationButtonMediator.h"

namespace fd {

// Copies the base and the two wait times. Members not listed here start from their defaults, so a
// copy has no close connection, no closing in progress and no recorded notice position until its
// own Initialize.
OrderCardsPanelView::OrderCardsPanelView(const OrderCardsPanelView& other)
    : UIPanelView(other),
      WaitTimeHidePanel(other.WaitTimeHidePanel),
      DisappearAnimationTime(other.DisappearAnimationTime) {}

// Looked up by name on each call rather than cached; the result is null when the panel has no such
// descendant, so callers check it.
engine::GameObject* OrderCardsPanelView::OrderTemplate() const {
    return ui::FindDescendant(GetGameObject(), kOrderTemplate);
}

engine::GameObject* OrderCardsPanelView::OrdersContainer() const {
    return ui::FindDescendant(GetGameObject(), kOrdersContainer);
}

engine::GameObject* OrderCardsPanelView::NoSpaceNotice() const {
    return ui::FindDescendant(GetGameObject(), kNoSpaceNotice);
}

ui::Button* OrderCardsPanelView::Close() const {
    engine::GameObject* close = ui::FindDescendant(GetGameObject(), kClose);
    return close != nullptr ? close->GetComponent<ui::Button>() : nullptr;
}

// Copies the keys out, so a caller can walk the cards even if ActiveOrders changes meanwhile. Null
// keys are not filtered here; Disappear checks for them.
std::vector<OrderView*> OrderDeskPanelViewBase::ShownCards() const {
    std::vector<OrderView*> cards;
    for (const auto& [card, slot] : ActiveOrders) {
        cards.push_back(card);
    }
    return cards;
}

// Linear search by order id. Slots without an order are skipped, and null means that no shown card
// carries the id.
OrderView* OrderDeskPanelViewBase::CardOfOrder(int id) const {
    for (const auto& [card, slot] : ActiveOrders) {
        if (card != nullptr && slot != nullptr && slot->Order != nullptr && slot->Order->Id == id) {
            return card;
        }
    }
    return nullptr;
}

namespace {

// Accepts a null card, so the result of CardOfOrder can be passed straight in; a missing button
// object or component gives null too.
ui::Button* ButtonOfCard(const OrderView* card, bool send) {
    engine::GameObject* button = card == nullptr ? nullptr : (send ? card->SendButton() : card->SkipButton());
    return button != nullptr ? button->GetComponent<ui::Button>() : nullptr;
}

}  // namespace

ui::Button* OrderCardsPanelView::GetButtonSendById(int id) const {
    return ButtonOfCard(CardOfOrder(id), true);
}

ui::Button* OrderCardsPanelView::GetButtonSkipById(int id) const {
    return ButtonOfCard(CardOfOrder(id), false);
}

void OrderCardsPanelView::Initialize(const std::any& param) {
    UIPanelView::Initialize(param);
    // Recorded once, before the notice has been moved by ShowNoSpace. Reading it again on a later
    // Initialize could take a raised position as the start, and each notice would then begin too
    // high.
    if (!m_noSpaceStartPosition.has_value()) {
        if (engine::GameObject* notice = NoSpaceNotice()) {
            m_noSpaceStartPosition = notice->GetTransform().Position();
        }
    }
}

void OrderCardsPanelView::ShowNoSpace() {
    engine::GameObject* notice = NoSpaceNotice();
    if (notice == nullptr) {
        return;
    }
    // A notice still rising is stopped first. Otherwise two tweens would write the same height,
    // and the older one would hide the notice while the newer one still runs.
    if (jTweener != nullptr) {
        jTweener->Kill(notice);
    }
    notice->SetActive(true);
    engine::Transform& transform = notice->GetTransform();
    // A stopped tween leaves the notice part of the way up, so it goes back to its start before
    // rising again.
    if (m_noSpaceStartPosition.has_value()) {
        transform.SetPosition(*m_noSpaceStartPosition);
    }
    // With no tweener nothing would switch the notice off later, so it is hidden at once.
    if (jTweener == nullptr) {
        notice->SetActive(false);
        return;
    }
    // Moves the height alone, reading the position afresh at each step so that x and z keep their
    // current values. The callbacks hold the notice's transform by reference, hence the link to
    // the notice; the target is what the Kill above finds the tween by.
    jTweener
        ->To([&transform] { return transform.Position().y; },
             [&transform](const float& y) {
                 engine::Vector3 position = transform.Position();
                 position.y = y;
                 transform.SetPosition(position);
             },
             kNoSpaceHeight, kNoSpaceSeconds)
        .SetTarget(notice)
        .SetLink(*notice)
        .OnComplete([notice] { notice->SetActive(false); });
}

void OrderCardsPanelView::ResetScrollRect() {
    engine::GameObject* scroll = ui::FindDescendant(GetGameObject(), kScroll);
    auto* rect = scroll != nullptr ? scroll->GetComponent<ui::ScrollRect>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    // One axis is reset: a rect that scrolls both ways takes the vertical branch and keeps its
    // horizontal position.
    if (rect->Vertical()) {
        rect->SetVerticalNormalizedPosition(1.0f);
    } else {
        rect->SetHorizontalNormalizedPosition(1.0f);
    }
}

void OrderCardsPanelView::Show() {
    UIPanelView::Show();
    ResetScrollRect();
    // After a finished close this flag is still true. Left so, the next Hide would skip the
    // leaving animation.
    m_isEndDisappearAnimation = false;
    m_disappearing = false;
    // Showing the panel again replaces the listener instead of adding a second one.
    m_close.Disconnect();
    if (ui::Button* close = Close()) {
        m_close = close->OnClick().AddListener([this] { Disappear(); });
    }
}

// The first call starts the animation and returns with the panel still on screen.
// EndDisappearAnimation then sets the flag and calls back in, and that second call reaches the
// base Hide and drops the close listener.
void OrderCardsPanelView::Hide() {
    if (!m_isEndDisappearAnimation) {
        Disappear();
        return;
    }
    UIPanelView::Hide();
    m_close.Disconnect();
}

void OrderCardsPanelView::Disappear() {
    // Further presses or Hide calls during the animation do nothing, so the waits are not started
    // twice.
    if (m_disappearing) {
        return;
    }
    m_disappearing = true;
    for (OrderView* card : ShownCards()) {
        if (card != nullptr) {
            card->DisappearAnimation();
        }
    }
    // Each desk's own version has to end in EndDisappearAnimation; without that the panel would
    // stay shown and the guard above would block every later attempt to close it.
    DisappearAnimation();
}

// Without a tweener the callback runs inside this call, so a whole close can finish before Hide
// returns. Otherwise the wait is linked to the panel's object, because the callbacks hold the
// panel's pointer.
void OrderCardsPanelView::AfterSeconds(double seconds, std::function<void()> then) {
    if (jTweener == nullptr) {
        then();
        return;
    }
    jTweener->NewSequence()
        .AppendInterval(seconds)
        .AppendCallback(std::move(then))
        .AsTween()
        .SetLink(GetGameObject());
}

void OrderCardsPanelView::EndDisappearAnimation() {
    // Must be set before Hide, which would otherwise start the leaving animation over again.
    m_isEndDisappearAnimation = true;
    m_disappearing = false;
    Hide();
}

// An empty path means the animator on the panel's root. A missing object or animator is skipped
// quietly; the waits do not depend on it, so the panel still closes.
void OrderCardsPanelView::Trigger(std::string_view animatorPath, std::string_view trigger) {
    engine::GameObject* object =
        animatorPath.empty() ? &GetGameObject() : ui::FindDescendant(GetGameObject(), animatorPath);
    if (object == nullptr) {
        return;
    }
    if (auto* animator = object->GetComponent<engine::Animator>()) {
        animator->SetTrigger(trigger);
    }
}

// Two steps: the eight ball leaves first, then after firstWait the panel itself, which hides
// WaitTimeHidePanel later. Waits of 0.5 and 1 second would hide it after 1.5 seconds. The trigger
// is kept as a view until the first wait ends, so it must point to text that lives that long, as a
// string literal does.
void OrderCardsPanelView::EightBallDisappearAnimation(std::string_view trigger, double firstWait) {
    Trigger(kEightBall, trigger);
    AfterSeconds(firstWait, [this, trigger] {
        Trigger({}, trigger);
        AfterSeconds(WaitTimeHidePanel, [this] { EndDisappearAnimation(); });
    });
}

void OrderDeskCityPanelView::DisappearAnimation() {
    EightBallDisappearAnimation("Disappear", WaitTimeForSeaportAnimator);
}

// This desk's template has no eight ball, so the root animates at once and there is a single wait.
void OrderDeskFarmPanelView::DisappearAnimation() {
    Trigger({}, "Disappear");
    AfterSeconds(WaitTimeHidePanel, [this] { EndDisappearAnimation(); });
}

// ---- templates ----

namespace {

engine::GameObject& OrderDeskLabel(engine::GameObject& parent, std::string_view name,
                                   engine::Vector2 position) {
    engine::GameObject& child = PanelRect(parent, name, position, {280.0f, 40.0f});
    // Labels ignore raycasts, so a press on the text reaches the button beneath it.
    child.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
    return child;
}

// The order card: its switched parts start off; the looks switch them.
void BuildOrderCard(engine::GameObject& card, bool farm) {
    card.AddComponent<OrderView>().FarmOrder = farm;
    card.AddComponent<engine::Animator>();
    // These parts must exist before the lookups below, which dereference their results unchecked:
    // kSwitchedParts has to list both containers and both timer folders.
    for (std::string_view part : OrderView::kSwitchedParts) {
        PanelRect(card, part, {0.0f, 0.0f}, {300.0f, 400.0f}).SetActive(false);
    }
    engine::GameObject& requirements = *ui::FindDescendant(card, OrderView::kRequirementsContainer);
    requirements.GetComponent<ui::RectTransform>()->SetAnchoredPosition({0.0f, 110.0f});
    requirements.GetComponent<ui::RectTransform>()->SetSizeDelta({300.0f, 90.0f});
    requirements.AddComponent<ui::HorizontalLayoutGroup>().SetSpacing(10.0f);
    engine::GameObject& rewards = *ui::FindDescendant(card, OrderView::kRewardsContainer);
    rewards.GetComponent<ui::RectTransform>()->SetAnchoredPosition({0.0f, 0.0f});
    rewards.GetComponent<ui::RectTransform>()->SetSizeDelta({300.0f, 90.0f});
    rewards.AddComponent<ui::HorizontalLayoutGroup>().SetSpacing(10.0f);
    // Both folders hold a label of the same name; the parent folder tells them apart.
    OrderDeskLabel(*ui::FindDescendant(card, OrderView::kTimerFolder), "Timer", {0.0f, 40.0f});
    OrderDeskLabel(*ui::FindDescendant(card, OrderView::kTimerFolderSpecial), "Timer", {0.0f, 40.0f});
    OrderDeskLabel(card, OrderView::kRewardTextLabel, {0.0f, -60.0f});
    OrderDeskLabel(card, OrderView::kLabelCd, {0.0f, 170.0f});

    engine::GameObject& send = PanelButton(card, OrderView::kSendButton, {0.0f, -150.0f}, {200.0f, 70.0f});
    OrderDeskLabel(send, "Label", {0.0f, 0.0f});
    PanelRect(send, "PriceIcon", {80.0f, 0.0f}, {40.0f, 40.0f}).SetActive(false);
    PanelButton(card, OrderView::kSkipButton, {120.0f, 170.0f}, {50.0f, 50.0f}).SetActive(false);

    engine::GameObject& requirement =
        PanelRect(card, OrderView::kRequirementTemplate, {0.0f, 0.0f}, {80.0f, 80.0f});
    requirement.AddComponent<OrderItem>();
    auto& icon =
        PanelRect(requirement, OrderItem::kIcon, {0.0f, 0.0f}, {80.0f, 80.0f}).AddComponent<ui::Image>();
    // The colour goes on the image that also serves as the button's target graphic.
    icon.SetColor(ui_colors::kToggle);
    requirement.AddComponent<ui::Button>().SetTargetGraphic(&icon);
    // The two quantity labels share one place, so the not-ready one starts off to keep them from
    // overlapping.
    OrderDeskLabel(requirement, OrderItem::kQuantity, {0.0f, -30.0f});
    OrderDeskLabel(requirement, OrderItem::kQuantityNotReady, {0.0f, -30.0f}).SetActive(false);
    requirement.SetActive(false);

    engine::GameObject& reward = PanelRect(card, OrderView::kRewardTemplate, {0.0f, 0.0f}, {80.0f, 80.0f});
    reward.AddComponent<ShipRewardItem>();
    PanelRect(reward, ShipRewardItem::kContainer, {0.0f, 0.0f}, {80.0f, 80.0f});
    OrderDeskLabel(reward, ShipRewardItem::kQuantity, {0.0f, -30.0f});
    reward.SetActive(false);
}

}  // namespace

void RegisterOrderCardsPanelTemplate(assets::TemplateRegistry& registry, const std::type_info& key, bool farm,
                                     bool eightBall, void (*addView)(engine::GameObject& root)) {
    const std::string name = ioc::ShortTypeName(key);
    // The first registration of a name wins; calling again for the same view changes nothing.
    if (registry.Has(name)) {
        return;
    }
    // The arguments are captured by value because the registry keeps the builder. addView is a
    // plain function pointer, so callers can pass only lambdas without captures.
    registry.Register(name, [farm, eightBall, addView](engine::GameObject& root) {
        auto& panel = root.AddComponent<ui::RectTransform>();
        // Anchors at opposite corners with no extra size make the panel fill its parent.
        panel.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        panel.SetSizeDelta({0.0f, 0.0f});
        root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
        root.AddComponent<ui::CanvasGroup>();
        root.AddComponent<engine::Animator>();
        addView(root);
        PanelButton(root, OrderCardsPanelView::kClose, {440.0f, 800.0f}, {100.0f, 100.0f});
        if (eightBall) {
            PanelRect(root, OrderCardsPanelView::kEightBall, {-400.0f, 800.0f}, {150.0f, 150.0f})
                .AddComponent<engine::Animator>();
        }
        engine::GameObject& notice =
            PanelRect(root, OrderCardsPanelView::kNoSpaceNotice, {0.0f, 0.0f}, {600.0f, 80.0f});
        notice.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
        notice.SetActive(false);

        // Cards in a grid of three columns, from the top of the list down.
        engine::GameObject& scroll =
            PanelRect(root, OrderCardsPanelView::kScroll, {0.0f, 100.0f}, {1000.0f, 1300.0f});
        scroll.AddComponent<ui::ScrollRect>();
        engine::GameObject& orders = PanelRect(scroll, "Orders", {0.0f, 0.0f}, {1000.0f, 1300.0f});
        auto& grid = orders.AddComponent<ui::GridLayoutGroup>();
        // Three columns fit the width of 1000: 3 * 320 + 2 * 10 = 980, while a fourth would need
        // 1310. Six cards take two rows, 2 * 420 + 10 = 850 of the 1300 height.
        grid.SetCellSize({320.0f, 420.0f});
        grid.SetSpacing({10.0f, 10.0f});
        // Placed under the root rather than in the grid, so the inactive template is not one of
        // the grid's children.
        engine::GameObject& card =
            PanelRect(root, OrderCardsPanelView::kOrderTemplate, {0.0f, 0.0f}, {320.0f, 420.0f});
        BuildOrderCard(card, farm);
        card.SetActive(false);
    });
}

// The view interfaces serve as keys here and again in ShownPanel, so both places must name the
// same types.
void RegisterOrderDeskPanels(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder) {
    RegisterOrderCardsPanelTemplate(
        registry, typeid(IOrderDeskCityPanelView), false, true,
        [](engine::GameObject& root) { root.AddComponent<OrderDeskCityPanelView>(); });
    RegisterOrderCardsPanelTemplate(
        registry, typeid(IOrderDeskFarmPanelView), true, false,
        [](engine::GameObject& root) { root.AddComponent<OrderDeskFarmPanelView>(); });
    mediationBinder.Bind<UIMediatorContainer>().To<OrderDeskCityPanelMediator>();
    mediationBinder.Bind<UIMediatorContainer>().To<OrderDeskFarmPanelMediator>();
    // The HUD's desk buttons (made with the HUD's template).
    mediationBinder.Bind<ShipNotificationButtonView>().To<ShipNotificationButtonMediator>();
}

namespace {

// The desk panels on screen, as the UI manager holds them under their desks' keys.
class OrderDeskPanels final : public IOrderDeskPanels {
public:
    // Must run before ShownPanel, which uses the manager without a check.
    void Inject(ioc::Injector& in) { in(jUIManager); }

    // Null when the desk's view is not active, when the active view is not an order desk panel, or
    // when the type is neither desk.
    OrderDeskPanelViewBase* ShownPanel(OrderDeskType type) const override {
        switch (type) {
            case OrderDeskType::City:
                return dynamic_cast<OrderDeskPanelViewBase*>(
                    jUIManager->GetActiveView(typeid(IOrderDeskCityPanelView)));
            case OrderDeskType::Farm:
                return dynamic_cast<OrderDeskPanelViewBase*>(
                    jUIManager->GetActiveView(typeid(IOrderDeskFarmPanelView)));
            default: return nullptr;
        }
    }

    IUIManager* jUIManager = nullptr;
};

}  // namespace

void OrderDeskPanelsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IOrderDeskPanels>().To<OrderDeskPanels>().ToSingleton();
    // The registry has to be bound before this runs. Without it the panel lookup is still bound,
    // but the templates and the mediators, including the HUD button's, are not.
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterOrderDeskPanels(*binder.GetInstance<assets::TemplateRegistry>(),
                                context.GetMediationBinder());
    }
}

}  // namespace fd
