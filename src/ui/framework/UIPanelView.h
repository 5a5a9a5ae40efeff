#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "ui/framework/IUiBackground.h"
#include "ui/framework/UIView.h"
#include "vocabulary/Vector3F.h"

namespace fd::ui {
class Button;
class Toggle;
}  // namespace fd::ui

namespace fd::tween {
class Tweener;
}

namespace fd {

class HideWindowSignal;
class IPopupManager;
class BaseSpecialEffect;
class ISpecialEffect;
class PopupSettings;
class SignalOnCameraSwiped;
class SignalOnHidePanel;
class SignalOnShownPanel;
class UIPanelView;
enum class PopupResult;

class PanelViewSignal : public signals::Signal<UIPanelView*> {};

// Base of every panel. Show makes the panel visible at once and plays its show effect (a
// UIPanelShowEffect on its object); when that ends (at once without one) OnShown and
// SignalOnShownPanel are raised. Hide plays the hide effect (a UIPanelHideEffect); when that ends
// a visible panel becomes not visible, calls NeedToHide (its mediator's close step), then raises
// SignalOnHidePanel and OnHide. Only the first end of a hide after a show has an effect, and only
// the hide effect present at the show is played (one added later waits for the next show); a
// panel whose hide has ended waits at full canvas-group alpha.
//
// An auto-closing panel hides on a camera swipe while shown. A hide of a panel that is not visible
// has no effect. Injections are taken when bound. Main thread only.
class UIPanelView : public UIView {
public:
    UIPanelView() = default;
    UIPanelView(const UIPanelView& other);
    ~UIPanelView() override;

    void Inject(ioc::Injector& in) override;

    SignalOnCameraSwiped* jSignalOnCameraSwiped = nullptr;
    SignalOnShownPanel* jSignalOnShownPanel = nullptr;
    SignalOnHidePanel* jSignalOnHidePanel = nullptr;
    HideWindowSignal* jHideWindowSignal = nullptr;
    IPopupManager* jPopupManager = nullptr;
    tween::Tweener* jTweener = nullptr;

    bool IsAutoClosing = false;

    PanelViewSignal& OnShown() { return m_onShown; }
    PanelViewSignal& OnHide() { return m_onHide; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    const BackgroundMoveState& BackgroundSettings() const { return m_backgroundSettings; }
    void SetBackgroundSettings(const BackgroundMoveState& state) { m_backgroundSettings = state; }

    ISpecialEffect* SpecialShowEffect() const;
    ISpecialEffect* SpecialHideEffect() const;
    bool IsHideAnimationPlaying() const;

    virtual void Show();
    virtual void Hide();
    virtual void CameraSwiped(Vector3F swipe);

    // The buttons and toggles that SetButtonsAndTogglesEnabled and SetButtonsClickable switch.
    void AddSwitchedButton(ui::Button& button);
    void AddSwitchedToggle(ui::Toggle& toggle);
    virtual void SetButtonsAndTogglesEnabled(bool enabled);
    virtual void SetButtonsClickable(bool isClickable);

    // Forwards to the popup manager; nothing without one.
    void ShowPopup(std::shared_ptr<PopupSettings> settings, std::function<void(PopupResult)> onResult);
    // False without a hide effect; otherwise ends the hide effect at once and returns true.
    bool FinalizeHideSpecialEffect();

protected:
    void OnCloned(const engine::CloneMap& clones) override;
    // Marks the panel visible and begins its show effect, without the checks of Show (popups
    // show this way).
    void BeginShow();
    // Subscribes to the effects' ends and plays the show effect (or ends the show at once).
    void InitSpecialEffects();
    virtual void ShowEffectEnded(ISpecialEffect* effect);
    virtual void HideEffectEnded(ISpecialEffect* effect);

private:
    void DetachEffects();

    PanelViewSignal m_onShown;
    PanelViewSignal m_onHide;
    signals::ConnectionGroup m_effectConnections;
    // The hide effect the present show listens to.
    engine::ObjectRef<BaseSpecialEffect> m_subscribedHide;
    signals::ScopedConnection m_swipeConnection;
    std::vector<engine::ObjectRef<ui::Button>> m_buttons;
    std::vector<engine::ObjectRef<ui::Toggle>> m_toggles;
    BackgroundMoveState m_backgroundSettings;
    bool m_visible = false;
};

}  // namespace fd
