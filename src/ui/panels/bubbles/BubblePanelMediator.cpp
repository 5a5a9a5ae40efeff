/*
 * Runs the bubble panel from opening to closing, then builds its template and binds it. Opening
 * keeps a reference to the tapped bubble, and the buttons, price and countdown are set from that
 * bubble's data. Clicks lead to a claim or a purchase, which go through the bubble service, the
 * player's resources or the purchase provider. Those calls can change or remove the bubble, so the
 * stored reference is read again after them. One timer at most is held, and it is cancelled on
 * hiding, on a currency purchase and on destruction.
 */
#include "ui/panels/bubbles/BubblePanelMediator.h"

#include <string>
#include <typeinfo>
#include <utility>

#include "citylife/BubbleView.h"
#include "citylife/IBubbleService.h"
#include "citylife/bubbles/BubbleData.h"
#include "citylife/bubbles/BubbleSignals.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/store/StoreProducts.h"
#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "player/IPlayerResources.h"
#include "store/purchases/BankContext.h"
#include "store/purchases/PurchaseProviders.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/framework/UIMediatorContainer.h"

namespace fd {

BubblePanelMediator::BubblePanelMediator() = default;
// Defined here and not in the header because m_provider is a unique_ptr to a type the header only
// forward declares, and deleting it needs the full type.
BubblePanelMediator::~BubblePanelMediator() {
    StopBubbleTimer();
}

void BubblePanelMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jBubbleService)(jTimerManager)(jPlayerProfile)(jOnHudBottomPanelIsVisibleSignal)(jSignalRefreshBubbleData)(jIconProvider)(jBankContext);
}

// The pointer form of any_cast gives null, without throwing, when the parameter is empty or holds
// another type. The panel then still opens, with both buttons off and the counter hidden. The
// bubble reference has to be set before the three refresh steps, since each of them reads it.
void BubblePanelMediator::Show(const std::any& param) {
    BubbleView* const* tapped = std::any_cast<BubbleView*>(&param);
    m_bubbleView = engine::ObjectRef<BubbleView>(tapped != nullptr ? *tapped : nullptr);
    if (m_bubbleView.Get() == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, "[BubblePanel] opened without a bubble's view");
    }
    UIMediator::Show(param);
    RefreshBuyButton();
    RefreshBubbleTimer();
    SetInfo();
}

void BubblePanelMediator::RefreshBuyButton() {
    // Created on the first opening, when jBankContext has been injected, and kept for later
    // openings.
    if (m_provider == nullptr) {
        m_provider = std::make_unique<OffersPurchaseProvider>();
        m_provider->Initialize(*jBankContext);
    }
    // An opening is the one place where the purchase lock is released; OnBuyClicked sets it and
    // nothing else clears it.
    m_pendingPurchase = false;
    BubblePanelView* view = View();
    BubbleView* bubble = m_bubbleView.Get();
    if (view == nullptr) {
        return;
    }
    const bool forSale = bubble != nullptr && bubble->Data().BubbleState == BubbleState::Buy;
    if (ui::Button* buy = view->Buy()) {
        buy->GetGameObject().SetActive(forSale);
    }
    // Buy and claim are never on together: a bubble for sale turns on the first, another bubble
    // the second, and a missing bubble neither.
    if (ui::Button* claim = view->Claim()) {
        claim->GetGameObject().SetActive(bubble != nullptr && !forSale);
    }
    if (!forSale) {
        return;
    }
    const BubbleData& data = bubble->Data();
    ui::Image* icon = view->BuyIconImage();
    ui::Label* price = view->BuyIconPriceText();
    const PriceType type = data.BubblePrice.PriceType;
    // A currency price shows an icon and a plain number, so a value of 50 reads "50". The icon is
    // switched on again because an earlier refresh for a store offer may have switched it off.
    if (type == PriceType::Soft || type == PriceType::Hard) {
        if (icon != nullptr) {
            icon->GetGameObject().SetActive(true);
            const ui::Sprite* sprite = jIconProvider->GetCurrencySprite(type);
            icon->SetSprite(sprite != nullptr ? std::optional<ui::Sprite>(*sprite) : std::nullopt);
        }
        if (price != nullptr) {
            price->SetText(std::to_string(data.BubblePrice.GetPriceValue()));
        }
        return;
    }
    // With other price types the amount comes from the store product as text with a dollar sign
    // after it, so "4.99" reads "4.99$". Without a product the label is emptied, which keeps a
    // previous bubble's price from staying on it.
    if (icon != nullptr) {
        icon->GetGameObject().SetActive(false);
    }
    if (price != nullptr) {
        price->SetText(data.BankProduct != nullptr ? data.BankProduct->BankPrice() + "$" : std::string());
    }
}

// Restarts the countdown from the bubble's own remaining time. The old timer is cancelled first,
// because overwriting the pointer alone would not cancel it. The counter is hidden if there is no
// bubble, its LiveTime is below 1 or it is not for sale. For example, with a LiveTime of 60 and 42
// seconds left the count starts at 42; if the bubble reports no time left value, it starts at 60.
void BubblePanelMediator::RefreshBubbleTimer() {
    StopBubbleTimer();
    BubblePanelView* view = View();
    BubbleView* bubble = m_bubbleView.Get();
    if (view == nullptr) {
        return;
    }
    if (bubble == nullptr || bubble->Data().LiveTime < 1 || bubble->Data().BubbleState != BubbleState::Buy) {
        view->EnableTimeCounter(false);
        return;
    }
    // The bubble's own time left, so that a panel opened again goes on where the bubble is.
    const float left = bubble->LifeTimeLeft().value_or(static_cast<float>(bubble->Data().LiveTime));
    view->EnableTimeCounter(true);
    view->SetTimeCounter(left);
    // The callbacks capture this, so they also hold a weak pointer to m_alive, which expires with
    // the mediator. A late call then returns before it touches a member.
    const std::weak_ptr<bool> alive = m_alive;
    m_bubbleTimer = jTimerManager->StartServerTimerForDuration(
        left,
        [this, alive] {
            if (alive.expired()) {
                return;
            }
            // Cleared before closing, so that a StopBubbleTimer reached through the closing finds
            // no timer to cancel.
            m_bubbleTimer = nullptr;
            ClosePanel();
        },
        [this, alive](float /*elapsed*/) {
            if (alive.expired()) {
                return;
            }
            // The timer pointer is empty until the start call has returned and again after
            // StopBubbleTimer, so a tick at such a moment leaves the text as it is.
            if (BubblePanelView* shown = View(); shown != nullptr && m_bubbleTimer != nullptr) {
                shown->SetTimeCounter(m_bubbleTimer->TimeLeft());
            }
        });
}

void BubblePanelMediator::SetInfo() {
    // The claim button stays off for a bubble for sale: claiming it would hand out what was not
    // bought.
    BubblePanelView* view = View();
    BubbleView* bubble = m_bubbleView.Get();
    if (view == nullptr || bubble == nullptr || bubble->Data().BubbleState == BubbleState::Buy) {
        return;
    }
    if (ui::Button* claim = view->Claim()) {
        claim->GetGameObject().SetActive(true);
    }
}

void BubblePanelMediator::OnShown() {
    // Dropping the old connections first keeps one listener on each button if this runs again;
    // with two, a single click would claim two gifts.
    m_buttons.DisconnectAll();
    if (BubblePanelView* view = View()) {
        if (ui::Button* claim = view->Claim()) {
            m_buttons += claim->OnClick().AddListener([this] { ClaimReward(); });
        }
        if (ui::Button* buy = view->Buy()) {
            m_buttons += buy->OnClick().AddListener([this] { OnBuyClicked(); });
        }
    }
    jOnHudBottomPanelIsVisibleSignal->Dispatch(false);
}

void BubblePanelMediator::OnHidden() {
    StopBubbleTimer();
    m_buttons.DisconnectAll();
    jOnHudBottomPanelIsVisibleSignal->Dispatch(true);
}

void BubblePanelMediator::StopBubbleTimer() {
    if (m_bubbleTimer != nullptr) {
        // The member is emptied before the cancel, so code reached from CancelTimer already sees
        // no running timer, while the local pointer keeps the timer alive until the call returns.
        const std::shared_ptr<ITimer> timer = std::move(m_bubbleTimer);
        timer->CancelTimer(false);
    }
}

void BubblePanelMediator::ClosePanel() {
    if (BubblePanelView* view = View()) {
        view->Hide();
    }
}

// Places one gift for each click: a bubble with three gifts takes three clicks, and the third
// closes the panel. A bubble for sale is refused here too, whatever state the button is in.
void BubblePanelMediator::ClaimReward() {
    BubbleView* bubble = m_bubbleView.Get();
    if (bubble == nullptr || bubble->Data().BubbleState == BubbleState::Buy) {
        ClosePanel();
        return;
    }
    if (bubble->GiftBuildings().empty()) {
        jBubbleService->DisableBubble(*bubble);
        ClosePanel();
        return;
    }
    // One gift a claim, as a tap places one from a bubble of one building type.
    const int id = bubble->Data().BubbleID;
    jBubbleService->ClaimRewardByCount(*bubble, true);
    BubbleView* left = m_bubbleView.Get();
    // The id was read before the claim because the view may be gone after it. The panel stays open
    // only if the view still exists, has gifts left and is still the one the service holds under
    // that id.
    if (left == nullptr || left->GiftBuildings().empty() || jBubbleService->GetBubbleView(id) != left) {
        ClosePanel();
    }
}

// The lock is set before anything is bought, so a second click cannot pay twice. It stays set
// after a failed payment too, until the next opening.
void BubblePanelMediator::OnBuyClicked() {
    if (m_pendingPurchase) {
        return;
    }
    m_pendingPurchase = true;
    BubbleView* bubble = m_bubbleView.Get();
    OnBuyProductClicked(bubble != nullptr ? bubble->Data().BankProduct : nullptr);
}

void BubblePanelMediator::OnBuyProductClicked(const std::shared_ptr<IBankProduct>& product) {
    if (product != nullptr && m_provider != nullptr) {
        m_provider->BuyProductClicked(product);
        return;
    }
    BuyReward();
}

// Pays with the player's currency and closes the panel whether or not the price could be paid. The
// bubble turns into a gift only after the price has been removed, and it must do so before the
// claim. The price is copied first, so the check and the removal use the same value while the
// bubble's data changes.
void BubblePanelMediator::BuyReward() {
    BubbleView* bubble = m_bubbleView.Get();
    if (bubble == nullptr || bubble->Data().BubbleState != BubbleState::Buy) {
        ClosePanel();
        return;
    }
    IPlayerResources& resources = jPlayerProfile->PlayerResources();
    const Price price = bubble->Data().BubblePrice;
    if (resources.IsEnoughForBuy(&price, true, {})) {
        resources.RemoveCurrencyOrProduct(&price);
        // Bought: a gift from now on, its own lifetime stopped (the refresh), then its first gift
        // is placed.
        BubbleData bought = bubble->Data();
        bought.BubbleState = BubbleState::Gift;
        bubble->Data(bought);
        StopBubbleTimer();
        jSignalRefreshBubbleData->Dispatch(bought);
        // Listeners of the refresh signal may have removed the bubble, so the reference is read
        // again before the first gift is placed.
        if (BubbleView* paid = m_bubbleView.Get()) {
            jBubbleService->ClaimRewardByCount(*paid, true);
        }
    }
    ClosePanel();
}

namespace {

engine::GameObject& BubblePanelLabel(engine::GameObject& parent, std::string_view name,
                                     engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& child = PanelRect(parent, name, position, size);
    // The text takes no pointer hits itself, which leaves them to the button or image it lies on.
    child.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
    return child;
}

}  // namespace

// Builds the object tree that BubblePanelView searches by name, so a renamed child is no longer
// found and its accessor returns null. The anchors stretch the root across the parent's width at
// its bottom edge, with a fixed height of 420.
void BuildBubblePanel(engine::GameObject& root) {
    using View = BubblePanelView;
    auto& rect = root.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({0.0f, 420.0f});
    root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<View>();
    // Named after its view: scripts and logs call it so.
    root.SetName("BubblePanelView");
    engine::GameObject& claim = PanelButton(root, View::kClaimButton, {-200.0f, -120.0f}, {300.0f, 110.0f});
    BubblePanelLabel(claim, "Text", {0.0f, 0.0f}, {280.0f, 90.0f});
    engine::GameObject& buy = PanelButton(root, View::kBuyButton, {200.0f, -120.0f}, {300.0f, 110.0f});
    PanelImage(buy, "Icon", {-90.0f, 0.0f}, {70.0f, 70.0f});
    BubblePanelLabel(buy, "Price", {40.0f, 0.0f}, {180.0f, 90.0f});
    PanelButton(root, View::kCloseButton, {470.0f, 160.0f}, {90.0f, 90.0f});
    PanelButton(root, View::kGoToButton, {-470.0f, 160.0f}, {90.0f, 90.0f}).SetActive(false);
    engine::GameObject& counter = PanelImage(root, View::kTimeCounter, {0.0f, 140.0f}, {360.0f, 80.0f});
    BubblePanelLabel(counter, "TimeCounterText", {0.0f, 0.0f}, {340.0f, 70.0f});
    PanelImage(root, View::kCounterFolder, {0.0f, 40.0f}, {120.0f, 60.0f}).SetActive(false);
    engine::GameObject& rewards = PanelRect(root, View::kRewardItems, {0.0f, 40.0f}, {700.0f, 100.0f});
    // Stays inactive as the pattern that CreateRewardItem copies; the copies are switched on one
    // by one.
    PanelImage(rewards, "RewardItem", {0.0f, 0.0f}, {90.0f, 90.0f}).SetActive(false);
}

// The template is filed under the short name of the view's interface. One registered earlier under
// that name is kept.
void RegisterBubblePanel(assets::TemplateRegistry& registry) {
    const std::string name = ioc::ShortTypeName(typeid(IBubblePanelView));
    if (!registry.Has(name)) {
        registry.Register(name, &BuildBubblePanel);
    }
}

void BubblePanelBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<BubblePanelMediator>();
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterBubblePanel(*binder.GetInstance<assets::TemplateRegistry>());
    }
}

}  // namespace fd
