/*
 * Follows single panels through show, hide, cache and reuse, and checks which other panels an
 * opening closes. Most steps go in as signals and are checked in several places at once: the
 * manager's active list and cache, the mediators' counts, and the recorded signals. The
 * parameterized test runs one scene under each open mode, and the last tests cover the exceptions
 * made for a tutorial step and for hard closes.
 */
#include "ui/framework/PanelRoadFixture.h"

#include <gtest/gtest.h>

namespace fd::panel_road_tests {

using namespace panel_road_fixture;

TEST_F(PanelRoadTest, AShowRequestOpensThePanelThroughItsMediatorWithItsArgument) {
    // Declared before the connection whose listener writes to it by reference, so it is destroyed
    // after that connection.
    std::vector<UIPanelView*> shownPanels;
    signals::ScopedConnection shownConnection =
        Instance<SignalOnShownPanel>().AddListener([&](UIPanelView* panel) { shownPanels.push_back(panel); });

    Show<PlainPanelView>(std::any(42));

    PlainPanelView* view = Active<PlainPanelView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->Visible());
    EXPECT_EQ(std::any_cast<int>(view->argument), 42);
    // An ordinary panel goes under activeParent, whereas the level-up panel of the queue tests
    // goes under fullscreenParent.
    EXPECT_EQ(view->GetGameObject().Parent(), activeParent);
    EXPECT_EQ(MediatorOf<PlainPanelView>()->shown, 1);
    EXPECT_EQ(openedTypes, Types{typeid(PlainPanelView)});
    EXPECT_EQ(shownPanels, std::vector<UIPanelView*>{view});
    EXPECT_TRUE(ui::IsShown(view->GetGameObject()));
}

TEST_F(PanelRoadTest, APressOnTheCloseButtonClosesThePanelIntoTheCache) {
    Show<PlainPanelView>();
    PlainPanelView* view = Active<PlainPanelView>();
    ASSERT_NE(view, nullptr);

    // Measured before the press, because closing moves the panel under another parent and its
    // rectangle may move with it.
    const engine::Vector2 closeCentre = ui::FindDescendant(view->GetGameObject(), "Close")
                                            ->GetComponent<ui::RectTransform>()
                                            ->ScreenRect()
                                            .Center();
    PressAt(view->GetGameObject(), "Close");

    EXPECT_EQ(Active<PlainPanelView>(), nullptr);
    EXPECT_FALSE(view->Visible());
    EXPECT_EQ(manager->GetCachedView(typeid(PlainPanelView)), view);
    EXPECT_EQ(view->GetGameObject().Parent(), cachedParent);
    EXPECT_EQ(MediatorOf<PlainPanelView>()->hidden, 1);
    EXPECT_EQ(closedTypes, Types{typeid(PlainPanelView)});
    // The ray goes through the spot where the button was. Hitting nothing or some other object is
    // fine; a hit inside the cached panel is not.
    engine::GameObject* hit = events.RaycastTop(closeCentre);
    EXPECT_TRUE(hit == nullptr || !hit->IsChildOf(view->GetGameObject()))
        << "the cached panel is out of sight and takes no presses";
}

TEST_F(PanelRoadTest, AHideRequestClosesThePanelOnlyOnceItsHideEffectHasEnded) {
    std::vector<UIPanelView*> hiddenPanels;
    signals::ScopedConnection hiddenConnection =
        Instance<SignalOnHidePanel>().AddListener([&](UIPanelView* panel) { hiddenPanels.push_back(panel); });
    Show<FadingPanelView>();
    FadingPanelView* view = Active<FadingPanelView>();
    ASSERT_NE(view, nullptr);

    HideWindow<FadingPanelView>();

    // The request has merely started the effect: the panel stays in the active list and no closed
    // signal has come yet.
    EXPECT_TRUE(view->IsHideAnimationPlaying());
    EXPECT_EQ(Active<FadingPanelView>(), view) << "still on screen while it fades out";
    EXPECT_TRUE(closedTypes.empty());
    ASSERT_TRUE(TickUntil([&] { return !closedTypes.empty(); }, 20)) << "the hide effect never ended";
    EXPECT_EQ(Active<FadingPanelView>(), nullptr);
    EXPECT_EQ(manager->GetCachedView(typeid(FadingPanelView)), view);
    EXPECT_EQ(hiddenPanels, std::vector<UIPanelView*>{view});
    // The fade lowers the alpha, and the same instance is used for the next opening, so the alpha
    // must be back at 1 or the panel would return unseen.
    EXPECT_FLOAT_EQ(view->GetGameObject().GetComponent<ui::CanvasGroup>()->Alpha(), 1.0f)
        << "ready to be shown again";
}

TEST_F(PanelRoadTest, AClosedPanelIsReusedFromTheCacheAndAppendedOnTop) {
    Show<PlainPanelView>();
    PlainPanelView* first = Active<PlainPanelView>();
    ASSERT_NE(first, nullptr);
    HideWindow<PlainPanelView>();
    Show<SecondPanelView>();
    // Alters the cached panel so that the check for a scale of 1 below proves that reopening
    // resets it.
    first->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});

    Show<PlainPanelView>(std::string("again"));

    EXPECT_EQ(Active<PlainPanelView>(), first);
    // Reopening takes the instance out of the cache, so it is not both cached and active.
    EXPECT_EQ(manager->GetCachedView(typeid(PlainPanelView)), nullptr);
    EXPECT_EQ(first->GetGameObject().Parent(), activeParent);
    EXPECT_FLOAT_EQ(first->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(std::any_cast<std::string>(first->argument), "again");
    EXPECT_EQ(ActiveTypes(), Types{typeid(PlainPanelView)}) << "the Solo panel closed the other one";
}

TEST_F(PanelRoadTest, ShowingAnActivePanelAgainKeepsItsPlaceAndRunsNoOpenRule) {
    // Plain opens in Solo mode and closes Second; the HUD then opens in Simple mode and leaves
    // Plain alone. That gives Plain, HUD.
    Show<SecondPanelView>();
    Show<PlainPanelView>();
    Show<HudView>();
    ASSERT_EQ(ActiveTypes(), (Types{typeid(PlainPanelView), typeid(HudView)}));

    Show<PlainPanelView>();

    // Had Plain been appended again, the order would be HUD, Plain.
    EXPECT_EQ(ActiveTypes(), (Types{typeid(PlainPanelView), typeid(HudView)}));
}

// One case of the open rule test. The name becomes the test's suffix, so it must be unique and
// made of letters, digits or underscores; expectedActive is compared in order, oldest opening
// first.
struct OpenRuleRow {
    const char* name;
    PanelOpenMode mode;
    Types expectedActive;
};

class OpenRuleTest : public PanelRoadTest, public ::testing::WithParamInterface<OpenRuleRow> {};

// A panel of the row's mode opens over the HUD (default-only) and two other panels, the second
// shown last.
TEST_P(OpenRuleTest, TheOpenRuleClosesWhatItSays) {
    // The template registers Plain as Solo. Loading it first gives an instance whose mode can be
    // replaced before it is shown.
    manager->LoadView(typeid(PlainPanelView));
    UIView* plain = manager->GetCachedView(typeid(PlainPanelView));
    ASSERT_NE(plain, nullptr) << "preloaded into the cache";
    plain->SetOpenMode(GetParam().mode);
    Show<HudView>();
    Show<FadingPanelView>();
    Show<SecondPanelView>();

    Show<PlainPanelView>();
    // In Solo mode the fading panel stays active until its effect has ended, so the list is
    // compared after that. In the other modes it is not hiding and the condition already holds.
    ASSERT_TRUE(TickUntil(
        [&] { return !Active<FadingPanelView>() || !Active<FadingPanelView>()->IsHideAnimationPlaying(); },
        20));

    EXPECT_EQ(ActiveTypes(), GetParam().expectedActive);
    EXPECT_EQ(Active<PlainPanelView>(), plain) << "the preloaded instance is the one shown";
}

// Before Plain opens, the list is HUD, Fading, Second. Solo closes the last two, Displace closes
// just Second, which was on top, and Simple and Reopen close nothing, so Plain is appended to all
// three.
INSTANTIATE_TEST_SUITE_P(
    Modes, OpenRuleTest,
    ::testing::Values(OpenRuleRow{"Solo", PanelOpenMode::Solo, {typeid(HudView), typeid(PlainPanelView)}},
                      OpenRuleRow{"Displace",
                                  PanelOpenMode::Displace,
                                  {typeid(HudView), typeid(FadingPanelView), typeid(PlainPanelView)}},
                      OpenRuleRow{"Simple",
                                  PanelOpenMode::Simple,
                                  {typeid(HudView), typeid(FadingPanelView), typeid(SecondPanelView),
                                   typeid(PlainPanelView)}},
                      OpenRuleRow{"Reopen",
                                  PanelOpenMode::Reopen,
                                  {typeid(HudView), typeid(FadingPanelView), typeid(SecondPanelView),
                                   typeid(PlainPanelView)}}),
    [](const ::testing::TestParamInfo<OpenRuleRow>& row) { return std::string(row.param.name); });

TEST_F(PanelRoadTest, ASoloOpenSparesThePanelOfTheRunningTutorialStepButAHardCloseDoesNot) {
    // The step names Second, which saves it when the Solo panel opens; without a step Plain would
    // be alone in the list.
    tutorial.step = std::make_shared<RecordingTutorial::Step>();
    tutorial.step->type = std::type_index(typeid(SecondPanelView));
    Show<SecondPanelView>();
    Show<PlainPanelView>();
    EXPECT_EQ(ActiveTypes(), (Types{typeid(SecondPanelView), typeid(PlainPanelView)}));

    // LevelUp is in the NeverHardClosed list. The hard close takes Plain and also Second, although
    // the tutorial step still names it.
    Show<LevelUpPanelView>();
    manager->HideAll(true);

    EXPECT_EQ(ActiveTypes(), Types{typeid(LevelUpPanelView)})
        << "a hard close never closes the level-up panel";
}

TEST_F(PanelRoadTest, AHardCloseOfAPanelThatIsNotVisibleStillRunsItsCloseStepOnce) {
    Show<SecondPanelView>();
    SecondPanelView* view = Active<SecondPanelView>();
    ASSERT_NE(view, nullptr);
    // Hides the view without closing it: it stays in the active list, so the hard close still has
    // to deal with it.
    view->SetVisible(false);

    manager->HideAll(true);

    EXPECT_EQ(Active<SecondPanelView>(), nullptr);
    // One closed signal and one hidden count: the close step is neither skipped for the invisible
    // view nor run twice.
    EXPECT_EQ(closedTypes, Types{typeid(SecondPanelView)});
    EXPECT_EQ(MediatorOf<SecondPanelView>()->hidden, 1);
}

}  // namespace fd::panel_road_tests
