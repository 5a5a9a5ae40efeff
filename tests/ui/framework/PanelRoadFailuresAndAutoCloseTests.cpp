/*
 * Sends panels through the show and hide signals and checks what happens when something is
 * missing, and when a panel closes by itself. Failures must stay with the one panel: they are
 * logged, and other panels and listeners carry on. The closing tests mark a loaded view as
 * auto-closing, show it, then trigger the hiding by a direct call, a camera swipe or a click on an
 * overlay. Results are read from the list of active panels, the recorded closed types and the
 * mediators' counters.
 */
#include "ui/framework/PanelRoadFixture.h"

#include <gtest/gtest.h>

namespace fd::panel_road_failures_and_auto_close_tests {

using namespace panel_road_fixture;

TEST_F(PanelRoadTest, APanelTypeWithoutAMediatorIsALoggedErrorAndTheOtherListenersStillRun) {
    int otherListener = 0;
    signals::ScopedConnection other =
        Instance<ShowWindowSignal>().AddListener([&](std::type_index, const std::any&) { ++otherListener; });
    engine::ScopedLogCapture log;

    Show<OrphanPanelView>();
    HideWindow<OrphanPanelView>();
    Show<PlainPanelView>();

    // Both the show and the hide of the orphan panel log an error, which makes 2. The other
    // listener also reaches 2, but from the two shows, as it hears only the show signal.
    int errors = 0;
    for (const std::string& message : log.Messages()) {
        errors += message.find("There is no such type of panel") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(otherListener, 2);
    EXPECT_NE(Active<PlainPanelView>(), nullptr) << "the protocol goes on";
}

TEST_F(PanelRoadTest, APanelWithoutATemplateFailsAloneWithALoggedError) {
    // Shown first, so that the check below can tell that a failed show leaves the panels already
    // open alone.
    Show<SecondPanelView>();
    engine::ScopedLogCapture log;

    Show<MissingTemplatePanelView>();

    EXPECT_EQ(ActiveTypes(), Types{typeid(SecondPanelView)});
    bool logged = false;
    for (const std::string& message : log.Messages()) {
        logged = logged || message.find("not found in PrefabsLinks") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    EXPECT_EQ(MediatorOf<MissingTemplatePanelView>()->shown, 0);
}

TEST_F(PanelRoadTest, AHideRequestForAPanelNeverShownDoesNothing) {
    engine::ScopedLogCapture log;
    HideWindow<PlainPanelView>();
    EXPECT_TRUE(closedTypes.empty());
    EXPECT_EQ(MediatorOf<PlainPanelView>()->hidden, 0);
    EXPECT_EQ(MediatorOf<PlainPanelView>()->View(), nullptr);
    // Asserted and not just expected, because taking the last message of an empty list is
    // undefined.
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_NE(log.Messages().back().find("didn't exist, please call *Show(params)* method"),
              std::string::npos);
}

TEST_F(PanelRoadTest, ACutLooseViewIsForgottenByItsMediatorUntilTheNextShow) {
    Show<SecondPanelView>();
    SecondPanelView* view = Active<SecondPanelView>();
    ASSERT_NE(view, nullptr);
    // Cuts the tie between mediator and view while the view stays active. The hide that follows
    // finds no view to act on, and the next show ties them together again, after which hiding
    // works.
    view->CallViewClear();

    HideWindow<SecondPanelView>();
    EXPECT_EQ(Active<SecondPanelView>(), view) << "the mediator no longer reaches its view";
    EXPECT_FALSE(MediatorOf<SecondPanelView>()->ViewVisible());

    Show<SecondPanelView>();
    HideWindow<SecondPanelView>();
    EXPECT_EQ(Active<SecondPanelView>(), nullptr);
}

TEST_F(PanelRoadTest, HideLastActivePanelHidesTheTopAutoClosingPanelOnly) {
    // The view is loaded before it is shown, so that there is a cached one on which to set the
    // flag. Show then uses that same view.
    manager->LoadView(typeid(SecondPanelView));
    dynamic_cast<UIPanelView*>(manager->GetCachedView(typeid(SecondPanelView)))->IsAutoClosing = true;
    Show<SecondPanelView>();
    Show<FadingPanelView>();
    Show<HudView>();

    manager->HideLastActivePanel();

    // Three panels are open and only the lowest closes by itself. The two shown after it are
    // passed over, not hidden, and don't block the search.
    EXPECT_EQ(ActiveTypes(), (Types{typeid(FadingPanelView), typeid(HudView)}));
}

TEST_F(PanelRoadTest, AnAutoClosingPanelHidesOnTheFirstSwipeAndThenStopsListening) {
    manager->LoadView(typeid(SecondPanelView));
    dynamic_cast<UIPanelView*>(manager->GetCachedView(typeid(SecondPanelView)))->IsAutoClosing = true;
    Show<SecondPanelView>();

    Instance<SignalOnCameraSwiped>().Dispatch(Vector3F(1.0f, 0.0f, 0.0f));
    // The second swipe finds the panel already hidden. The single entry in the closed types shows
    // that it isn't closed or reported twice.
    Instance<SignalOnCameraSwiped>().Dispatch(Vector3F(1.0f, 0.0f, 0.0f));

    EXPECT_EQ(Active<SecondPanelView>(), nullptr);
    EXPECT_EQ(closedTypes, Types{typeid(SecondPanelView)});
}

TEST_F(PanelRoadTest, TheLastSiblingSignalDrawsThatPanelAboveItsSiblings) {
    Show<SecondPanelView>();
    Show<FadingPanelView>();
    ASSERT_EQ(&activeParent->GetChild(activeParent->ChildCount() - 1),
              &Active<FadingPanelView>()->GetGameObject());

    Instance<SetWindowLastSiblingSignal>().Dispatch(typeid(SecondPanelView));

    EXPECT_EQ(&activeParent->GetChild(activeParent->ChildCount() - 1),
              &Active<SecondPanelView>()->GetGameObject());
    // The drawing order is the order of the children, and the show order is kept apart from it.
    // Moving a panel to the front changes only the first.
    EXPECT_EQ(ActiveTypes(), (Types{typeid(SecondPanelView), typeid(FadingPanelView)}))
        << "the show order stays";
}

// The press is ignored only when both flags are true: a tutorial step runs and the overlay is told
// to respect it.
struct OverlayRow {
    const char* name;
    bool tutorialStepRuns;
    bool cancelIfTutorial;
    bool hides;
};

class OverlayTest : public PanelRoadTest, public ::testing::WithParamInterface<OverlayRow> {};

TEST_P(OverlayTest, APressOnTheOverlayHidesTheTopAutoClosingPanelUnlessATutorialRuns) {
    manager->LoadView(typeid(SecondPanelView));
    dynamic_cast<UIPanelView*>(manager->GetCachedView(typeid(SecondPanelView)))->IsAutoClosing = true;
    Show<SecondPanelView>();
    if (GetParam().tutorialStepRuns) {
        // A step that is present stands for a running tutorial; without one the fixture's tutorial
        // is idle.
        tutorial.step = std::make_shared<RecordingTutorial::Step>();
    }
    engine::GameObject& overlayObject = Child(*canvasObject, "Overlay");
    overlayObject.AddComponent<ui::Image>();
    overlayObject.AddComponent<ui::Button>();
    overlayObject.AddComponent<OverlayPopupPanel>().CancelIfTutorial = GetParam().cancelIfTutorial;

    // The click is sent to a position, not to an object, so it must land on the overlay, which is
    // created after the panel.
    events.Click(engine::Vector2{10.0f, 10.0f});

    // Compares two truth values, so a row fails both when the panel stays open against expectation
    // and when it closes against it.
    EXPECT_EQ(Active<SecondPanelView>() == nullptr, GetParam().hides);
}

// The rows cover no tutorial, a tutorial that is respected and one that is ignored. In the last,
// CancelIfTutorial is false, so the panel hides although a step runs.
INSTANTIATE_TEST_SUITE_P(Cases, OverlayTest,
                         ::testing::Values(OverlayRow{"NoTutorial", false, true, true},
                                           OverlayRow{"TutorialStepRuns", true, true, false},
                                           OverlayRow{"TutorialIgnored", true, false, true}),
                         [](const ::testing::TestParamInfo<OverlayRow>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace fd::panel_road_failures_and_auto_close_tests
