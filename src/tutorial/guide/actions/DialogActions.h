#pragma once

#include <optional>
#include <string>
#include <typeindex>

#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "tutorial/guide/actions/TutorialAction.h"

namespace fd {

namespace ui {
class Button;
}

class IInputController;
class IUIManager;
class HideWindowSignal;
class OnDialogFinishedSignal;
class SignalCancelFlyingRewardAnimation;
class SignalCloseBuildingConfirmPanel;
class SignalOnMapObjectViewTap;
class SignalOnShownPanel;
class UIPanelView;
class WindowClosedSignal;

// The talking and pointing kinds: a dialog to read, a camera move to watch, a panel to open, a
// bubble to tap away. The step shows the dialog (or bubble) before it activates the action.

// Completes when the player has read its dialog: the dialog panel closed, or its bubble finished.
// A dialog with a background picture cancels the flying reward icons and keeps the HUD from coming
// back; a dialog that hides the HUD shows it again at the completion.
class TutorialActionMessage final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionMessage"; }

    void OnWindowClosed(std::type_index closedWindowType);
    void OnDialogFinished(const BubbleServerData& data);
    void Exit();

    WindowClosedSignal* jWindowClosedSignal = nullptr;
    OnDialogFinishedSignal* jOnDialogFinishedSignal = nullptr;
    SignalCloseBuildingConfirmPanel* jSignalCloseBuildingConfirmPanel = nullptr;
    SignalCancelFlyingRewardAnimation* jSignalCancelFlyingRewardAnimation = nullptr;

private:
    bool _closeBuildingConfirmPanel = true;
    bool m_hudHidden = false;
    signals::ConnectionGroup m_listeners;
};

// Flies or jumps the camera to its target. Without dialog text it completes one second (game time)
// after its activation, even while the flight runs; with text it completes when the flight ends
// (closing the dialog) or when the dialog panel closes. A jump reports its end before this kind
// listens, so a jump with text waits for the dialog. The one-second wait ends with the
// deactivation.
class TutorialActionMoveCamera final : public TutorialAction {
public:
    static constexpr float kAutoCompleteSeconds = 1.0f;

    void Inject(ioc::Injector& in) override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionMoveCamera"; }

    void OnFinishMoveCamera();
    void OnDialogClosed(std::type_index closedWindowType);

    WindowClosedSignal* jWindowClosedSignal = nullptr;
    HideWindowSignal* jHideWindowSignal = nullptr;

private:
    void AutoComplete(const engine::FrameTime& time);

    double m_autoCompleteAt = 0.0;
    signals::ScopedConnection m_autoComplete;
    signals::ScopedConnection m_cameraEnded;
    signals::ScopedConnection m_windowClosed;
};

// Leads the player to open one panel (a highlighted button or building) and completes when a
// panel of exactly `TargetPanelType` is shown; done before activation when one is visible.
class TutorialActionShowPanel final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionShowPanel"; }

    void OnButtonClick();
    void OnMapObjectViewTap(fd::MapObjectView* view);
    void OnShownPanel(UIPanelView* panel);

    std::optional<std::type_index> TargetPanelType;

    IUIManager* jUIManager = nullptr;
    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;
    SignalOnShownPanel* jSignalOnShownPanel = nullptr;

private:
    engine::ObjectRef<ui::Button> _button;
    signals::ConnectionGroup m_listeners;
};

// Shows a speech bubble (the step shows it) and completes at the first tap anywhere, or when the
// dialog service reports this bubble's dialog finished. A game without an input controller (a
// headless tool) ends it by the bubble's finish only.
class TutorialActionBubble final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionBubble"; }

    void OnTap(float time, engine::GameObject* selected);
    void OnDialogFinished(const BubbleServerData& data);

    OnDialogFinishedSignal* jOnDialogFinishedSignal = nullptr;
    IInputController* jInputController = nullptr;  // when bound

private:
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
