#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/utilities/MapObjectGeometry.h"
#include "platform/addressables/Addressables.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorEventMapper.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/AnimationComponentFakes.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/ViewTestFixture.h"
#include "views/mapobjects/components/BlockByPathComponent.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/components/DwellingObjectAnimationComponent.h"
#include "views/mapobjects/components/HighwayObjectAnimationComponent.h"
#include "views/mapobjects/components/RewardBuildingAnimationsComponent.h"
#include "views/mapobjects/components/RuinObjectAnimationComponent.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"
#include "views/rendering/RenderingBindings.h"

#include <gtest/gtest.h>

namespace fd {
namespace animation_components_tests {

using engine::Vector2Int;
using test::FakeBlockService;
using test::ListedNamesView;
using test::PlacedModel;

constexpr BusinessSectorsTypes kTown = BusinessSectorsTypes::Town;
constexpr BusinessSectorsTypes kFarm = BusinessSectorsTypes::Farm;

class AnimationComponentsTest : public testing::ViewFixture {
protected:
    // A view of `names` on a scene object of its own, injected as the factory does; with an
    // animator when asked.
    template <typename View = ListedNamesView>
    View& MakeListedView(std::vector<std::string_view> names, bool withAnimator = false) {
        View& view = MakeView<View>("View " + std::to_string(++m_views), std::move(names));
        if (withAnimator) {
            view.Animator(&view.GetGameObject().template AddComponent<engine::Animator>());
        }
        return view;
    }

    static bool Set(const MapObjectView& view, std::string_view parameter) {
        return view.Animator()->GetBool(parameter);
    }

private:
    int m_views = 0;
};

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

// --- Block by path ---

// A 2 x 3 object at (4, 5) of the Town with a material modes component beside its block component.
class BlockByPathTest : public AnimationComponentsTest {
protected:
    BlockByPathTest() {
        // The shipped Blocked material, so that the material modes take the request.
        EXPECT_TRUE(content.InitializeAsync().WaitForCompletion());
        viewSettings._modeMaterialSettings._materialSetting[MaterialMode::Blocked] = {
            false, 0.0f, addressables::AssetReference("ea08b800465dcbdb0a84db257df06a0e")};
        BindRenderingServices(binder);
        binder.Bind<IGlobalMapObjectViewSettings>().ToValue(
            static_cast<IGlobalMapObjectViewSettings&>(viewSettings));
        binder.Bind<addressables::IAddressables>().ToValue(
            static_cast<addressables::IAddressables&>(content));
        binder.Bind<engine::IFrameHooks>().ToValue(static_cast<engine::IFrameHooks&>(engine));
        view = &MakeListedView({"ObjectSemiTransparentComponent", "BlockByPathComponent"});
        model->position = Vector2F(4.0f, 5.0f);
        model->dimensions = Vector2F(2.0f, 3.0f);
        view->InitializeView(model);
        block = view->GetViewComponent<BlockByPathComponent>();
    }
    // The view goes before the content its materials came from.
    ~BlockByPathTest() override { engine::DestroyImmediate(&view->GetGameObject()); }

    static std::vector<Vector2Int> Footprint() {
        std::vector<Vector2Int> cells;
        for (int x = 4; x < 6; ++x) {
            for (int y = 5; y < 8; ++y) {
                cells.push_back({x, y});
            }
        }
        return cells;
    }
    // Every footprint cell held (or released) in the block service, in column order.
    static std::vector<FakeBlockService::Hold> Holds(bool blocked) {
        std::vector<FakeBlockService::Hold> holds;
        for (Vector2Int cell : Footprint()) {
            holds.push_back({kTown, cell, blocked});
        }
        return holds;
    }
    bool BlockedModeOn() const {
        return view->SemiTransparentComponent()->ActiveMods().contains(MaterialMode::Blocked);
    }
    void Inited() { model->OnInited().Dispatch(*model); }

    assets::TemplateRegistry templates;
    addressables::Addressables content{
        {std::string(FD_SHIPPED_DATA_DIR) + "/content", {}, {}}, engine, templates};
    GlobalMapObjectViewSettings viewSettings;
    std::shared_ptr<PlacedModel> model = std::make_shared<PlacedModel>();
    MapObjectView* view = nullptr;
    BlockByPathComponent* block = nullptr;
};

// All six cells blocked when the model is set up: the object is blocked, holds its cells and shows
// the Blocked mode; freeing one cell unblocks it, releases the cells and turns the mode off.
TEST_F(BlockByPathTest, AllCellsBlockedBlocksTheObjectAndOneFreedCellUnblocksIt) {
    ASSERT_NE(block, nullptr);
    for (Vector2Int cell : Footprint()) {
        blocks.Block(kTown, cell);
    }
    Inited();
    EXPECT_EQ(block->CellCount(), 6);
    EXPECT_EQ(block->BlockedPositionsCounter(), 6);
    EXPECT_TRUE(block->IsBlocked());
    EXPECT_EQ(blocks.holds, Holds(true));
    EXPECT_TRUE(BlockedModeOn());

    blocks.holds.clear();
    blocks.Change(kTown, {5, 6}, false);
    EXPECT_FALSE(block->IsBlocked());
    EXPECT_EQ(blocks.holds, Holds(false));
    EXPECT_FALSE(BlockedModeOn());

    blocks.holds.clear();
    blocks.Change(kTown, {5, 6}, true);
    EXPECT_TRUE(block->IsBlocked()) << "the last free cell blocked again";
    EXPECT_EQ(blocks.holds, Holds(true));
    EXPECT_TRUE(BlockedModeOn());
}

// A use that starts with a model set up before it (the map's new view of an upgraded model) counts
// at once: the object is blocked without a further set-up.
TEST_F(BlockByPathTest, AUseOfAModelSetUpBeforeCountsAtOnce) {
    for (Vector2Int cell : Footprint()) {
        blocks.Block(kTown, cell);
    }
    view->DisposeComponents();
    view->InitializeView(model);
    EXPECT_EQ(block->BlockedPositionsCounter(), 6);
    EXPECT_TRUE(block->IsBlocked());
    EXPECT_EQ(blocks.holds, Holds(true));
    EXPECT_TRUE(BlockedModeOn());

    blocks.holds.clear();
    Inited();
    EXPECT_TRUE(block->IsBlocked()) << "a later set-up counts the same";
    EXPECT_TRUE(blocks.holds.empty()) << "and does not release and take the cells again";
}

// Five cells blocked at set-up leave the object free and holding nothing; a second set-up of the
// model counts afresh.
TEST_F(BlockByPathTest, OneFreeCellAtSetUpLeavesTheObjectFree) {
    for (Vector2Int cell : Footprint()) {
        if (cell != Vector2Int{5, 7}) {
            blocks.Block(kTown, cell);
        }
    }
    Inited();
    EXPECT_EQ(block->BlockedPositionsCounter(), 5);
    Inited();
    EXPECT_EQ(block->BlockedPositionsCounter(), 5);
    EXPECT_FALSE(block->IsBlocked());
    EXPECT_TRUE(blocks.holds.empty());
    EXPECT_FALSE(BlockedModeOn());
}

// A change of a cell of another sector, or of a cell outside the footprint, changes nothing,
// whichever way it goes.
TEST_F(BlockByPathTest, ChangesOfAnotherSectorOrOutsideTheFootprintChangeNothing) {
    const struct {
        const char* name;
        BusinessSectorsTypes sector;
        Vector2Int cell;
    } rows[] = {
        {"another sector, a cell under the object", kFarm, {5, 7}},
        {"left of the footprint", kTown, {3, 5}},
        {"right of it", kTown, {6, 6}},
        {"above it", kTown, {4, 8}},
        {"below it", kTown, {5, 4}},
    };
    for (Vector2Int cell : Footprint()) {
        if (cell != Vector2Int{5, 7}) {
            blocks.Block(kTown, cell);
        }
    }
    Inited();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        blocks.Change(row.sector, row.cell, true);
        EXPECT_EQ(block->BlockedPositionsCounter(), 5);
        EXPECT_FALSE(block->IsBlocked());
        blocks.Change(row.sector, row.cell, false);
        EXPECT_EQ(block->BlockedPositionsCounter(), 5);
    }
    EXPECT_TRUE(blocks.holds.empty());
    EXPECT_FALSE(BlockedModeOn());
}

// The end of a use forgets the counts without releasing the held cells, and later changes no
// longer reach the component.
TEST_F(BlockByPathTest, DisposalForgetsTheCountsAndStopsListening) {
    for (Vector2Int cell : Footprint()) {
        blocks.Block(kTown, cell);
    }
    Inited();
    ASSERT_TRUE(block->IsBlocked());
    blocks.holds.clear();

    view->DisposeComponents();
    EXPECT_FALSE(block->IsBlocked());
    EXPECT_EQ(block->BlockedPositionsCounter(), 0);
    EXPECT_EQ(block->CellCount(), 0);
    EXPECT_TRUE(blocks.holds.empty()) << "no cell is released at disposal";

    blocks.Change(kTown, {4, 5}, false);
    Inited();
    EXPECT_EQ(block->BlockedPositionsCounter(), 0);
    EXPECT_TRUE(blocks.holds.empty());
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

// --- Highway ---

// A highway piece on a 2 x 2 footprint whose view has an upgrade template with an event mapper on
// a child.
class HighwayTest : public AnimationComponentsTest {
protected:
    HighwayTest() {
        upgradeTemplate.GetTransform().SetLocalPosition({0.25f, 0.0f, 0.5f});
        upgradeTemplate.CreateChild("Animated").AddComponent<engine::AnimatorEventMapper>();
        view.upgradeTemplate = &upgradeTemplate;
        view.SpriteRenderer(&view.GetGameObject().AddComponent<ui::SpriteRenderer>());
        highway->dimensions = Vector2F(2.0f, 2.0f);
        view.InitializeView(highway);
        view.SetGridPosition({3, 3});
        animation = view.GetViewComponent<HighwayObjectAnimationComponent>();
        finished = highway->finishedUpgrade.AddListener([this] { ++finishes; });
    }

    engine::AnimatorEventMapper& Events() const {
        return *animation->ConstructView()->GetComponentInChildren<engine::AnimatorEventMapper>(true);
    }

    engine::GameObject upgradeTemplate{"HighwayUpgrade"};
    std::shared_ptr<test::FakeHighwayRoad> highway = std::make_shared<test::FakeHighwayRoad>();
    test::HighwayRoadTestView& view =
        MakeListedView<test::HighwayRoadTestView>({"HighwayObjectAnimationComponent"});
    HighwayObjectAnimationComponent* animation = nullptr;
    int finishes = 0;
    signals::ScopedConnection finished;
};

// An upgrade clones the template over the view, placed in depth, and the view refuses taps; the
// first event hides the old graphics, the second shows the view, tells the piece and lets the view
// take taps again.
TEST_F(HighwayTest, AnUpgradePlaysOverTheViewAndFinishesAtTheSecondEvent) {
    ASSERT_NE(animation, nullptr);
    highway->upgraded.Dispatch();
    engine::GameObject* shown = animation->ConstructView();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Parent(), &view.GetGameObject());
    EXPECT_FALSE(view.Interactable);
    const engine::Vector3 size = view.IsoSize();
    ASSERT_GT(size.x, 0.0f);
    const float shift = 2.0f - 0.5f * std::sqrt(size.x * size.x + size.y * size.y);
    const engine::Vector3 unplaced = view.GetTransform().TransformPoint({0.25f, 0.0f, 0.5f});
    const engine::Vector3 placed = MapObjectGeometry::PlaceObjectInDepth(unplaced, shift, 0.0f);
    EXPECT_NEAR(shown->GetTransform().Position().x, placed.x, 1e-4f);
    EXPECT_NEAR(shown->GetTransform().Position().y, placed.y, 1e-4f);
    EXPECT_NEAR(shown->GetTransform().Position().z, placed.z, 1e-4f);

    Events().OnMainEvent();
    EXPECT_FALSE(view.IsVisible());
    EXPECT_FALSE(view.Interactable);
    EXPECT_EQ(finishes, 0);

    Events().OnSecondaryEvent();
    EXPECT_TRUE(view.IsVisible());
    EXPECT_TRUE(view.Interactable);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(animation->ConstructView(), shown) << "the animation stays until the use ends";

    highway->upgraded.Dispatch();
    EXPECT_EQ(view.GetGameObject().ChildCount(), 1u) << "one animation at a time";
}

// The end of the use removes the animation, shows the view and stops listening to the piece.
TEST_F(HighwayTest, DisposalRemovesTheAnimationAndShowsTheView) {
    highway->upgraded.Dispatch();
    const engine::ObjectRef<engine::GameObject> shown(animation->ConstructView());
    engine::AnimatorEventMapper& events = Events();
    events.OnMainEvent();
    ASSERT_FALSE(view.IsVisible());

    view.DisposeComponents();
    EXPECT_TRUE(view.IsVisible());
    EXPECT_EQ(animation->ConstructView(), nullptr);
    events.OnSecondaryEvent();
    EXPECT_EQ(finishes, 0) << "the animation's events are no longer heard";
    engine.Tick(0.02f);
    EXPECT_EQ(shown.Get(), nullptr) << "the animation is destroyed";

    highway->upgraded.Dispatch();
    EXPECT_EQ(view.GetGameObject().ChildCount(), 0u);
}

// No animation for a model that is not a highway, nor for a view without the highway view's
// upgrade template: there the upgrade finishes at once, once per view.
TEST_F(AnimationComponentsTest, NoHighwayAnimationWithoutAHighwayAndItsView) {
    engine::GameObject upgradeTemplate("HighwayUpgrade");
    auto& plainModel = MakeListedView<test::HighwayRoadTestView>({"HighwayObjectAnimationComponent"});
    plainModel.upgradeTemplate = &upgradeTemplate;
    plainModel.InitializeView(std::make_shared<PlacedModel>());

    auto& noTemplate = MakeListedView<test::HighwayRoadTestView>({"HighwayObjectAnimationComponent"});
    const auto highway = std::make_shared<test::FakeHighwayRoad>();
    noTemplate.InitializeView(highway);
    MapObjectView& plainView = MakeListedView({"HighwayObjectAnimationComponent"});
    plainView.InitializeView(highway);
    int finished = 0;
    const signals::ScopedConnection counting =
        highway->finishedUpgrade.AddListener([&finished] { ++finished; });
    highway->upgraded.Dispatch();
    EXPECT_EQ(finished, 2);

    const std::vector<const MapObjectView*> views = {&plainModel, &noTemplate, &plainView};
    for (const MapObjectView* view : views) {
        EXPECT_EQ(view->GetGameObject().ChildCount(), 0u) << view->GetGameObject().Name();
        EXPECT_TRUE(view->Interactable);
    }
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

}  // namespace animation_components_tests
}  // namespace fd
