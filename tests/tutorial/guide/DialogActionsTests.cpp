/*
 * Checks what ends the tutorial's camera, message and bubble actions, and what must not. The tests
 * send the signals for a closed panel, a finished camera flight or a finished bubble themselves,
 * and a stub input controller supplies the taps. The fixture class records completions, HUD
 * switches and window hides, so a test can tell one completion from two and see the order of the
 * HUD calls. A test sets an action's data, activates it, sends first what should be ignored and
 * then what should end it.
 */
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "camera/CameraSignals.h"
#include "citylife/dialogs/DialogSignals.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/panels/IDialogPanelView.h"
#include "core/input/IInputController.h"
#include "tutorial/guide/GuideFixture.h"
#include "tutorial/guide/actions/DialogActions.h"
#include "tutorial/guide/core/TutorialGuideSignals.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace dialog_actions_tests {

// Empty because only its type is used, as a panel that none of the actions waits for.
class OtherPanel {};

// An input controller whose taps the test makes.
class TapController final : public IInputController {
public:
    engine::Vector3 CurrentTouchPosition() const override { return {}; }
    engine::Vector3 CurrentFingerPosition() const override { return {}; }
    // Handed out by reference, so the action's listener and the test's dispatch meet on the same
    // signal.
    TapSignal& OnTapSignal() override { return m_taps; }
    // The touch, pinch and swipe callbacks are dropped without being called, so taps are the only
    // input an action can get from here.
    void CheckForTouch(const TouchCallback& /*callback*/) override {}
    void CheckForTouchDown(const TouchDownCallback& /*callback*/) override {}
    void CheckForTouchRelease(const TouchReleaseCallback& /*callback*/) override {}
    void CalculatePinch(const PinchCallback& /*callback*/) override {}
    void CalculatePitchEnd(const PinchEndCallback& /*callback*/) override {}
    void CalculateSwipe(const SwipeCallback& /*callback*/) override {}
    void OnMapMovedUnderTouch() override {}

private:
    TapSignal m_taps;
};

class DialogActionsTest : public GuideFixture {
public:
    void SetUp() override {
        GuideFixture::SetUp();
        m_listeners += Instance<TutorialActionCompleteSignal>().AddListener(
            [this](TutorialAction* action) { completed.push_back(action); });
        m_listeners += Instance<OnHudBottomPanelIsVisibleSignal>().AddListener(
            [this](bool visible) { hud.push_back(visible); });
        m_listeners += Instance<HideWindowSignal>().AddListener(
            [this](std::type_index type) { hidden.push_back(type); });
    }
    // Sends the closing signal alone; no window has to be open for it.
    void CloseWindow(const std::type_info& type) {
        Instance<WindowClosedSignal>().Dispatch(std::type_index(type));
    }

    std::vector<TutorialAction*> completed;
    // Keeps the order of the switches, so a hide followed by a show reads {false, true}.
    std::vector<bool> hud;
    std::vector<std::type_index> hidden;

private:
    signals::ConnectionGroup m_listeners;
};

// The camera kind ends by one of three roads, chosen by its dialog text and its move: what ends it
// and what does not.
TEST_F(DialogActionsTest, ACameraMoveEndsByItsTimerItsFlightOrItsDialog) {
    enum class Move { Fly, Jump };
    // The last two columns are read only while the action is still open. The first row is done
    // after two seconds, so neither is checked for it, and the second is done at the flight's end,
    // so its dialog column is not checked.
    const struct {
        const char* name;
        Move move;
        bool text;
        bool doneAfterTwoSeconds;
        bool doneAtFlightEnd;
        bool doneAtDialogClose;
    } rows[] = {
        {"no text: one second after the activation", Move::Fly, false, true, true, true},
        {"a flight with text: at the flight's end", Move::Fly, true, false, true, true},
        {"a jump with text: at the dialog's closing", Move::Jump, true, false, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        completed.clear();
        hidden.clear();
        auto action = Make<TutorialActionMoveCamera>();
        action->Init(static_cast<engine::GameObject*>(nullptr), false);
        // This call leaves the flight chosen, so only the jump row has to change the two flags,
        // and it changes both so that one kind of move holds.
        action->SetCamera(Vector2F(3.0f, 4.0f), 1.0f, 1.0f);
        if (row.move == Move::Jump) {
            action->IsCameraSetFly = false;
            action->IsCameraSetJump = true;
        }
        if (row.text) {
            // Must be set before the activation, since the text decides whether the one-second
            // timer may end the action.
            action->DialogData.DialogText = "Look there";
        }
        action->Activate();
        // The checks stand at 0.5 and 2.0 seconds, on either side of the one-second timer.
        Run(0.5f);
        EXPECT_FALSE(action->IsCompleted) << "half a second in";
        Run(1.5f);
        EXPECT_EQ(action->IsCompleted, row.doneAfterTwoSeconds);
        if (!action->IsCompleted) {
            CloseWindow(typeid(OtherPanel));
            EXPECT_FALSE(action->IsCompleted) << "another panel's closing";
            // A jump has reported its end before the action listens; only a flight's end is heard.
            if (row.move == Move::Fly) {
                Instance<SignalOnCameraAutoSwipeEnded>().Dispatch();
            }
            EXPECT_EQ(action->IsCompleted, row.doneAtFlightEnd);
            if (row.doneAtFlightEnd) {
                EXPECT_EQ(hidden, std::vector<std::type_index>{std::type_index(typeid(IDialogPanelView))})
                    << "the flight's end closes the dialog";
            }
        }
        // The jump row gets here still open, because neither the timer nor a flight's end applies
        // to it.
        if (!action->IsCompleted) {
            CloseWindow(typeid(IDialogPanelView));
            EXPECT_EQ(action->IsCompleted, row.doneAtDialogClose);
        }
        // Whichever road was taken, the completion is reported once.
        EXPECT_EQ(completed.size(), 1u);
        action->Deactivate();
    }
}

// A camera move left before its second is up never completes later.
TEST_F(DialogActionsTest, ACameraMoveLeftEarlyDoesNotCompleteLater) {
    auto action = Make<TutorialActionMoveCamera>();
    action->Init(static_cast<engine::GameObject*>(nullptr), false);
    // No text was set, so this action is on the timer's road and would complete at one second.
    action->Activate();
    Run(0.5f);
    action->Deactivate();
    // Brings the total to 2.5 seconds, well past the moment at which the timer would have fired.
    Run(2.0f);
    EXPECT_FALSE(action->IsCompleted);
    EXPECT_TRUE(completed.empty());
}

// A message completes when its dialog panel closes (other panels do not count); a message that
// hides the HUD shows it again at its completion, one that keeps it touches it not.
TEST_F(DialogActionsTest, AMessageEndsWithItsDialogAndGivesBackTheHudItHid) {
    // The first row hides the HUD at the start and shows it at the completion, giving {false,
    // true}; the second must leave the list empty, without even a needless show.
    const struct {
        bool hudEnabled;
        std::vector<bool> hudCalls;
    } rows[] = {{false, {false, true}}, {true, {}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hudEnabled);
        hud.clear();
        completed.clear();
        auto message = Make<TutorialActionMessage>();
        message->Init(static_cast<engine::GameObject*>(nullptr), false);
        // Set before the activation, which is when the HUD is hidden.
        message->DialogData.HudIsEnabled = row.hudEnabled;
        message->Activate();
        CloseWindow(typeid(OtherPanel));
        EXPECT_FALSE(message->IsCompleted);
        CloseWindow(typeid(IDialogPanelView));
        EXPECT_TRUE(message->IsCompleted);
        EXPECT_EQ(hud, row.hudCalls);
        EXPECT_EQ(completed.size(), 1u);
        message->Deactivate();
        // A listener left behind would report a second completion here.
        CloseWindow(typeid(IDialogPanelView));
        EXPECT_EQ(completed.size(), 1u) << "nothing is heard after the deactivation";
    }
}

// A bubble message completes only with its own bubble's end; a finish heard without bubble data
// is an error that changes nothing.
TEST_F(DialogActionsTest, ABubbleMessageEndsWithItsOwnBubbleOnly) {
    auto message = Make<TutorialActionMessage>();
    message->Init(static_cast<engine::GameObject*>(nullptr), false);
    message->DialogData.HudIsEnabled = true;
    message->Activate();
    // No bubble data is set yet, so even the id 7 used below cannot match; the action logs the
    // error and goes on listening.
    Instance<OnDialogFinishedSignal>().Dispatch(BubbleServerData{7, {}});
    EXPECT_FALSE(message->IsCompleted);
    EXPECT_TRUE(Logged("Dialog data is null"));
    // The data arrives after the activation and still counts, so the action reads it when a finish
    // is heard and not when it starts.
    message->BubbleData = BubbleServerData{7, {}};
    Instance<OnDialogFinishedSignal>().Dispatch(BubbleServerData{8, {}});
    EXPECT_FALSE(message->IsCompleted) << "another bubble";
    Instance<OnDialogFinishedSignal>().Dispatch(BubbleServerData{7, {}});
    EXPECT_TRUE(message->IsCompleted);
}

// The bubble kind ends at the first tap anywhere, or at its own bubble's end.
TEST_F(DialogActionsTest, ABubbleActionEndsAtAnyTapOrItsOwnBubblesEnd) {
    TapController taps;
    // Bound before the action is made, so that the action is given this controller and hears its
    // taps.
    context.GetInjectionBinder().Bind<IInputController>().ToValue(taps);
    auto tapped = Make<TutorialActionBubble>();
    tapped->Init(static_cast<engine::GameObject*>(nullptr), false);
    tapped->Activate();
    // This action has no bubble data, so the tap alone completes it.
    taps.OnTapSignal().Dispatch(0.1f, nullptr);
    EXPECT_TRUE(tapped->IsCompleted);
    tapped->Deactivate();

    auto finished = Make<TutorialActionBubble>();
    finished->Init(static_cast<engine::GameObject*>(nullptr), false);
    finished->BubbleData = BubbleServerData{3, {}};
    finished->Activate();
    Instance<OnDialogFinishedSignal>().Dispatch(BubbleServerData{4, {}});
    EXPECT_FALSE(finished->IsCompleted);
    Instance<OnDialogFinishedSignal>().Dispatch(BubbleServerData{3, {}});
    EXPECT_TRUE(finished->IsCompleted);
    // One completion for each of the two actions; the foreign bubble 4 added none.
    EXPECT_EQ(completed.size(), 2u);
}

}  // namespace dialog_actions_tests
}  // namespace fd::test
