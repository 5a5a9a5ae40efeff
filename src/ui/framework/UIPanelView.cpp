/*
 * Takes a panel through show and hide, with m_visible deciding whether a hide still counts. Show
 * leads through BeginShow to InitSpecialEffects, which subscribes to the effects and starts them;
 * Hide, a camera swipe and FinalizeHideSpecialEffect lead to HideEffectEnded, which does the
 * closing work once per show. With no effect to play, the same end handlers are called directly
 * with null, so listeners get their signals either way.
 */
#include "ui/framework/UIPanelView.h"

#include "contracts/camera/SignalOnCameraSwiped.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "ui/framework/effects/PanelEffects.h"

namespace fd {

// A clone takes only the settings and the switched controls from this class: it starts not
// visible, without listeners or subscriptions, and its injected members are null.
UIPanelView::UIPanelView(const UIPanelView& other)
    : UIView(other),
      IsAutoClosing(other.IsAutoClosing),
      m_buttons(other.m_buttons),
      m_toggles(other.m_toggles),
      m_backgroundSettings(other.m_backgroundSettings) {}

UIPanelView::~UIPanelView() = default;

void UIPanelView::Inject(ioc::Injector& in) {
    UIView::Inject(in);
    in(jSignalOnCameraSwiped)(jSignalOnShownPanel)(jSignalOnHidePanel)(jHideWindowSignal)(jPopupManager)(jTweener);
}

void UIPanelView::OnCloned(const engine::CloneMap& clones) {
    UIView::OnCloned(clones);
    // The copied references still name the original's controls; without the remap a clone would
    // switch the buttons of the panel it was copied from.
    for (auto& button : m_buttons) {
        button = clones.Remap(button);
    }
    for (auto& toggle : m_toggles) {
        toggle = clones.Remap(toggle);
    }
}

ISpecialEffect* UIPanelView::SpecialShowEffect() const {
    return GetGameObject().GetComponent<UIPanelShowEffect>();
}

ISpecialEffect* UIPanelView::SpecialHideEffect() const {
    return GetGameObject().GetComponent<UIPanelHideEffect>();
}

bool UIPanelView::IsHideAnimationPlaying() const {
    const ISpecialEffect* effect = SpecialHideEffect();
    return effect != nullptr && effect->IsPlaying();
}

void UIPanelView::Show() {
    FD_LOG(LoggingChannel::Ui, "Panel <b>" + Name() + "</b> Show");
    EnsureRegistered();
    if (m_visible) {
        FD_LOG_ERROR(LoggingChannel::Debug, "PanelAlready visible.");
        return;
    }
    if (IsAutoClosing) {
        m_swipeConnection =
            jSignalOnCameraSwiped->AddListener([this](Vector3F swipe) { CameraSwiped(swipe); });
    }
    BeginShow();
}

void UIPanelView::BeginShow() {
    // Set before the effects start, because a show can end inside InitSpecialEffects, and a Hide
    // called from an OnShown listener is ignored while this is false.
    m_visible = true;
    InitSpecialEffects();
}

void UIPanelView::InitSpecialEffects() {
    DetachEffects();
    if (BaseSpecialEffect* show = GetGameObject().GetComponent<UIPanelShowEffect>()) {
        show->ProvideTweener(jTweener);
        m_effectConnections +=
            show->EffectStopped().AddListener([this](ISpecialEffect* e) { ShowEffectEnded(e); });
        m_effectConnections +=
            show->EffectCanceled().AddListener([this](ISpecialEffect* e) { ShowEffectEnded(e); });
    }
    m_subscribedHide = nullptr;
    if (BaseSpecialEffect* hide = GetGameObject().GetComponent<UIPanelHideEffect>()) {
        m_subscribedHide = hide;
        hide->ProvideTweener(jTweener);
        m_effectConnections +=
            hide->EffectStopped().AddListener([this](ISpecialEffect* e) { HideEffectEnded(e); });
        m_effectConnections +=
            hide->EffectCanceled().AddListener([this](ISpecialEffect* e) { HideEffectEnded(e); });
    }
    // Play comes after both subscriptions: an effect that ends inside Play would otherwise go
    // unheard, and a Hide called by an OnShown listener needs m_subscribedHide.
    if (ISpecialEffect* show = SpecialShowEffect()) {
        show->Play();
    } else {
        ShowEffectEnded(nullptr);
    }
}

void UIPanelView::ShowEffectEnded(ISpecialEffect* /*effect*/) {
    m_onShown.Dispatch(this);
    if (jSignalOnShownPanel != nullptr) {
        jSignalOnShownPanel->Dispatch(this);
    }
}

void UIPanelView::Hide() {
    FD_LOG(LoggingChannel::Ui, "Panel <b>" + Name() + "</b> Hide");
    // Released at the start of the hide, so that another swipe during the hide effect does not
    // play it again.
    m_swipeConnection = signals::ScopedConnection();
    // Only the hide effect this show listens to can end the hide (one added since is not heard).
    ISpecialEffect* hide = SpecialHideEffect();
    if (hide != nullptr && m_visible && m_subscribedHide.Get() == hide) {
        if (ISpecialEffect* show = SpecialShowEffect(); show != nullptr && show->IsPlaying()) {
            show->Stop();
        }
        hide->Play();
    } else {
        // Reached without a hide effect, with one added after the show, or when the panel is not
        // visible; HideEffectEnded ignores the last case.
        HideEffectEnded(nullptr);
    }
}

void UIPanelView::HideEffectEnded(ISpecialEffect* effect) {
    if (!m_visible) {
        return;
    }
    // Cleared before the callbacks, so a second end, or a Hide called from one of them, returns at
    // the check above. The effects are detached before them too, as a listener that shows the
    // panel again makes new subscriptions.
    m_visible = false;
    DetachEffects();
    m_swipeConnection = signals::ScopedConnection();
    // The mediator's close step raises WindowClosedSignal, so a queued panel may be shown before
    // this panel's own hide signals go out.
    CallNeedToHide();
    if (effect != nullptr) {
        if (auto* group = GetGameObject().GetComponent<ui::CanvasGroup>()) {
            // A faded-out panel waits in the cache at full alpha; a show effect starts its own fade.
            group->SetAlpha(1.0f);
        }
    }
    if (jSignalOnHidePanel != nullptr) {
        jSignalOnHidePanel->Dispatch(this);
    }
    m_onHide.Dispatch(this);
}

void UIPanelView::DetachEffects() {
    m_effectConnections.DisconnectAll();
    m_subscribedHide = nullptr;
}

void UIPanelView::CameraSwiped(Vector3F /*swipe*/) {
    Hide();
}

void UIPanelView::AddSwitchedButton(ui::Button& button) {
    m_buttons.emplace_back(&button);
}

void UIPanelView::AddSwitchedToggle(ui::Toggle& toggle) {
    m_toggles.emplace_back(&toggle);
}

void UIPanelView::SetButtonsAndTogglesEnabled(bool enabled) {
    // A control that no longer exists gives null and is skipped; its entry stays in the list.
    for (const auto& button : m_buttons) {
        if (ui::Button* live = button.Get()) {
            live->SetEnabled(enabled);
        }
    }
    for (const auto& toggle : m_toggles) {
        if (ui::Toggle* live = toggle.Get()) {
            live->SetEnabled(enabled);
        }
    }
}

void UIPanelView::SetButtonsClickable(bool isClickable) {
    for (const auto& button : m_buttons) {
        if (ui::Button* live = button.Get()) {
            live->SetInteractable(isClickable);
        }
    }
}

void UIPanelView::ShowPopup(std::shared_ptr<PopupSettings> settings,
                            std::function<void(PopupResult)> onResult) {
    jPopupManager->ShowForResult(std::move(settings), std::move(onResult));
}

bool UIPanelView::FinalizeHideSpecialEffect() {
    ISpecialEffect* hide = SpecialHideEffect();
    if (hide == nullptr) {
        return false;
    }
    hide->Stop();
    // Stop may already have run HideEffectEnded through the subscription. A panel still visible
    // here, for example because its hide effect was added after the show, is closed directly.
    if (m_visible) {
        HideEffectEnded(hide);
    }
    return true;
}

}  // namespace fd
