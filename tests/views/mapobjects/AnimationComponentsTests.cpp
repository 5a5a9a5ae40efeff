#include "views/mapobjects/AnimationComponentsFixture.h"

#include <gtest/gtest.h>

namespace fd::animation_components_tests {

using namespace animation_components_fixture;

// --- Bindings ---

// Each name is bound to its class by the real view component bindings.
TEST_F(AnimationComponentsTest, TheBindingsMakeEachNamedClass) {
    const struct {
        const char* name;
        std::type_index type;
    } rows[] = {
        {"BlockByPathComponent", typeid(BlockByPathComponent)},
        {"DwellingObjectAnimationComponent", typeid(DwellingObjectAnimationComponent)},
        {"HighwayObjectAnimationComponent", typeid(HighwayObjectAnimationComponent)},
        {"RuinObjectAnimationComponent", typeid(RuinObjectAnimationComponent)},
        {"RewardBuildingAnimationsComponent", typeid(RewardBuildingAnimationsComponent)},
    };
    for (const auto& row : rows) {
        const auto made = binder.GetInstance<IMapObjectViewComponent>(row.name);
        ASSERT_NE(made, nullptr) << row.name;
        const IMapObjectViewComponent& component = *made;
        EXPECT_EQ(std::type_index(typeid(component)), row.type) << row.name;
    }
}

// --- Dwelling ---

// Level 0 (first level not built) gets "Idle", any built level "Work"; the other trigger is reset.
TEST_F(AnimationComponentsTest, TheDwellingTriggerFollowsTheLevel) {
    const struct {
        int level;
        bool work;
    } rows[] = {{0, false}, {1, true}, {4, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        MapObjectView& view = MakeListedView({"DwellingObjectAnimationComponent"}, true);
        // The trigger left over from an earlier use is reset.
        view.Animator()->SetTrigger(row.work ? "Idle" : "Work");
        const auto model = std::make_shared<PlacedModel>();
        model->level = row.level;
        view.InitializeView(model);
        EXPECT_EQ(Set(view, "Work"), row.work);
        EXPECT_EQ(Set(view, "Idle"), !row.work);
    }
}

// The server's confirmation of an upgrade of the view's own building sets the trigger again by
// the new level; one of another building changes nothing; after the use nothing is heard.
TEST_F(AnimationComponentsTest, TheDwellingFollowsUpgradeConfirmationsOfItsOwnBuildingOnly) {
    MapObjectView& view = MakeListedView({"DwellingObjectAnimationComponent"}, true);
    const auto model = std::make_shared<PlacedModel>();
    model->level = 0;
    model->mapId = Id_IMapObject(31);
    view.InitializeView(model);
    ASSERT_TRUE(Set(view, "Idle"));

    model->level = 1;
    const auto other = std::make_shared<PlacedModel>();
    other->mapId = Id_IMapObject(32);
    upgradeVerificated.Dispatch(other);
    EXPECT_TRUE(Set(view, "Idle")) << "another building's upgrade";
    EXPECT_FALSE(Set(view, "Work"));

    upgradeVerificated.Dispatch(model);
    EXPECT_TRUE(Set(view, "Work"));
    EXPECT_FALSE(Set(view, "Idle"));

    view.DisposeComponents();
    model->level = 0;
    upgradeVerificated.Dispatch(model);
    EXPECT_TRUE(Set(view, "Work")) << "heard after the use";
    EXPECT_EQ(upgradeVerificated.ListenerCount(), 0u);
}

// A dwelling view without an animator is left alone: it does not even listen.
TEST_F(AnimationComponentsTest, ADwellingWithoutAnimatorIsLeftAlone) {
    MapObjectView& view = MakeListedView({"DwellingObjectAnimationComponent"});
    view.InitializeView(std::make_shared<PlacedModel>());
    EXPECT_EQ(upgradeVerificated.ListenerCount(), 0u);
}

// --- Ruin ---

// The ruin's animator by its consumer's state at the start of the use, and what it hears then.
TEST_F(AnimationComponentsTest, TheRuinAnimatesByItsRepairState) {
    const struct {
        const char* name;
        bool ready;
        bool inProgress;
        bool needWorker;
        std::vector<std::string> atStart;  // the triggers set at the start
        bool hearsDrops;                   // waits for its requirements
    } rows[] = {
        {"ready to pick up", true, false, false, {"Hide"}, false},
        {"waiting, with a worker to come", false, false, true, {}, true},
        {"waiting", false, false, false, {}, true},
        {"under repair by a worker", false, true, true, {"IdleHummer"}, false},
        {"under repair", false, true, false, {}, false},
    };
    const std::vector<std::string> triggers = {"Hide", "IdleHummer", "ReactionSmokeAndSparcle",
                                               "ReactionSmoke"};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MapObjectView& view = MakeListedView({"RuinObjectAnimationComponent"}, true);
        view.Animator()->SetBool("IsFulfilled", true);
        const auto ruin = std::make_shared<test::FakeRuin>();
        ruin->readyToPickUp = row.ready;
        ruin->inProgress = row.inProgress;
        ruin->needWorker = row.needWorker;
        view.InitializeView(ruin);
        EXPECT_FALSE(Set(view, "IsFulfilled"));
        for (const std::string& trigger : triggers) {
            const bool expected =
                std::find(row.atStart.begin(), row.atStart.end(), trigger) != row.atStart.end();
            EXPECT_EQ(Set(view, trigger), expected) << trigger;
        }

        ruin->timerStarted.Dispatch();
        EXPECT_EQ(Set(view, "IsFulfilled"), row.hearsDrops) << "the timer's start";
        EXPECT_EQ(Set(view, "ReactionSmokeAndSparcle"), row.hearsDrops && row.needWorker);

        // A drop counts as fulfilled only while the repair runs.
        ruin->fulfilled = true;
        ruin->inProgress = true;
        ruin->droppedProvider.Dispatch();
        EXPECT_EQ(Set(view, "ReactionSmoke"), row.hearsDrops);
        ruin->droppedInvalidProvider.Dispatch();

        view.Animator()->ResetTrigger("Hide");
        ruin->timerEnded.Dispatch();
        EXPECT_TRUE(Set(view, "Hide")) << "the timer's end hides the ruin in every state";
    }
}

// A drop while the ruin is not fulfilled, or not under repair, clears "IsFulfilled".
TEST_F(AnimationComponentsTest, ADropOnTheRuinSetsFulfilledOnlyWhileTheRepairRuns) {
    const struct {
        bool fulfilled;
        bool inProgress;
        bool expected;
    } rows[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& row : rows) {
        MapObjectView& view = MakeListedView({"RuinObjectAnimationComponent"}, true);
        const auto ruin = std::make_shared<test::FakeRuin>();
        view.InitializeView(ruin);
        ruin->timerStarted.Dispatch();
        ruin->fulfilled = row.fulfilled;
        ruin->inProgress = row.inProgress;
        ruin->droppedProvider.Dispatch();
        EXPECT_EQ(Set(view, "IsFulfilled"), row.expected) << row.fulfilled << row.inProgress;
        EXPECT_TRUE(Set(view, "ReactionSmoke"));
    }
}

// Without an animator, or with a model that takes no drops, the ruin warns and animates nothing;
// after the use its model's events are no longer heard.
TEST_F(AnimationComponentsTest, TheRuinWarnsWithoutAnimatorOrConsumerAndStopsListeningAfterItsUse) {
    MapObjectView& bare = MakeListedView({"RuinObjectAnimationComponent"});
    const auto ruin = std::make_shared<test::FakeRuin>();
    bare.InitializeView(ruin);
    EXPECT_EQ(Logged("[RuinObjectAnimationComponent] The ruin has no animator!"), 1);
    EXPECT_EQ(ruin->timerEnded.ListenerCount(), 0u);

    MapObjectView& plain = MakeListedView({"RuinObjectAnimationComponent"}, true);
    plain.InitializeView(std::make_shared<PlacedModel>());
    EXPECT_EQ(Logged("[RuinObjectAnimationComponent] The ruin has invalid ruin model!"), 1);
    EXPECT_FALSE(Set(plain, "IsFulfilled"));

    MapObjectView& view = MakeListedView({"RuinObjectAnimationComponent"}, true);
    view.InitializeView(ruin);
    ASSERT_EQ(ruin->timerEnded.ListenerCount(), 1u);
    view.DisposeComponents();
    for (signals::Signal<>* event : {&ruin->timerStarted, &ruin->timerEnded, &ruin->droppedProvider,
                                     &ruin->droppedInvalidProvider, &ruin->unlocked}) {
        EXPECT_EQ(event->ListenerCount(), 0u);
    }
    ruin->timerEnded.Dispatch();
    EXPECT_FALSE(Set(view, "Hide"));
}

// --- Reward chest ---

// Every change of the lift's status stops the chest's attention animation; at rest the chest takes
// the animation of its state, lifted or landing it rests on "Idle". The same status again does
// nothing, and after the use nothing is heard.
TEST_F(AnimationComponentsTest, TheChestAnimationFollowsTheLiftStatus) {
    auto& view = MakeListedView<test::RewardChestTestView>({"RewardBuildingAnimationsComponent"});
    const auto chest = std::make_shared<test::FakeRewardChest>();
    view.InitializeView(chest);
    auto* lift = dynamic_cast<RewardBuildingAnimationsComponent*>(view.BuildingAnimationsComponent());
    ASSERT_NE(lift, nullptr) << "the chest's component is the view's lift animation";

    for (BuildingStatus status : {BuildingStatus::LiftingAsMergeable, BuildingStatus::LiftingAsTarget,
                                  BuildingStatus::LiftingAsSelected, BuildingStatus::Landing}) {
        SCOPED_TRACE(static_cast<int>(status));
        view.calls.clear();
        lift->Status(status);
        EXPECT_EQ(view.calls, (std::vector<std::string>{"stop attention", "play Idle"}));
        lift->Status(status);
        EXPECT_EQ(view.calls.size(), 2u) << "the same status again";
        EXPECT_EQ(chest->stateUpdates, 0);
    }
    view.calls.clear();
    lift->Status(BuildingStatus::Default);
    EXPECT_EQ(view.calls, std::vector<std::string>{"stop attention"});
    EXPECT_EQ(chest->stateUpdates, 1);

    view.DisposeComponents();
    view.calls.clear();
    lift->Status(BuildingStatus::Landing);
    EXPECT_TRUE(view.calls.empty());
}

// A chest view whose model is no chest, and a chest whose view is no chest view, are left alone.
TEST_F(AnimationComponentsTest, TheChestAnimationNeedsAChestAndItsView) {
    auto& view = MakeListedView<test::RewardChestTestView>({"RewardBuildingAnimationsComponent"});
    view.InitializeView(std::make_shared<PlacedModel>());
    view.BuildingAnimationsComponent()->Status(BuildingStatus::LiftingAsSelected);
    EXPECT_TRUE(view.calls.empty());

    MapObjectView& plain = MakeListedView({"RewardBuildingAnimationsComponent"});
    const auto chest = std::make_shared<test::FakeRewardChest>();
    plain.InitializeView(chest);
    plain.BuildingAnimationsComponent()->Status(BuildingStatus::LiftingAsSelected);
    plain.BuildingAnimationsComponent()->Status(BuildingStatus::Default);
    EXPECT_EQ(chest->stateUpdates, 0);
}

}  // namespace fd::animation_components_tests
