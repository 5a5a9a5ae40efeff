/*
 * Implements the panel's passive side: it finds named parts, changes their look, runs the
 * animations and turns taps into signals, while the decisions come from outside. Reward tips are
 * copied from a template once per percentage, and each forwards its taps through the panel's one
 * RewardTipClicked signal. A tip moves between an open and a received state, with the received one
 * reached either at once or by animation. Without a tweener the reward and info panel changes jump
 * to their end state and the present button does not move. Running tweens are kept so that a new
 * animation or the object's end can stop them.
 */
#include "city/production/panels/FoodSupplyPanelView.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiQueries.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/balance/HudRewardsTooltip.h"

namespace fd {

namespace {

// The reward tips' animations have no elastic ease here: the overshooting one stands for it.
constexpr tween::Ease kTipEase = tween::Ease::OutBack;
// A received tip stays a little smaller than an open one; the animated and the immediate way both
// end at this scale.
constexpr float kReceivedTipScale = 0.9f;
constexpr double kInfoFadeSeconds = 0.3;
constexpr engine::Vector3 kPresentPunch{0.1f, 0.1f, 0.1f};
constexpr double kPresentPunchSeconds = 5.0;

// Each tab toggle and the tab it shows, in tab order.
constexpr std::pair<std::string_view, std::string_view> kTabParts[] = {
    {FoodSupplyPanelView::kCookingTab, FoodSupplyPanelView::kCookingPanel},
    {FoodSupplyPanelView::kFeedingTab, FoodSupplyPanelView::kFeedingPanel},
};

// Accepts null so that the result of a part lookup can be passed on unchecked.
void SetScale(engine::GameObject* object, float scale) {
    if (object != nullptr) {
        object->GetTransform().SetLocalScale({scale, scale, scale});
    }
}

}  // namespace

// ---- FoodSupplyRewardItem ----

FoodSupplyRewardItem::FoodSupplyRewardItem(const FoodSupplyRewardItem& other)
    : CloneableComponent(other), _disableTip(other._disableTip), Tweener(other.Tweener) {}

// The tween callbacks hold raw pointers to parts of this tip, so nothing may keep running once it
// is gone.
FoodSupplyRewardItem::~FoodSupplyRewardItem() {
    KillTweens();
}

// Searches on each call instead of keeping pointers, so a copied tip works on its own parts and
// not on those of the template.
engine::GameObject* FoodSupplyRewardItem::Part(std::string_view name) const {
    return ui::FindDescendant(GetGameObject(), name);
}

void FoodSupplyRewardItem::SetPartActive(std::string_view name, bool active) const {
    if (engine::GameObject* part = Part(name)) {
        part->SetActive(active);
    }
}

// Stopping may leave parts halfway through a scale. The callers therefore set the scales and
// switches they rely on themselves afterwards.
void FoodSupplyRewardItem::KillTweens() {
    for (tween::Tween& running : m_tweens) {
        running.Kill();
    }
    m_tweens.clear();
}

void FoodSupplyRewardItem::OnEnable() {
    // Dropping the old listener first keeps one tap from being reported twice if the tip is
    // enabled again.
    m_tipClick.Disconnect();
    if (engine::GameObject* part = Part(kTipButton)) {
        if (auto* button = part->GetComponent<ui::Button>()) {
            m_tipClick = button->OnClick().AddListener([this] {
                // Read at the tap, not when connecting, so the flag may change while the tip is
                // shown.
                if (!_disableTip) {
                    Clicked.Dispatch(*this);
                }
            });
        }
    }
}

void FoodSupplyRewardItem::OnDisable() {
    m_tipClick.Disconnect();
}

void FoodSupplyRewardItem::OnDestroy() {
    KillTweens();
}

// Sets only the data and the number; whether the tip looks open or received is left to ActivateFx,
// DisableWithoutFx and GetRewardFx. The label shows the soft currency alone, and a reward without
// any shows 0.
void FoodSupplyRewardItem::Initialize(const Reward& reward, int percent) {
    RewardData = reward;
    PercentValue = percent;
    // The panel has no picture for a reward: the icon stays empty.
    if (engine::GameObject* icon = Part(kIcon)) {
        if (auto* image = icon->GetComponent<ui::Image>()) {
            image->SetSprite(std::nullopt);
        }
    }
    if (engine::GameObject* text = Part(kCoinsText)) {
        if (auto* label = text->GetComponent<ui::Label>()) {
            label->SetText(std::to_string(reward.softCurrencyCount));
        }
    }
}

// The received state without animation, for rewards that need no celebration. It also cuts short a
// running GetRewardFx. The coins are switched off here, whereas the animation shrinks them to
// zero, so ActivateFx has to undo both.
void FoodSupplyRewardItem::DisableWithoutFx() {
    KillTweens();
    SetPartActive(kReceivedEffect, false);
    SetPartActive(kCoinsText, false);
    SetScale(&GetGameObject(), kReceivedTipScale);
    SetScale(Part(kCheckMark), 1.0f);
    SetPartActive(kCheckMark, true);
    SetPartActive(kApproachEffect, false);
    isDisabled = true;
}

// Only switches the effect on. GetRewardFx leaves it at scale zero, so after a received reward
// ActivateFx must run first or the effect stays invisible.
void FoodSupplyRewardItem::ShowOnApproachFx() {
    SetPartActive(kApproachEffect, true);
}

// Plays the change to the received state in two stages of kScaleFxDuration each. In the first the
// tip shrinks to 0.9, the coins and the approach effect shrink to zero and the received effect is
// on; in the second the check mark grows to full size.
void FoodSupplyRewardItem::GetRewardFx() {
    if (isDisabled) {
        return;
    }
    // Set before the animation starts, so that repeated calls during it do not start it over.
    // ActivateFx clears it.
    isDisabled = true;
    KillTweens();
    engine::GameObject* received = Part(kReceivedEffect);
    engine::GameObject* coins = Part(kCoinsText);
    engine::GameObject* check = Part(kCheckMark);
    engine::GameObject* approach = Part(kApproachEffect);
    // Scaled to zero before it is switched on, so the check mark does not flash at full size
    // before its delayed growth.
    SetScale(check, 0.0f);
    if (check != nullptr) {
        check->SetActive(true);
    }
    if (Tweener == nullptr) {
        // No time runs for the animation: its end at once.
        SetPartActive(kReceivedEffect, false);
        SetScale(&GetGameObject(), kReceivedTipScale);
        SetScale(coins, 0.0f);
        SetScale(check, 1.0f);
        SetScale(approach, 0.0f);
        SetPartActive(kApproachEffect, false);
        return;
    }
    if (received != nullptr) {
        received->SetActive(true);
        // A sequence serves as a timer here: after one interval the effect is switched off. The
        // link binds it to the effect's object, which the callback holds as a raw pointer.
        m_tweens.push_back(Tweener->NewSequence()
                               .AppendInterval(kScaleFxDuration)
                               .AppendCallback([received] { received->SetActive(false); })
                               .AsTween()
                               .SetLink(*received));
    }
    const engine::Vector3 tipScale{kReceivedTipScale, kReceivedTipScale, kReceivedTipScale};
    m_tweens.push_back(tween::ScaleTo(*Tweener, GetGameObject().GetTransform(), tipScale, kScaleFxDuration)
                           .SetEase(kTipEase));
    if (coins != nullptr) {
        m_tweens.push_back(
            tween::ScaleTo(*Tweener, coins->GetTransform(), {0.0f, 0.0f, 0.0f}, kScaleFxDuration)
                .SetEase(kTipEase));
    }
    if (check != nullptr) {
        m_tweens.push_back(
            tween::ScaleTo(*Tweener, check->GetTransform(), {1.0f, 1.0f, 1.0f}, kScaleFxDuration)
                .SetEase(kTipEase)
                .SetDelay(kScaleFxDuration));
    }
    // Switched off only when fully shrunk, so the effect fades out of sight instead of vanishing.
    if (approach != nullptr) {
        m_tweens.push_back(
            tween::ScaleTo(*Tweener, approach->GetTransform(), {0.0f, 0.0f, 0.0f}, kScaleFxDuration)
                .SetEase(kTipEase)
                .OnComplete([approach] { approach->SetActive(false); }));
    }
}

// Returns the tip to the open state from either received state, resetting both switches and
// scales. It also removes the approach highlight, so a highlight must be set after this call.
void FoodSupplyRewardItem::ActivateFx() {
    KillTweens();
    engine::GameObject* coins = Part(kCoinsText);
    if (coins != nullptr) {
        coins->SetActive(true);
        SetScale(coins, 1.0f);
    }
    SetScale(&GetGameObject(), 1.0f);
    SetPartActive(kCheckMark, false);
    SetScale(Part(kApproachEffect), 1.0f);
    SetPartActive(kApproachEffect, false);
    SetPartActive(kReceivedEffect, false);
    isDisabled = false;
}

// Asks for the part's own switch, so the answer does not depend on whether the panel around it is
// shown.
bool FoodSupplyRewardItem::ApproachShown() const {
    const engine::GameObject* part = Part(kApproachEffect);
    return part != nullptr && part->ActiveSelf();
}

bool FoodSupplyRewardItem::CheckMarkShown() const {
    const engine::GameObject* part = Part(kCheckMark);
    return part != nullptr && part->ActiveSelf();
}

// ---- FoodSupplyPanelView ----

FoodSupplyPanelView::~FoodSupplyPanelView() = default;

void FoodSupplyPanelView::Inject(ioc::Injector& in) {
    CloneableComponent::Inject(in);
    in(jTweener);
}

engine::GameObject* FoodSupplyPanelView::Part(std::string_view name) const {
    return ui::FindDescendant(GetGameObject(), name);
}

template <typename T>
T* FoodSupplyPanelView::PartComponent(std::string_view name) const {
    engine::GameObject* part = Part(name);
    return part != nullptr ? part->GetComponent<T>() : nullptr;
}

// Pairs each toggle with the controller of its tab, in tab order. A pair with a missing half is
// left out, so the remaining tabs still work.
void FoodSupplyPanelView::Awake() {
    CloneableComponent::Awake();
    m_tabToggles.clear();
    for (const auto& [toggleName, tabName] : kTabParts) {
        auto* toggle = PartComponent<ui::Toggle>(toggleName);
        auto* tab = PartComponent<FoodSupplyPanelController>(tabName);
        if (toggle == nullptr || tab == nullptr) {
            continue;
        }
        m_tabToggles.emplace_back(engine::ObjectRef<ui::Toggle>(toggle),
                                  engine::ObjectRef<FoodSupplyPanelController>(tab));
        const engine::ObjectRef<FoodSupplyPanelController> tabRef(tab);
        m_toggleConnections += toggle->OnValueChanged().AddListener([this, tabRef](bool on) {
            // Within a toggle group a change also raises the event of the toggle going off.
            // Ignoring it leaves one report per change, from the tab that was chosen.
            if (!on) {
                return;
            }
            // The reference yields null once the tab is gone, and that null is passed on to the
            // listeners.
            FoodSupplyPanelController* selected = tabRef.Get();
            TabToggleSelected.Dispatch(selected);
            HideToggles(selected);
        });
    }
}

BalancePanelView* FoodSupplyPanelView::BalancePanel() const {
    return PartComponent<BalancePanelView>(kBalancePanel);
}

HudRewardsTooltip* FoodSupplyPanelView::RewardsTooltip() const {
    return PartComponent<HudRewardsTooltip>(kRewardsTooltip);
}

// Connections and tweens go before the base class cleans up, so no callback reaches a view that is
// being taken apart.
void FoodSupplyPanelView::OnDestroy() {
    m_toggleConnections.DisconnectAll();
    m_tipClicks.DisconnectAll();
    m_presentTween.Kill();
    m_infoTween.Kill();
    CloneableComponent::OnDestroy();
}

// Keeps the tab order but leaves out controllers that no longer exist, so an index here need not
// match the toggle's.
std::vector<FoodSupplyPanelController*> FoodSupplyPanelView::TabControllers() const {
    std::vector<FoodSupplyPanelController*> controllers;
    for (const TabToggle& tab : m_tabToggles) {
        if (FoodSupplyPanelController* controller = tab.second.Get()) {
            controllers.push_back(controller);
        }
    }
    return controllers;
}

ui::ToggleGroup* FoodSupplyPanelView::TabsToggleGroup() const {
    return PartComponent<ui::ToggleGroup>(kTabs);
}

ui::Button* FoodSupplyPanelView::CloseButton() const {
    return PartComponent<ui::Button>(kCloseButton);
}
ui::Button* FoodSupplyPanelView::PresentButton() const {
    return PartComponent<ui::Button>(kPresentButton);
}
ui::Button* FoodSupplyPanelView::OpenInfoPanelButton() const {
    return PartComponent<ui::Button>(kOpenInfoButton);
}
ui::Button* FoodSupplyPanelView::CloseInfoPanelButton() const {
    return PartComponent<ui::Button>(kCloseInfoButton);
}

// The value is the filled share, 0 for empty and 1 for full, while the text is taken as given; the
// two are not checked against each other. A missing bar or label does not keep the other from
// being updated.
void FoodSupplyPanelView::SetProgressBar(float value, const std::string& text) {
    if (auto* bar = PartComponent<ui::Image>(kProgressBar)) {
        bar->SetFillAmount(value);
    }
    if (auto* label = PartComponent<ui::Label>(kCaloriesHint)) {
        label->SetText(text);
    }
}

float FoodSupplyPanelView::ProgressBarValue() const {
    const auto* bar = PartComponent<ui::Image>(kProgressBar);
    return bar != nullptr ? bar->FillAmount() : 0.0f;
}

std::string FoodSupplyPanelView::CaloriesHintText() const {
    const auto* label = PartComponent<ui::Label>(kCaloriesHint);
    return label != nullptr ? label->Text() : std::string();
}

float FoodSupplyPanelView::ProgressBarWidth() const {
    const auto* rect = PartComponent<ui::RectTransform>(kProgressBar);
    return rect != nullptr ? rect->Width() : 0.0f;
}

void FoodSupplyPanelView::SetOverlayActive(bool active) {
    if (engine::GameObject* part = Part(kOverlay)) {
        part->SetActive(active);
    }
}

void FoodSupplyPanelView::SetToolTipPanelActive(bool active) {
    if (engine::GameObject* part = Part(kToolTipPanel)) {
        part->SetActive(active);
    }
}

void FoodSupplyPanelView::SetStatusEffectVfxActive(bool active) {
    if (engine::GameObject* part = Part(kStatusEffectVfx)) {
        part->SetActive(active);
    }
}

// Returns the tip of this percentage, making it on the first request: asking for 25 twice gives
// the same Tip25. The percentage is the key, and Initialize overwrites it, so both must be given
// the same value. A found tip comes back in whatever state it had. Null when the template or its
// parent is missing.
FoodSupplyRewardItem* FoodSupplyPanelView::InstantiateTip(int percent) {
    for (FoodSupplyRewardItem* tip : m_rewardItems) {
        if (tip->PercentValue == percent) {
            return tip;
        }
    }
    engine::GameObject* tipTemplate = Part(kTipTemplate);
    engine::GameObject* parent = Part(kRewardTips);
    if (tipTemplate == nullptr || parent == nullptr) {
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*tipTemplate, parent);
    auto* tip = copy != nullptr ? copy->GetComponent<FoodSupplyRewardItem>() : nullptr;
    if (tip == nullptr) {
        return nullptr;
    }
    copy->SetName("Tip" + std::to_string(percent));
    // Handed over here because the tip does not fetch a tweener itself; without one GetRewardFx
    // would jump to its end.
    tip->Tweener = jTweener;
    tip->PercentValue = percent;
    m_tipClicks +=
        tip->Clicked.AddListener([this](FoodSupplyRewardItem& tapped) { RewardTipClicked.Dispatch(tapped); });
    m_rewardItems.push_back(tip);
    return tip;
}

// Reopens the tips the bar has not reached. The comparison is strict: at 50 percent the tip at 75
// is reopened, while those at 25 and 50 keep their state.
void FoodSupplyPanelView::ActivateRewardTips(int filledPercent) {
    for (FoodSupplyRewardItem* tip : m_rewardItems) {
        if (tip->PercentValue > filledPercent) {
            tip->ActivateFx();
        }
    }
}

void FoodSupplyPanelView::PlayGiftAnimation() {
    if (engine::GameObject* effects = Part(kPresentFx)) {
        for (std::size_t index = 0; index < effects->ChildCount(); ++index) {
            effects->GetChild(index).SetActive(true);
        }
        effects->SetActive(true);
    }
    // A punch stopped midway leaves the button at an odd scale. Stopping first and then resetting
    // to 1 keeps repeated calls from building on that scale.
    m_presentTween.Kill();
    if (engine::GameObject* button = Part(kPresentButton)) {
        button->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        if (jTweener != nullptr) {
            m_presentTween = tween::PunchScale(*jTweener, button->GetTransform(), kPresentPunch,
                                               kPresentPunchSeconds, 3, 1.0f)
                                 .SetLink(*button);
        }
    }
}

void FoodSupplyPanelView::StopGiftAnimation() {
    m_presentTween.Kill();
    if (engine::GameObject* button = Part(kPresentButton)) {
        button->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    // Only the children are switched off; the group around them stays on.
    if (engine::GameObject* effects = Part(kPresentFx)) {
        for (std::size_t index = 0; index < effects->ChildCount(); ++index) {
            effects->GetChild(index).SetActive(false);
        }
    }
}

// Hides the toggle of the open tab by transparency instead of switching it off, so it stays active
// and keeps its place in the toggle group. With the cooking tab open its toggle gets alpha 0 and
// the feeding toggle 1.
void FoodSupplyPanelView::HideToggles(const FoodSupplyPanelController* controller) {
    for (const TabToggle& tab : m_tabToggles) {
        ui::Toggle* toggle = tab.first.Get();
        if (toggle == nullptr) {
            continue;
        }
        if (auto* group = toggle->GetGameObject().GetComponent<ui::CanvasGroup>()) {
            group->SetAlpha(tab.second.Get() == controller ? 0.0f : 1.0f);
        }
    }
}

void FoodSupplyPanelView::ShowInfoPanel() {
    engine::GameObject* panel = Part(kInfoPanel);
    if (panel == nullptr) {
        return;
    }
    panel->SetActive(true);
    auto* group = panel->GetComponent<ui::CanvasGroup>();
    if (group == nullptr) {
        return;
    }
    // A fade-out still running has to stop here, or its completion would switch the panel off
    // again after it was opened. The fade-in then starts from transparent, even if the panel was
    // partly visible.
    m_infoTween.Kill();
    group->SetAlpha(0.0f);
    if (jTweener == nullptr) {
        group->SetAlpha(1.0f);
        return;
    }
    m_infoTween = tween::FadeTo(*jTweener, *group, 1.0f, kInfoFadeSeconds);
}

// The panel stays active during the fade of 0.3 seconds and is switched off by its completion.
// Without a canvas group or tweener it is switched off at once.
void FoodSupplyPanelView::HideInfoPanel() {
    engine::GameObject* panel = Part(kInfoPanel);
    if (panel == nullptr) {
        return;
    }
    panel->SetActive(true);
    auto* group = panel->GetComponent<ui::CanvasGroup>();
    m_infoTween.Kill();
    if (group == nullptr || jTweener == nullptr) {
        panel->SetActive(false);
        return;
    }
    // The callback holds the panel as a raw pointer, which is why OnDestroy stops this tween.
    m_infoTween = tween::FadeTo(*jTweener, *group, 0.0f, kInfoFadeSeconds).OnComplete([panel] {
        panel->SetActive(false);
    });
}

}  // namespace fd
