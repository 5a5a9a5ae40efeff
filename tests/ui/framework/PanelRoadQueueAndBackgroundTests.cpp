/*
 * Checks which waiting panel comes up when another closes, and which look the background takes as
 * the top panel changes. The queue tests send show and hide requests and compare the container's
 * count with the manager's active list. The background tests preload panels so that each has its
 * look before it is first shown.
 */
#include "ui/framework/PanelRoadFixture.h"

#include <gtest/gtest.h>

namespace fd::panel_road_queue_and_background_tests {

using namespace panel_road_fixture;

TEST_F(PanelRoadTest, EnqueueablePanelsWaitInOrderAndEachClosedSignalReleasesOne) {
    Show<LevelUpPanelView>();
    Show<NewItemPanelView>(std::any(1));
    Show<QuestStartedPanelView>(std::any(2));
    Show<LevelUpPanelView>(std::any(3));
    // The first level-up panel is up; waiting are NewItem with 1, QuestStarted with 2 and a second
    // LevelUp with 3. The numbers show later which request was released.
    EXPECT_EQ(container->QueuedCount(), 3u) << "an enqueueable panel of the same type waits too";
    EXPECT_EQ(Active<LevelUpPanelView>()->GetGameObject().Parent(), fullscreenParent);

    Show<SecondPanelView>();
    HideWindow<SecondPanelView>();
    EXPECT_EQ(container->QueuedCount(), 3u) << "nothing leaves the queue while the level-up panel is up";

    // One closing releases the head of the queue alone: NewItem comes up and two requests stay
    // behind.
    HideWindow<LevelUpPanelView>();
    EXPECT_EQ(ActiveTypes(), Types{typeid(NewItemPanelView)});
    EXPECT_EQ(std::any_cast<int>(Active<NewItemPanelView>()->argument), 1);

    // Closing by the button must release the next panel just as a hide request does.
    PressAt(Active<NewItemPanelView>()->GetGameObject(), "Close");
    EXPECT_EQ(ActiveTypes(), Types{typeid(QuestStartedPanelView)});

    HideWindow<QuestStartedPanelView>();
    ASSERT_NE(Active<LevelUpPanelView>(), nullptr);
    EXPECT_EQ(std::any_cast<int>(Active<LevelUpPanelView>()->argument), 3);
    EXPECT_EQ(container->QueuedCount(), 0u);
}

TEST_F(PanelRoadTest, AnUnrelatedClosedSignalReleasesAWaitingPanelOnceNoEnqueueableIsUp) {
    Show<LevelUpPanelView>();
    Show<NewItemPanelView>();
    // The level-up panel goes without its mediator (its view was cut loose), so no closed signal
    // comes from it.
    Active<LevelUpPanelView>()->CallViewClear();
    // Without a closed signal nothing prompts the container, so NewItem keeps waiting although no
    // enqueueable panel is up any more.
    manager->CloseView(typeid(LevelUpPanelView));
    ASSERT_EQ(container->QueuedCount(), 1u);

    // This panel is opened just to be closed: its closed signal makes the container look at the
    // queue again.
    Show<SecondPanelView>();
    HideWindow<SecondPanelView>();

    EXPECT_NE(Active<NewItemPanelView>(), nullptr);
}

TEST_F(PanelRoadTest, StartupPanelsAreNeverHeldBack) {
    Show<LevelUpPanelView>();
    Show<HudView>();
    EXPECT_NE(Active<HudView>(), nullptr);
    EXPECT_EQ(container->QueuedCount(), 0u);
}

TEST_F(PanelRoadTest, TheBackgroundFollowsTheTopPanel) {
    BackgroundMoveState plainLook;
    plainLook.isImplemented = true;
    plainLook.lineEnd = 1.0f;
    BackgroundMoveState secondLook;
    secondLook.isImplemented = true;
    secondLook.lineEnd = 3.0f;
    // Loading puts an instance into the cache, where it can be given its look; the later Show uses
    // that same instance.
    manager->LoadView(typeid(PlainPanelView));
    manager->LoadView(typeid(SecondPanelView));
    dynamic_cast<UIPanelView*>(manager->GetCachedView(typeid(PlainPanelView)))
        ->SetBackgroundSettings(plainLook);
    dynamic_cast<UIPanelView*>(manager->GetCachedView(typeid(SecondPanelView)))
        ->SetBackgroundSettings(secondLook);

    // Plain has to come first: it is a Solo panel and would close Second if it opened after it.
    Show<PlainPanelView>();
    EXPECT_EQ(background.looks.back(), plainLook);
    Show<SecondPanelView>();
    EXPECT_EQ(background.looks.back(), secondLook);
    // HudView is in the BackgroundResetting list, so it brings a reset and not a look of its own.
    Show<HudView>();
    EXPECT_TRUE(background.LastWasReset()) << "the HUD on top resets the background";
    HideWindow<HudView>();
    EXPECT_EQ(background.looks.back(), secondLook);
    HideWindow<SecondPanelView>();
    EXPECT_EQ(background.looks.back(), plainLook);
    // The number of changes is compared, since applying plainLook once more would leave the last
    // entry looking the same.
    const std::size_t changes = background.looks.size();
    HideWindow<PlainPanelView>();
    EXPECT_EQ(background.looks.size(), changes) << "an empty active list leaves the background alone";
}

TEST_F(PanelRoadTest, TheSceneBackgroundMovesToTheTopPanelsLookAndIsLeftAloneOnceDestroyed) {
    auto& sceneBackground = Child(*canvasObject, "UiBackground").AddComponent<UiBackground>();
    manager->SetBackground(&sceneBackground);
    BackgroundMoveState plainLook;
    plainLook.isImplemented = true;
    plainLook.lineEnd = 1.0f;
    // No transition time, so the look is reached within the ten ticks allowed below.
    plainLook.transitionTime = 0.0f;
    manager->LoadView(typeid(PlainPanelView));
    dynamic_cast<UIPanelView*>(manager->GetCachedView(typeid(PlainPanelView)))
        ->SetBackgroundSettings(plainLook);

    Show<PlainPanelView>();
    ASSERT_TRUE(TickUntil([&] { return sceneBackground.CurrentState() == plainLook; }, 10));

    engine::Destroy(&sceneBackground.GetGameObject());
    engine.Tick(0.1f);
    // The manager must report null here and not the old address; the hide, show and reset that
    // follow run with no background at all.
    EXPECT_EQ(manager->Background(), nullptr);
    HideWindow<PlainPanelView>();
    Show<SecondPanelView>();
    manager->ResetBackground();
    EXPECT_NE(Active<SecondPanelView>(), nullptr);
}

}  // namespace fd::panel_road_queue_and_background_tests
