/*
 * These tests drive the merge cues of placed buildings by dispatching the fixture's merge signals
 * and stepping time with Frames. The first fixture selects one building as dragged, then starts a
 * merge round on two candidates, so a test only has to signal hovering, performing or the end of
 * the round. Results are read back from the animation status, sprite heights and names, effect
 * counts and the merge and upgrade records. The last test leaves that setup aside and steers a
 * merge in progress through the model's own flag and signal.
 */
#include "views/mapobjects/BuildingAnimationsFixture.h"

#include <gtest/gtest.h>

namespace fd::merge_cue_animations_tests {

using namespace building_animations_fixture;

// --- Merge ---

class MergeCuesTest : public BuildingAnimationsTest {
protected:
    MergeCuesTest() {
        // The distances decide which candidate reacts: the twin is 3 cells from the dragged
        // building, the other 7 cells away on both axes, about 9.9.
        dragged = &Place({2, 2});
        twin = &Place({5, 2});
        far = &Place({9, 9});
        dragged->SelectComponent()->ChangeSelect(true);
        Frames(0.4f);
        merge.active = true;
        // The model set here is the one a performed merge is expected to report as toRemove.
        merge.toRemove = dragged->MapObjectModel();
        // Both candidates get the same list, so each has what it needs to tell whether it is the
        // closest.
        for (MapObjectView* each : {twin, far}) {
            Animations(*each).OnMergeStarted(dragged, {twin, far});
            Animations(*each).AddMergeListeners(true);
        }
    }
    // Only the signal is sent; the dragged view does not move. Dispatching false for the same
    // model ends the hover.
    void OverTheTwin() { mergeBuilding.Dispatch(twin->MapObjectModel(), true); }

    MapObjectView* dragged = nullptr;
    MapObjectView* twin = nullptr;
    MapObjectView* far = nullptr;
};

TEST_F(MergeCuesTest, TheClosestTwinRisesAndTheTargetPreviewsTheNextLevelUntilTheDraggedBuildingLeaves) {
    Frames(0.4f);
    EXPECT_EQ(Animations(*twin).Status(), BuildingStatus::LiftingAsMergeable);
    EXPECT_NEAR(SpriteY(*twin), kRestY[1] + 0.475f, 1e-3f);
    EXPECT_EQ(Animations(*far).Status(), BuildingStatus::Default) << "only the closest rises";

    std::vector<bool> twinHeard;
    std::vector<bool> draggedHeard;
    // The connections are declared after the vectors their listeners write to, so they are
    // destroyed first and no listener can outlive its vector.
    const signals::ScopedConnection twinListens = Animations(*twin).OnChangedPreviewVisibility.AddListener(
        [&](bool visible, const std::shared_ptr<IMapObject>&) { twinHeard.push_back(visible); });
    const signals::ScopedConnection draggedListens =
        Animations(*dragged).OnChangedPreviewVisibility.AddListener(
            [&](bool visible, const std::shared_ptr<IMapObject>&) { draggedHeard.push_back(visible); });

    OverTheTwin();
    EXPECT_EQ(Animations(*twin).Status(), BuildingStatus::LiftingAsTarget);
    Frames(0.35f);  // rising from the next level's offset: out-cubic at 0.875 of the time
    // With 0.125 of the time left, out-cubic leaves 0.125 cubed, about 0.002, so the sprite stands
    // about 0.998 above the level 2 rest height.
    EXPECT_NEAR(SpriteY(*twin), kRestY[2] + 1.0f - 0.125f * 0.125f * 0.125f, 1e-3f);
    EXPECT_FALSE(Animations(*twin).DidShowPreview());
    // This completes the 0.4 s rise; the preview counts as shown only then, not at 0.35 s.
    Frames(0.05f);
    EXPECT_TRUE(Animations(*twin).DidShowPreview());
    EXPECT_EQ(twin->SpriteRenderer()->GetSprite()->name, "decoration-2");
    EXPECT_FALSE(dragged->SpriteRenderer()->IsEnabled()) << "the dragged building is hidden";
    EXPECT_EQ(vfx.CountOf("buildings/merge1"), 1);

    mergeBuilding.Dispatch(twin->MapObjectModel(), false);
    EXPECT_FALSE(Animations(*twin).DidShowPreview());
    EXPECT_EQ(twin->SpriteRenderer()->GetSprite()->name, "decoration-1");
    EXPECT_TRUE(dragged->SpriteRenderer()->IsEnabled());
    // The round is still active, so the twin falls back to its raised candidate state, not to
    // Default.
    EXPECT_EQ(Animations(*twin).Status(), BuildingStatus::LiftingAsMergeable);
    EXPECT_EQ(twinHeard, (std::vector<bool>{true, false}));
    // The dragged building hears the preview shown and hidden, as the camera following it must.
    EXPECT_EQ(draggedHeard, (std::vector<bool>{true, false}));
}

TEST_F(MergeCuesTest, AMergeLandsTheTargetAndTheUpgradedViewContinuesTheLandingFromTheSamePose) {
    OverTheTwin();
    Frames(0.4f);
    ASSERT_TRUE(Animations(*twin).DidShowPreview());
    // The upgrade replaces the twin's view by a view of level 2 on the same cell.
    MapObjectView* upgraded = nullptr;
    // The hook runs inside the mergeCompletedLocal dispatch below. It keeps the same model as the
    // key in manager.views, so a lookup by that model then finds the new view.
    map.onUpgrade = [&] {
        auto model = ModelOf(*twin);
        model->level = 2;
        manager.views.erase(model.get());
        upgraded = &Place(twin->GridPosition(), 2);
        manager.views[model.get()] = upgraded;
    };
    mergePerform.Dispatch(twin, dragged);
    EXPECT_EQ(Animations(*twin).Status(), BuildingStatus::Landing);
    Frames(0.1f);
    // Pose and height are copied 0.1 s into the landing, before the dispatch that swaps the views,
    // to compare the new view with the old one.
    const Vector3 pose = twin->Transform().Position();
    const float spriteY = SpriteY(*twin);
    ModelOf(*twin)->mergeCompletedLocal.Dispatch();
    EXPECT_EQ(mergesCompleted, 1);
    ASSERT_EQ(map.upgrades.size(), 1U);
    ASSERT_NE(upgraded, nullptr);
    EXPECT_EQ(Animations(*upgraded).Status(), BuildingStatus::Landing);
    EXPECT_NEAR(SpriteY(*upgraded), spriteY, 1e-4f);
    EXPECT_NEAR(upgraded->Transform().Position().x, pose.x, 1e-4f);
    Frames(0.5f);
    EXPECT_EQ(Animations(*upgraded).Status(), BuildingStatus::Default);
    EXPECT_NEAR(SpriteY(*upgraded), kRestY[2], 1e-4f);
    // The upgraded view finishing its landing must not count as a second completed merge.
    EXPECT_EQ(mergesCompleted, 1);
}

TEST_F(MergeCuesTest, AMergeWithoutAPreviewLandsFastWithAPunchAndTheMergeEffect) {
    OverTheTwin();
    Frames(0.1f);  // performed before the preview shows
    const Vector3 scale = twin->Transform().LocalScale();
    mergePerform.Dispatch(twin, dragged);
    EXPECT_EQ(vfx.CountOf("buildings/merge1"), 1);
    EXPECT_EQ(Logged("~ 0.004000 sec"), 1);
    // A direct tick puts the punch at exactly 0.004 s, which is 0.016 of its 0.25 s.
    engine.Tick(0.004f);
    // A punch of 0.1 of the scale swinging ten times over 0.25 s.
    EXPECT_NEAR(twin->Transform().LocalScale().x,
                scale.x + scale.x * 0.1f * tween::PunchOffset(0.004f / 0.25f, 10, 1.0f), 1e-5f);
    // The comparison above would also pass for an unmoved scale if the expected offset were within
    // its tolerance, so movement is checked separately.
    EXPECT_NE(twin->Transform().LocalScale().x, scale.x) << "the punch runs";
    Frames(0.1f);
    EXPECT_NEAR(twin->Transform().LocalScale().x,
                scale.x + scale.x * 0.1f * tween::PunchOffset(0.104f / 0.25f, 10, 1.0f), 1e-4f);
    EXPECT_EQ(Animations(*twin).Status(), BuildingStatus::Default);
    // The total is now 0.254 s, just past the punch's end.
    Frames(0.15f);
    EXPECT_NEAR(twin->Transform().LocalScale().x, scale.x, 1e-5f) << "the punch ends after 0.25 s";
    EXPECT_FALSE(Animations(*twin).DidLiftAsMergeble());
}

// Switching the merge service off soon after the twin's merge state turned on performs the merge.
TEST_F(MergeCuesTest, TheEndOfTheRoundPerformsAPendingMergeOnlyWithinHalfASecond) {
    const struct {
        const char* name;
        float wait;
        bool performs;
    } rows[] = {{"within 0.5 s", 0.3f, true}, {"later", 0.6f, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one fixture, so the record is emptied for the size check to count this
        // row only.
        merge.merges.clear();
        // Turning the state off first makes the next dispatch a fresh switch-on, from which the
        // row's wait is measured.
        mergeBuilding.Dispatch(twin->MapObjectModel(), false);
        OverTheTwin();
        Frames(row.wait);
        // The flag drops before the signal, so whoever handles the signal already finds the
        // service inactive.
        merge.active = false;
        mergeEnded.Dispatch();
        ASSERT_EQ(merge.merges.size(), row.performs ? 1U : 0U);
        if (row.performs) {
            EXPECT_EQ(merge.merges[0].toUpgrade, twin->MapObjectModel());
            EXPECT_EQ(merge.merges[0].toRemove, dragged->MapObjectModel());
        }
        // The twin lands in both rows, whether or not the merge was performed.
        EXPECT_EQ(Animations(*twin).Status(), BuildingStatus::Landing);
        Frames(0.5f);
        EXPECT_EQ(Animations(*twin).Status(), BuildingStatus::Default);
        // A new round for the next row.
        merge.active = true;
        Animations(*twin).OnMergeStarted(dragged, {twin, far});
        Animations(*twin).AddMergeListeners(true);
        // As in the first test, 0.4 s lets the twin rise again before the next row starts.
        Frames(0.4f);
    }
}

// --- Merge in progress ---

// A merge that runs over time shows the next level's sprite until it ends; a view shown while the
// merge runs comes up with it; a view whose merge is not running keeps the sprite it was given.
TEST_F(BuildingAnimationsTest, ATimedMergeShowsTheNextLevelUntilItEnds) {
    const std::vector<std::string_view> names{"BuildingAnimationsComponent", "MergeInProgressViewComponent"};
    auto makeView = [&](const std::string& name) -> MapObjectView& {
        NamedComponentsView& view = MakeView<NamedComponentsView>(name, names);
        engine::GameObject& child = view.GetGameObject().CreateChild("Sprite");
        view.SpriteRenderer(&child.AddComponent<ui::SpriteRenderer>());
        return view;
    };
    auto model = std::make_shared<AnimatedModel>();
    model->mapId = 300;
    models.push_back(model);
    MapObjectView& view = makeView("Merging decoration");
    ui::Sprite given;
    given.name = "given";
    // The name matches neither level's sprite, so any replacement shows up in the checks.
    view.SpriteRenderer()->SetSprite(given);
    Show(view, model, {4, 4});
    EXPECT_EQ(view.SpriteRenderer()->GetSprite()->name, "given");

    // Flag and signal are set together, flag first, so a listener reading the model sees the same
    // value as the signal carries.
    model->mergeInProgress = true;
    model->mergeInProgressChanged.Dispatch(true);
    EXPECT_EQ(view.SpriteRenderer()->GetSprite()->name, "decoration-2");
    EXPECT_NEAR(SpriteY(view), kRestY[2], 1e-4f);
    Animations(view).OnChangedPreviewVisibility.Dispatch(false, nullptr);
    EXPECT_EQ(view.SpriteRenderer()->GetSprite()->name, "decoration-2") << "a hidden preview gives way to it";
    model->mergeInProgress = false;
    model->mergeInProgressChanged.Dispatch(false);
    // The end brings the sprite of the model's current level, not the "given" one from before the
    // merge.
    EXPECT_EQ(view.SpriteRenderer()->GetSprite()->name, "decoration-1");

    auto running = std::make_shared<AnimatedModel>();
    running->mapId = 301;
    running->mergeInProgress = true;
    models.push_back(running);
    MapObjectView& late = makeView("Late decoration");
    // No signal is sent for this model, so the flag must be read while the view is being shown.
    Show(late, running, {6, 6});
    EXPECT_EQ(late.SpriteRenderer()->GetSprite()->name, "decoration-2");
    view.DisposeView();
    // There is no expectation here: the test passes if the dispatch after disposal completes
    // without touching the disposed view.
    model->mergeInProgressChanged.Dispatch(true);  // nobody listens any more
}

}  // namespace fd::merge_cue_animations_tests
