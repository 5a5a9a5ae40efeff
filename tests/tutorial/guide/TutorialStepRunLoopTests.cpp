/*
 * Exercises the loop by which a step works through its queued actions: ProcessNextTutorialAction
 * starts the first, a completion that is not cancelled starts the next, and the last one completes
 * the step. The fixture listens to the step, window and bubble signals and gathers what it hears
 * in one record, which the table-driven test clears before each row. Two more tests cover the
 * choice between configured and local action data, and which objects the context makes anew or
 * shares.
 */
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "contracts/citylife/BubbleSignals.h"
#include "contracts/tutorial/TutorialSignals.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IDialogPanelView.h"
#include "platform/signals/Signal.h"
#include "tutorial/guide/GuideFixture.h"
#include "tutorial/guide/core/TutorialGuideSignals.h"
#include "tutorial/guide/core/TutorialPanelsProvider.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace tutorial_step_run_loop_tests {

// What a step's run did, as its signals and actions tell it.
struct Observed {
    // Kept in order of completion and used for comparing identity with the steps a test holds.
    std::vector<TutorialViewBase*> completedSteps;
    int dialogs = 0;
    int bubbles = 0;
};

class TutorialStepRunLoopTest : public GuideFixture {
public:
    void SetUp() override {
        GuideFixture::SetUp();
        connections += Instance<TutorialStepCompleteSignal>().AddListener(
            [this](TutorialViewBase* step) { seen.completedSteps.push_back(step); });
        connections +=
            Instance<ShowWindowSignal>().AddListener([this](std::type_index type, const std::any&) {
                // The comparison adds 1 for a dialog panel and 0 for any other window, so
                // unrelated windows leave the count alone.
                seen.dialogs += type == typeid(IDialogPanelView);
            });
        connections +=
            Instance<SignalShowBubble>().AddListener([this](const BubbleServerData&) { ++seen.bubbles; });
    }
    // Queues a ManualAction on the step and returns that same action, so a row can complete it by
    // hand and read its activation counters. Calls to Add set the order in which the actions run.
    std::shared_ptr<ManualAction> Add(ManualStep& step) {
        std::shared_ptr<ManualAction> action = step.CreateActionAndAdd<ManualAction>();
        action->Init(static_cast<engine::GameObject*>(nullptr), false);
        return action;
    }

    // Declared before the connections and so destroyed after them, since members go in reverse
    // order; the listeners write into it.
    Observed seen;
    signals::ConnectionGroup connections;
};

// The run loop over steps made through the context, one row per behaviour of the loop.
TEST_F(TutorialStepRunLoopTest, StepsRunTheirActionsOneAfterAnotherAndCompleteOnceTheLastIsDone) {
    struct Row {
        const char* name;
        // Takes the fixture as an argument because the rows' lambdas capture nothing. An ASSERT
        // that fails inside one returns from that lambda only, so the remaining rows still run.
        std::function<void(TutorialStepRunLoopTest&)> check;
    };
    const Row rows[] = {
        {"an empty step completes at once",
         [](TutorialStepRunLoopTest& t) {
             auto step = t.MakeStep();
             // With nothing queued, the first call already finds the end of the queue and
             // completes the step.
             step->ProcessNextTutorialAction();
             ASSERT_EQ(t.seen.completedSteps.size(), 1u);
             EXPECT_EQ(t.seen.completedSteps[0], step.get());
         }},
        {"a pre-completed action shows no dialog and the next starts in the same call",
         [](TutorialStepRunLoopTest& t) {
             auto step = t.MakeStep();
             auto first = t.Add(*step);
             first->SetDialog(DialogData("HELLO", CharacterType::None, CharacterType::None,
                                         BubblePosition::Standard, CharacterExpression::Hide));
             // A dependency that already holds completes the action before it is activated. The
             // dialog set above gives the zero dialog count below its meaning: there was one to
             // show.
             first->SetDependencyWithAction([] { return true; });
             auto second = t.Add(*step);
             step->ProcessNextTutorialAction();
             EXPECT_TRUE(first->IsCompleted);
             EXPECT_EQ(first->activations, 0) << "never activated";
             EXPECT_EQ(t.seen.dialogs, 0) << "its dialog is not shown";
             EXPECT_EQ(second->activations, 1) << "the next started within the call";
             EXPECT_EQ(step->CurrentAction(), second.get());
             EXPECT_TRUE(t.seen.completedSteps.empty());
             // Nothing is queued after the second action, so its completion ends the step and
             // deactivates it once.
             second->DoCompleteAction(false);
             EXPECT_EQ(t.seen.completedSteps.size(), 1u) << "the last completion completes the step";
             EXPECT_EQ(second->deactivations, 1);
         }},
        {"a bubble wins over a dialog",
         [](TutorialStepRunLoopTest& t) {
             auto step = t.MakeStep();
             auto action = t.Add(*step);
             action->SetDialog(DialogData("HELLO", CharacterType::None, CharacterType::None,
                                          BubblePosition::Standard, CharacterExpression::Hide));
             // Switched on after SetDialog, so that the action has a dialog and a bubble at the
             // same time and the row tests which one wins.
             action->IsBubbleEnabled = true;
             action->BubbleData = BubbleServerData{};
             step->ProcessNextTutorialAction();
             EXPECT_EQ(t.seen.bubbles, 1);
             EXPECT_EQ(t.seen.dialogs, 0);
         }},
        {"a dialog is shown when there is no bubble",
         [](TutorialStepRunLoopTest& t) {
             auto step = t.MakeStep();
             auto action = t.Add(*step);
             action->SetDialog(DialogData("HELLO", CharacterType::None, CharacterType::None,
                                          BubblePosition::Standard, CharacterExpression::Hide));
             step->ProcessNextTutorialAction();
             EXPECT_EQ(t.seen.dialogs, 1);
             EXPECT_EQ(t.seen.bubbles, 0);
         }},
        {"another step's completion changes nothing",
         [](TutorialStepRunLoopTest& t) {
             auto mine = t.MakeStep();
             auto mineAction = t.Add(*mine);
             // A second queued action gives this step somewhere to go, so reacting to the other
             // step's completion would show as a changed current action.
             t.Add(*mine);
             auto other = t.MakeStep();
             auto otherAction = t.Add(*other);
             mine->ProcessNextTutorialAction();
             other->ProcessNextTutorialAction();
             // The other step has this one action only, so its completion also completes that
             // step: one entry in the record, and it is not mine.
             otherAction->DoCompleteAction(false);
             EXPECT_EQ(mine->CurrentAction(), mineAction.get()) << "still on its first action";
             EXPECT_EQ(mineAction->deactivations, 0);
             EXPECT_EQ(t.seen.completedSteps.size(), 1u);
             EXPECT_EQ(t.seen.completedSteps[0], other.get());
         }},
        {"a cancelled completion does not move the step on",
         [](TutorialStepRunLoopTest& t) {
             auto step = t.MakeStep();
             auto first = t.Add(*step);
             t.Add(*step);
             step->ProcessNextTutorialAction();
             int completed = 0;
             // Declared after the counter it captures by reference, so it is destroyed first.
             const signals::ScopedConnection heard =
                 first->OnComplete.AddListener([&completed] { ++completed; });
             // True marks the completion as cancelled: listeners of OnComplete still hear it, but
             // the step stays on its first action although another is queued.
             first->DoCompleteAction(true);
             EXPECT_EQ(completed, 1) << "OnComplete is raised";
             EXPECT_EQ(step->CurrentAction(), first.get());
         }},
        {"each activation logs the action's number and name",
         [](TutorialStepRunLoopTest& t) {
             auto step = t.MakeStep();
             // Set before the step runs, since the number appears in the line logged at
             // activation: 7 here gives "#7".
             step->ActionId = 7;
             t.Add(*step);
             step->ProcessNextTutorialAction();
             bool found = false;
             for (const std::string& message : t.log.Messages()) {
                 // Searches within each message, so text around the expected part does not matter,
                 // and one match among all messages is enough.
                 found |=
                     message.find("SmallAction #7 is started <b>[ManualAction]</b>") != std::string::npos;
             }
             EXPECT_TRUE(found);
         }},
        {"a second completion logs and changes nothing",
         [](TutorialStepRunLoopTest& t) {
             auto step = t.MakeStep();
             auto first = t.Add(*step);
             auto second = t.Add(*step);
             step->ProcessNextTutorialAction();
             first->DoCompleteAction(false);
             ASSERT_EQ(step->CurrentAction(), second.get());
             // The repeat arrives while the second action is running. Passed on to the step, it
             // would end that action too, which the unchanged current action and the zero
             // deactivations rule out.
             first->DoCompleteAction(false);
             EXPECT_EQ(t.Count("SmallAction ManualAction already complete. Can't complete it twice."), 1);
             EXPECT_EQ(step->CurrentAction(), second.get());
             EXPECT_EQ(second->deactivations, 0);
         }},
        {"actions added while the step runs run after those queued",
         [](TutorialStepRunLoopTest& t) {
             auto step = t.MakeStep();
             auto first = t.Add(*step);
             step->ProcessNextTutorialAction();
             // Queued while the first action is still running, when nothing else is left. The
             // completion below must therefore find it and start it instead of completing the
             // step.
             auto late = t.Add(*step);
             first->DoCompleteAction(false);
             EXPECT_EQ(step->CurrentAction(), late.get());
             EXPECT_TRUE(t.seen.completedSteps.empty());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one fixture, and their expected counts, of signals and of log lines
        // alike, start from zero.
        seen = {};
        log.Clear();
        row.check(*this);
    }
}

// Configured action data whose first record has type 0 gives way to the step's local data; usable
// data is kept.
TEST_F(TutorialStepRunLoopTest, UnusableConfiguredDataGivesWayToTheStepsLocalData) {
    auto step = MakeStep();
    TutorialActionData local;
    local.ActionType = TutorialActionType::Find;
    step->localData = {local};
    TutorialActionData unusable;
    unusable.ActionType = TutorialActionType::Default;
    TutorialActionData build;
    build.ActionType = TutorialActionType::Build;

    // The first record decides for the whole list: Default in front discards both records, the
    // usable Build included, and leaves the single local Find.
    step->ActionData({unusable, build});
    ASSERT_EQ(step->ActionData().size(), 1u);
    EXPECT_EQ(step->ActionData()[0].ActionType, TutorialActionType::Find);
    // An empty list has no first record to judge and falls back to the local data in the same way.
    step->ActionData({});
    EXPECT_EQ(step->ActionData().size(), 1u) << "an empty list too";
    // The same two records in the other order are kept whole: Build leads, so the Default behind
    // it stays and the size is 2.
    step->ActionData({build, unusable});
    ASSERT_EQ(step->ActionData().size(), 2u);
    EXPECT_EQ(step->ActionData()[0].ActionType, TutorialActionType::Build);
}

// The context makes a new action per request and one panels provider.
TEST_F(TutorialStepRunLoopTest, EachRequestForAnActionMakesANewOne) {
    // Both temporary pointers live until the comparison is done, so the second action cannot
    // happen to reuse the address of a freed first one.
    EXPECT_NE(Make<TutorialAction>(), Make<TutorialAction>());
    EXPECT_EQ(Make<TutorialPanelsProvider>(), Make<TutorialPanelsProvider>());
    // Asking for the interface must give the same provider object. The cast makes both sides
    // interface pointers, so that like addresses are compared.
    EXPECT_EQ(&Instance<ITutorialHighlight>(),
              static_cast<ITutorialHighlight*>(Make<TutorialPanelsProvider>().get()));
}

}  // namespace tutorial_step_run_loop_tests
}  // namespace fd::test
