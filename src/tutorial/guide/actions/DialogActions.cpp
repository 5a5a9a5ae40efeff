/*
 * Completes tutorial actions once the player or the camera has done what the step asked: a dialog
 * read, a flight ended, a panel shown or a bubble dismissed. Each activation stops if the base has
 * left the action completed, and otherwise connects to the signals that can end it. More than one
 * signal can report the same end, so IsCompleted is checked before DoCompleteAction is called.
 * Deactivation drops the connections that are left.
 */
#include "tutorial/guide/actions/DialogActions.h"

#include <typeinfo>

#include "camera/CameraSignals.h"
#include "citylife/dialogs/DialogSignals.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/FlyingRewardSignals.h"
#include "contracts/ui/panels/IDialogPanelView.h"
#include "core/input/IInputController.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "ui/framework/PanelOpenedSignals.h"
#include "ui/framework/UIPanelView.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// --- TutorialActionMessage ---

void TutorialActionMessage::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jWindowClosedSignal)(jOnDialogFinishedSignal)(jSignalCloseBuildingConfirmPanel)(jSignalCancelFlyingRewardAnimation);
}

void TutorialActionMessage::Activate() {
    // The confirm panel is told to close ahead of the base activation, so this happens even when
    // the action turns out to be complete already.
    if (_closeBuildingConfirmPanel) {
        jSignalCloseBuildingConfirmPanel->Dispatch();
    }
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    m_listeners += jWindowClosedSignal->AddListener(this, &TutorialActionMessage::OnWindowClosed);
    m_listeners += jOnDialogFinishedSignal->AddListener(this, &TutorialActionMessage::OnDialogFinished);
    if (DialogData.Background) {
        jSignalCancelFlyingRewardAnimation->Dispatch();
        if (jGeneralTutorial != nullptr) {
            jGeneralTutorial->DisableHudAppearance(true);
        }
    }
    if (!DialogData.HudIsEnabled) {
        EnableHud(false);
        // Remembers that this action hid the HUD, so Exit shows it again only then; a dialog that
        // keeps the HUD enabled leaves its state alone.
        m_hudHidden = true;
    }
}

void TutorialActionMessage::OnWindowClosed(std::type_index closedWindowType) {
    if (closedWindowType == std::type_index(typeid(IDialogPanelView))) {
        Exit();
    }
}

void TutorialActionMessage::OnDialogFinished(const BubbleServerData& data) {
    // Without bubble data there is no id to compare, so the report is logged and dropped; the
    // closing of the dialog panel can still end the action.
    if (!BubbleData) {
        Logging::LogError(LoggingChannel::Debug, "Dialog data is null");
        return;
    }
    if (data.Id == BubbleData->Id) {
        Exit();
    }
}

// The shared end of both handlers. A closed panel and a finished bubble may both be reported for
// one dialog: the first gets through and IsCompleted turns the second away.
void TutorialActionMessage::Exit() {
    if (IsCompleted) {
        return;
    }
    // The connections go first, so signals set off by the HUD's return or by the completion do not
    // lead back here.
    m_listeners = signals::ConnectionGroup();
    if (m_hudHidden) {
        m_hudHidden = false;
        EnableHud(true);
    }
    DoCompleteAction(false);
}

void TutorialActionMessage::Deactivate() {
    TutorialAction::Deactivate();
    m_listeners = signals::ConnectionGroup();
}

// --- TutorialActionMoveCamera ---

void TutorialActionMoveCamera::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jWindowClosedSignal)(jHideWindowSignal);
}

void TutorialActionMoveCamera::Activate() {
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    if (DialogData.DialogText.empty()) {
        // The deadline is a point in game time: activated at 12.0, the action completes in the
        // first Update frame whose time reaches 13.0, give or take kFrameTimeTolerance.
        m_autoCompleteAt = jFrameHooks->Time().time + kAutoCompleteSeconds;
        m_autoComplete = jFrameHooks->OnPhase(engine::FramePhase::Update)
                             .AddListener(this, &TutorialActionMoveCamera::AutoComplete);
        // Neither the camera nor the dialog is listened to on this path, so the timed wait alone
        // decides.
        return;
    }
    m_cameraEnded =
        jSignalOnCameraAutoSwipeEnded->AddListener(this, &TutorialActionMoveCamera::OnFinishMoveCamera);
    m_windowClosed = jWindowClosedSignal->AddListener(this, &TutorialActionMoveCamera::OnDialogClosed);
}

void TutorialActionMoveCamera::AutoComplete(const engine::FrameTime& time) {
    if (time.time + engine::kFrameTimeTolerance < m_autoCompleteAt) {
        return;
    }
    m_autoComplete.Disconnect();
    if (!IsCompleted) {
        DoCompleteAction(false);
    }
}

void TutorialActionMoveCamera::OnFinishMoveCamera() {
    // Both connections are cut before the dialog is hidden. Otherwise the closing it causes could
    // reach OnDialogClosed and complete the action from inside the Dispatch.
    m_windowClosed.Disconnect();
    m_cameraEnded.Disconnect();
    jHideWindowSignal->Dispatch(typeid(IDialogPanelView));
    if (!IsCompleted) {
        DoCompleteAction(false);
    }
}

void TutorialActionMoveCamera::OnDialogClosed(std::type_index closedWindowType) {
    if (closedWindowType != std::type_index(typeid(IDialogPanelView)) || IsCompleted) {
        return;
    }
    m_cameraEnded.Disconnect();
    m_windowClosed.Disconnect();
    DoCompleteAction(false);
}

void TutorialActionMoveCamera::Deactivate() {
    m_cameraEnded.Disconnect();
    m_windowClosed.Disconnect();
    m_autoComplete.Disconnect();
    TutorialAction::Deactivate();
}

// --- TutorialActionShowPanel ---

void TutorialActionShowPanel::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jUIManager)(jSignalOnMapObjectViewTap)(jSignalOnShownPanel);
}

// An open panel has to be noticed here, because OnShownPanel hears only of showings that come
// after Activate has connected it.
bool TutorialActionShowPanel::PreActivateIsCompletedCheck() {
    if (TutorialAction::PreActivateIsCompletedCheck()) {
        return true;
    }
    return IsPanelOfExactTypeOpen(*jUIManager, TargetPanelType);
}

void TutorialActionShowPanel::Activate() {
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    if (engine::GameObject* target = ObjectToHighlight.Get()) {
        _button = target->GetComponent<ui::Button>();
        // The highlighted object may carry no Button; the action then still listens for map taps
        // and shown panels.
        if (ui::Button* button = _button.Get()) {
            m_listeners += button->OnClick().AddListener(this, &TutorialActionShowPanel::OnButtonClick);
        }
    }
    m_listeners += jSignalOnMapObjectViewTap->AddListener(this, &TutorialActionShowPanel::OnMapObjectViewTap);
    m_listeners += jSignalOnShownPanel->AddListener(this, &TutorialActionShowPanel::OnShownPanel);
}

// A click only takes the pointers away. Completion is left to OnShownPanel, so a click that opens
// nothing keeps the action waiting.
void TutorialActionShowPanel::OnButtonClick() {
    HideLookers();
}

void TutorialActionShowPanel::OnMapObjectViewTap(fd::MapObjectView* view) {
    // The null test keeps a null view from matching a MapObjectView that is not set.
    if (MapObjectView.Get() != nullptr && view == MapObjectView.Get()) {
        HideLookers();
    }
}

void TutorialActionShowPanel::OnShownPanel(UIPanelView* panel) {
    if (IsCompleted || !IsPanelOfExactType(panel, TargetPanelType)) {
        return;
    }
    DoCompleteAction(false);
}

void TutorialActionShowPanel::Deactivate() {
    TutorialAction::Deactivate();
    m_listeners = signals::ConnectionGroup();
    _button = nullptr;
}

// --- TutorialActionBubble ---

void TutorialActionBubble::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jOnDialogFinishedSignal);
    in.IfBound(jInputController);
}

void TutorialActionBubble::Activate() {
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    m_listeners += jOnDialogFinishedSignal->AddListener(this, &TutorialActionBubble::OnDialogFinished);
    if (jInputController != nullptr) {
        m_listeners += jInputController->OnTapSignal().AddListener(this, &TutorialActionBubble::OnTap);
    }
}

void TutorialActionBubble::OnTap(float /*time*/, engine::GameObject* /*selected*/) {
    if (!IsCompleted) {
        // Dropping both connections before completing means that a tap which also finishes the
        // dialog ends the action once.
        m_listeners = signals::ConnectionGroup();
        DoCompleteAction(false);
    }
}

void TutorialActionBubble::OnDialogFinished(const BubbleServerData& data) {
    // BubbleData is tested before its Id is read; without it the report is ignored and a tap is
    // what ends the action.
    if (!IsCompleted && BubbleData && data.Id == BubbleData->Id) {
        m_listeners = signals::ConnectionGroup();
        DoCompleteAction(false);
    }
}

void TutorialActionBubble::Deactivate() {
    TutorialAction::Deactivate();
    m_listeners = signals::ConnectionGroup();
}

}  // namespace fd
