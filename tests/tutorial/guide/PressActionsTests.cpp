/*
 * Drives the tutorial actions that wait for a press, a toggle or a shop selection and checks when
 * each one completes. A test makes an element and an action, binds the two, activates the action
 * and then raises the element's own signal. Completion is read in two ways: from the action's
 * IsCompleted flag and, where the count matters, from the list that the completion signal fills.
 * Run steps the time that retries and waits need.
 */
#include <memory>
#include <string>
#include <vector>

#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/ui/hud/TooltipData.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "trade/ProductCountCard.h"
#include "tutorial/guide/GuideFixture.h"
#include "tutorial/guide/actions/PressActions.h"
#include "tutorial/guide/core/TutorialGuideSignals.h"
#include "views/mapobjects/MapObjectView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace press_actions_tests {

// Looked up in the log through Count, so a rewording of the logged line has to be repeated here.
constexpr const char* kWaitingLine = "Waiting for next try to retrieve object to highlight!";

// Completions of every action in a test go into one list, so a test that loops over rows has to
// empty it itself.
class PressActionsTest : public GuideFixture {
public:
    void SetUp() override {
        GuideFixture::SetUp();
        m_completions = Instance<TutorialActionCompleteSignal>().AddListener(
            [this](TutorialAction* action) { completed.push_back(action); });
    }
    template <typename T>
    T& Element(const char* name) {
        return Child(*canvasObject, name).AddComponent<T>();
    }

    // Declared before the connection and so destroyed after it: the list outlives the connection
    // whose listener writes to it.
    std::vector<TutorialAction*> completed;

private:
    signals::ScopedConnection m_completions;
};

// A button that shows up only later is found by the retry every half second and subscribed once;
// its press completes the action once.
TEST_F(PressActionsTest, ALateButtonIsSubscribedOnceAfterTheRetryAndItsPressCompletes) {
    ui::Button* button = nullptr;
    auto action = Make<HighlightPressButtonTutorialAction>();
    // The variable is captured by reference, so the assignment further down is what lets a later
    // search succeed; a copy would stay null.
    action->Init(
        [&button]() -> engine::GameObject* { return button != nullptr ? &button->GetGameObject() : nullptr; },
        true);
    ASSERT_FALSE(action->PreActivateIsCompletedCheck());
    // The pre-activation check makes the first search itself, which is why one line is logged
    // before Activate.
    EXPECT_EQ(Count(kWaitingLine), 1);
    action->Activate();
    Run(1.0f);
    button = &Element<ui::Button>("LateButton");
    // Three half-second periods: the first is enough to find the button, the rest give a repeated
    // subscription the chance to show.
    Run(1.5f);
    ASSERT_EQ(action->Target(), button) << "the retry found the button";
    // If the second press reached the action, it would show as a second completion or as an
    // "already complete" line; both are ruled out below.
    button->OnClick().Dispatch();
    button->OnClick().Dispatch();
    EXPECT_TRUE(action->IsCompleted);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_FALSE(Logged("already complete")) << "the press is heard once";
    action->Deactivate();
    EXPECT_EQ(button->OnClick().ListenerCount(), 0u);
}

// Neither an object nor a way to find one: the step skips the action, logged.
TEST_F(PressActionsTest, AnActionWithNothingToPressIsSkipped) {
    auto action = Make<HighlightPressButtonTutorialAction>();
    // The cast selects the Init that takes an object, not the one that takes a search function.
    action->Init(static_cast<engine::GameObject*>(nullptr), true);
    EXPECT_TRUE(action->PreActivateIsCompletedCheck());
    EXPECT_TRUE(Logged("There is no object to highlight and no way to find it!"));
}

// A press while the general tutorial waits completes the action when the wait ends; a completion
// by another road meanwhile drops the pending wait, for the button and the product card alike.
TEST_F(PressActionsTest, APressDuringTheTutorialsWaitCompletesWhenItEndsAndOnlyOnce) {
    const struct {
        const char* name;
        bool completedElsewhere;
    } rows[] = {{"the wait ends", false}, {"completed by another road first", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The list and the log outlive a pass. Without clearing, the second row would count 4
        // completions instead of 2.
        completed.clear();
        log.Clear();
        ui::Button& button = Element<ui::Button>("Button");
        ProductCountCard& card = Element<ProductCountCard>("Card");
        auto onButton = Make<HighlightPressButtonTutorialAction>();
        onButton->Init(&button.GetGameObject(), true);
        auto onCard = Make<HighlightPressItemProductTutorialAction>();
        onCard->Init(&card.GetGameObject(), true);
        // The casts give the braced list one element type; two different pointer types would not
        // compile here.
        for (TutorialAction* action :
             {static_cast<TutorialAction*>(onButton.get()), static_cast<TutorialAction*>(onCard.get())}) {
            ASSERT_FALSE(action->PreActivateIsCompletedCheck());
            action->Activate();
        }
        // Switched on after the activation and before the press, so it is the completion that
        // meets the wait.
        tutorial.waiting = true;
        button.OnClick().Dispatch();
        card.SignalOnSelected.Dispatch(TooltipData{});
        Run(0.5f);
        EXPECT_TRUE(completed.empty()) << "the tutorial still waits";
        EXPECT_TRUE(onButton->IsWaitingToComplete());
        EXPECT_TRUE(onCard->IsWaitingToComplete());
        if (row.completedElsewhere) {
            onButton->DoCompleteAction(false);
            onCard->DoCompleteAction(false);
            EXPECT_FALSE(onButton->IsWaitingToComplete()) << "the button's pending wait is dropped";
            EXPECT_FALSE(onCard->IsWaitingToComplete()) << "the card's pending wait is dropped";
        }
        tutorial.waiting = false;
        Run(0.2f);
        EXPECT_TRUE(onButton->IsCompleted);
        EXPECT_TRUE(onCard->IsCompleted);
        // One completion for each action in both rows. In the second row a pending wait that
        // survived the direct call would raise the count above 2.
        EXPECT_EQ(completed.size(), 2u);
        EXPECT_FALSE(Logged("already complete"));
        onButton->Deactivate();
        onCard->Deactivate();
    }
}

// The toggle completes only when it turns on.
TEST_F(PressActionsTest, AToggleTurnedOffDoesNotComplete) {
    ui::Toggle& toggle = Element<ui::Toggle>("Toggle");
    // Turned on before the action exists, so this cannot complete it, and the switch to off below
    // is a real change of value.
    toggle.SetIsOn(true, false);
    auto action = Make<HighlightToggleTutorialAction>();
    action->Init(&toggle.GetGameObject(), true);
    ASSERT_FALSE(action->PreActivateIsCompletedCheck());
    action->Activate();
    toggle.SetIsOn(false);
    EXPECT_FALSE(action->IsCompleted);
    toggle.SetIsOn(true);
    EXPECT_TRUE(action->IsCompleted);
}

// The shop kind completes when a building of its type is selected for construction; another type,
// or a deselection, does not.
TEST_F(PressActionsTest, TheShopKindCompletesOnlyForItsOwnType) {
    // This action is given a type id instead of an object, so there is no Init; it follows the
    // selection signal.
    auto action = Make<HighlightBuildingInShopTutorialAction>();
    action->SetBuildingTypeId(Id<IMapObjectType>(5));
    action->Activate();
    engine::GameObject& object = engine.CreateGameObject("Building");
    MapObjectView& view = object.AddComponent<MapObjectView>();
    auto& select = Instance<SignalOnMapObjectChangedSelect>();
    // The two rejected dispatches differ from the accepted one in a single point each: type 6
    // selected, type 5 deselected, then type 5 selected.
    view.ObjectTypeId = Id<IMapObjectType>(6);
    select.Dispatch(&view, true);
    EXPECT_FALSE(action->IsCompleted) << "another type";
    view.ObjectTypeId = Id<IMapObjectType>(5);
    select.Dispatch(&view, false);
    EXPECT_FALSE(action->IsCompleted) << "a deselection";
    select.Dispatch(&view, true);
    EXPECT_TRUE(action->IsCompleted);
}

}  // namespace press_actions_tests
}  // namespace fd::test
