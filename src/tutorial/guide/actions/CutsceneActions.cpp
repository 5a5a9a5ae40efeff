/*
 * Plays a cut-scene for the tutorial and waits for its end. Both kinds do nothing on activation
 * beyond the base step when the action is already complete or is not guiding; otherwise they
 * request the scene and listen for the signals that report its end. The panel kind goes through
 * FinalizeAction, whose timer callback brings the HUD back and completes, while the simple kind
 * completes straight from its signal. Deactivation drops the listeners of either kind.
 */
#include "tutorial/guide/actions/CutsceneActions.h"

#include <any>
#include <typeinfo>

#include "contracts/ui/framework/UISignals.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "platform/ioc/InjectionBinder.h"
#include "tutorial/guide/story/CutscenePanelView.h"
#include "tutorial/guide/story/CutsceneSignals.h"

namespace fd {
namespace {

// The finalize timer's duration; it checks once a second, so it finishes a second after its start.
constexpr float kFinalizeSeconds = 0.1f;
constexpr float kFinalizeTick = 1.0f;

}  // namespace

// --- TutorialActionCutscene ---

TutorialActionCutscene::~TutorialActionCutscene() {
    CancelTimers();
}

void TutorialActionCutscene::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jShowWindowSignal)(jWindowClosedSignal)(jSignalOnCutsceneCompleted)(jSignalOnCutsceneSkipped);
}

void TutorialActionCutscene::Activate() {
    TutorialAction::Activate();
    if (IsCompleted || !IsGuiding()) {
        return;
    }
    jShowWindowSignal->Dispatch(typeid(CutscenePanelView), std::any(CutsceneIndex));
    m_listeners += jWindowClosedSignal->AddListener(this, &TutorialActionCutscene::OnWindowClosed);
    m_listeners +=
        jSignalOnCutsceneCompleted->AddListener(this, &TutorialActionCutscene::OnCutsceneCompleted);
    m_listeners += jSignalOnCutsceneSkipped->AddListener(this, &TutorialActionCutscene::OnCutsceneSkipped);
    EnableHud(false);
}

void TutorialActionCutscene::OnCutsceneCompleted(int index) {
    if (index == CutsceneIndex) {
        FinalizeAction();
    }
}

void TutorialActionCutscene::OnCutsceneSkipped(int index) {
    if (index == CutsceneIndex) {
        FinalizeAction();
    }
}

void TutorialActionCutscene::OnWindowClosed(std::type_index closedWindowType) {
    if (closedWindowType == std::type_index(typeid(CutscenePanelView))) {
        FinalizeAction();
    }
}

// One scene can start several timers: played to its end and then closed, the panel leads here
// twice. The timers are collected in m_finalizeTimers, and the first callback to run cancels the
// whole list.
void TutorialActionCutscene::FinalizeAction() {
    std::shared_ptr<ITimer> timer = jTimerManager->StartRealTimer(
        kFinalizeSeconds,
        [this] {
            CancelTimers();
            // The action may have been completed by another path during the wait; the HUD is then
            // left as it is.
            if (IsCompleted) {
                return;
            }
            EnableHud(true);
            DoCompleteAction(false);
        },
        {}, kFinalizeTick);
    if (timer != nullptr) {
        m_finalizeTimers.push_back(std::move(timer));
    }
}

void TutorialActionCutscene::CancelTimers() {
    // The list is moved out before the loop, so a cancel that reaches back into this action cannot
    // change the vector being walked.
    std::vector<std::shared_ptr<ITimer>> timers = std::move(m_finalizeTimers);
    m_finalizeTimers.clear();
    for (const std::shared_ptr<ITimer>& timer : timers) {
        timer->CancelTimer(false);
    }
}

void TutorialActionCutscene::Deactivate() {
    TutorialAction::Deactivate();
    m_listeners.DisconnectAll();
    // A finalize timer that has not finished ends with the action's part in the step.
    CancelTimers();
}

// --- TutorialActionSimpleCutscene ---

void TutorialActionSimpleCutscene::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jSignalStartSimpleCutscene)(jSignalOnSimpleCutsceneEnded);
}

void TutorialActionSimpleCutscene::Activate() {
    TutorialAction::Activate();
    if (IsCompleted || !IsGuiding()) {
        return;
    }
    // An end reported from inside the Dispatch below still finds its listener.
    m_ended =
        jSignalOnSimpleCutsceneEnded->AddListener(this, &TutorialActionSimpleCutscene::OnSimpleCutsceneEnded);
    jSignalStartSimpleCutscene->Dispatch(SimpleCutsceneId);
}

void TutorialActionSimpleCutscene::OnSimpleCutsceneEnded(fd::SimpleCutsceneId id) {
    if (!IsCompleted && id == SimpleCutsceneId) {
        m_ended.Disconnect();
        DoCompleteAction(false);
    }
}

void TutorialActionSimpleCutscene::Deactivate() {
    TutorialAction::Deactivate();
    m_ended.Disconnect();
}

}  // namespace fd
