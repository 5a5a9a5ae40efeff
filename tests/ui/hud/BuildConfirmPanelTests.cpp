/*
 * Checks how the panel answers releases, frames, model changes and cancels. Most tests hold a
 * building, switch build mode on, let a frame pass and then compare the signals counted by the
 * fixture. The order matters: the building must be held before build mode starts, and an ordinary
 * release validates only after a tick. A cancel may wait for the closing effect, so those tests
 * run frames before they look at the result.
 */
#include "ui/framework/PanelOpenedSignals.h"
#include "ui/hud/BuildConfirmPanelFixture.h"

#include <gtest/gtest.h>

namespace fd::test::build_confirm_panel_tests {

using namespace build_confirm_panel_fixture;

// ---- validation on release ----

TEST_F(BuildConfirmPanelTest, MovingAStandingBuildingHidesCancelAndAReleaseAtAFreeSpotConfirms) {
    MapObjectView& view = HeldBuilding(true);
    BuildMode(true);
    BuildConfirmPanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Target(), &view);
    EXPECT_FALSE(panel->CancelButton()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf()) << "no buttons for buildings outside the tutorial";

    Release();
    EXPECT_EQ(confirmsAsked, 0) << "the release of the long tap itself validates nothing";

    // This frame separates the release that ends the long tap from the next one. Without it the
    // second release would validate nothing either.
    Tick();
    Release();
    EXPECT_EQ(confirmsAsked, 1);
    EXPECT_EQ(tutorialConfirms, std::vector<MapObjectView*>{&view});
    EXPECT_EQ(controller->confirms, 1);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(closesAsked, 0);
}

TEST_F(BuildConfirmPanelTest, AReleaseWhereTheBuildingCannotStandClosesThePanel) {
    HeldBuilding(true);
    BuildMode(true);
    Tick();
    // Availability changes only after the panel has opened, so the close proves that the spot is
    // checked at the release and not remembered from the opening.
    controller->available = false;

    Release();

    EXPECT_EQ(closesAsked, 1);
    EXPECT_EQ(confirmsAsked, 0);
    // The controller double answers this cancel by clearing buildMode and dispatching the state
    // signal, as roadMode is off and onCancel is empty.
    EXPECT_EQ(controller->cancels, 1) << "the building goes back";
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(mediator->IsShown());
}

TEST_F(BuildConfirmPanelTest, AfterACancelledMergeAReleaseAtAValidSpotClosesAndFliesTheCameraBack) {
    HeldBuilding(true);
    BuildMode(true);
    Tick();
    // The spot is still available, so without this flag the release would confirm, as it does for
    // any standing building at a free spot.
    model->HasMergeBeenCancelled(true);

    Release();

    EXPECT_EQ(closesAsked, 1);
    EXPECT_EQ(confirmsAsked, 0);
    ASSERT_EQ(camera->swipes.size(), 1u);
    EXPECT_EQ(camera->swipes[0].first, camera->position);
    EXPECT_EQ(camera->swipes[0].second, CameraSwipeMode::Fly);
    // The flag is used up by one release; left set, it would turn the next valid move into a close
    // too.
    EXPECT_FALSE(model->HasMergeBeenCancelled());
}

TEST_F(BuildConfirmPanelTest, AQuickBuildValidatesOnTheNextFrameOnce) {
    for (const bool available : {true, false}) {
        SCOPED_TRACE(available);
        // Both passes share one fixture, so the counts of the first must not leak into the second.
        confirmsAsked = closesAsked = 0;
        controller->available = available;
        model->IsQuickBuild(true);
        HeldBuilding(false);
        BuildMode(true);
        EXPECT_EQ(confirmsAsked + closesAsked, 0);

        Tick();
        EXPECT_EQ(confirmsAsked, available ? 1 : 0);
        EXPECT_EQ(closesAsked, 0) << "a quick build is never closed by its validation";
        EXPECT_FALSE(model->IsQuickBuild());
        // Another frame and a release must not validate again: the confirm count stays at 1 for a
        // free spot and at 0 for a blocked one.
        Tick();
        Release();
        EXPECT_EQ(confirmsAsked, available ? 1 : 0) << "once";
        BuildMode(false);
    }
}

TEST_F(BuildConfirmPanelTest, HidingThePanelRemovesTheReleaseListener) {
    HeldBuilding(true);
    BuildMode(true);
    Tick();
    BuildConfirmPanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // Checked before hiding, since the later false would prove nothing if the listener had never
    // been added.
    ASSERT_TRUE(panel->IsValidationListening());

    BuildMode(false);
    EXPECT_FALSE(panel->IsValidationListening());
    Release();

    EXPECT_EQ(confirmsAsked + closesAsked, 0);
}

TEST_F(BuildConfirmPanelTest, TheButtonsFollowTheModel) {
    controller->roadMode = true;
    BuildMode(true);
    BuildConfirmPanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    model->isAcceptButtonEnabled.SetValue(false);
    model->isCancelButtonEnabled.SetValue(false);
    EXPECT_FALSE(panel->AcceptButton()->Interactable());
    EXPECT_FALSE(panel->CancelButton()->Interactable());
    // The test sets no separate flag for the close button, yet it must be off once accept and
    // cancel are.
    EXPECT_FALSE(panel->CloseButton()->Interactable());
    panel->OnCancelClicked();
    EXPECT_TRUE(panel->AcceptButton()->Interactable()) << "a cancel makes accept interactable again";
}

// ---- cancel ----

TEST_F(BuildConfirmPanelTest, CancellingAShopPlacementRemovesTheBuildingAndReopensTheShopAfterTheEffect) {
    model->IsInBuildingTutorial(true);  // the tutorial shows the buttons, so the closing effect plays
    HeldBuilding(false);
    BuildMode(true);
    BuildConfirmPanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->CancelButton()->GetGameObject().ActiveSelf()) << "a new building can be cancelled";
    ASSERT_TRUE(panel->GetGameObject().ActiveSelf());

    Instance<SignalOnCancelConstractInView>().Dispatch();
    EXPECT_TRUE(panel->IsClosing());
    EXPECT_EQ(controller->cancels, 0) << "the building stays until the effect ends";
    EXPECT_TRUE(windows.empty());

    // Frames run until the controller is cancelled, because the cancel comes only when the effect
    // ends.
    ASSERT_TRUE(TickUntil([&] { return controller->cancels > 0; }, 10));
    EXPECT_EQ(cancelled, 1);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].first, std::type_index(typeid(IBuildingsShopPanelView)));
    // The pointer form of any_cast returns null on a mismatch instead of throwing. The stored type
    // must be exactly a shared_ptr to IMapObject; one to FakeBuilding would not match.
    const auto* argument = std::any_cast<std::shared_ptr<IMapObject>>(&windows[0].second);
    ASSERT_NE(argument, nullptr);
    EXPECT_EQ(*argument, building);
}

TEST_F(BuildConfirmPanelTest, ACancelThatAsksForTheCloseAgainCancelsOnce) {
    // Some constructors answer a cancel by asking the panel to close instead of ending build mode.
    controller->onCancel = [this] { Instance<SignalCloseBuildingConfirmPanel>().Dispatch(); };
    HeldBuilding(false);
    BuildMode(true);
    ASSERT_NE(Panel(), nullptr);

    // The close leads to CancelChangeObject, whose onCancel dispatches the same close signal from
    // inside it. The panel must not answer that nested request with a second cancel.
    Instance<SignalCloseBuildingConfirmPanel>().Dispatch();
    ASSERT_TRUE(TickUntil([&] { return controller->cancels > 0; }, 10));
    // TickUntil stops at the first cancel, so this extra second gives a wrongly repeated one time
    // to show up.
    engine.Tick(1.0f);

    EXPECT_EQ(controller->cancels, 1);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(BuildConfirmPanelTest, CancellingWhileThePanelIsNotShownDoesNothing) {
    // A building is held but build mode is never switched on, so the panel stays closed.
    HeldBuilding(false);
    Instance<SignalOnCancelConstractInView>().Dispatch();
    engine.Tick(1.0f);
    EXPECT_EQ(controller->cancels, 0);
    EXPECT_EQ(cancelled, 0);
    EXPECT_TRUE(windows.empty());
}

}  // namespace fd::test::build_confirm_panel_tests
