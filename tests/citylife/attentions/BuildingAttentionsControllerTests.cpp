/*
 * Tests the controller that hands out attention bubbles by key, takes them back into a pool, sorts
 * them by depth and switches their layers. Most tests load the resources first, since no bubble
 * can be had before that, then show bubbles over fresh targets and drive the controller by direct
 * calls or by the signals it hears. What is checked is the state left behind: held views, pool
 * counts, sibling order and active flags. Two tests stand apart from bubbles, one on the depth key
 * alone and one on the policy table.
 */
#include <algorithm>
#include <random>
#include <vector>

#include "AttentionsFixture.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "core/pools/IVantorPool.h"
#include "core/pools/VantorPool.h"
#include "platform/engine/Log.h"
#include "support/LogCounts.h"

namespace fd::testing {
namespace building_attentions_controller_tests {

using Pool = VantorPool<BuildingStatesAttentionView>;

class BuildingAttentionsControllerTest : public AttentionsFixture {
protected:
    // The cast to a reference throws when the bound pool is of another class, so a changed binding
    // fails the test here instead of yielding a null pointer.
    Pool& BubblePool() {
        return dynamic_cast<Pool&>(
            *context.GetInjectionBinder().GetInstance<IVantorPool<BuildingStatesAttentionView>>());
    }
    // A bubble for the map id that shows `kinds` over a new target of that depth.
    BuildingStatesAttentionView* Shown(AttentionViewKey id, AttentionsTypes kinds, float depth = 1.0f) {
        // Null before the resources are loaded; it is then passed on without creating a target.
        BuildingStatesAttentionView* view = Controller().AddAttentionView(id);
        if (view != nullptr) {
            view->UpdateState(AttentionData(kinds), &Target(depth));
        }
        return view;
    }
};

TEST_F(BuildingAttentionsControllerTest,
       BeforeTheGameResourcesNoBubbleAndAWarningThenOneUnderTheBuildingParent) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(Controller().AddAttentionView(7), nullptr);
    EXPECT_EQ(test::CountLogged(log, "is asked for before the game resources are loaded"), 1);

    LoadResources();
    BuildingStatesAttentionView* view = Controller().AddAttentionView(7);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetGameObject().Parent(), canvas.buildings);
    EXPECT_TRUE(view->IsRegistered());
    EXPECT_TRUE(view->IsButtonInteractable());
    EXPECT_EQ(Controller().GetAttentionView(7), view);

    EXPECT_EQ(Controller().AddAttentionView(7), view) << "the same bubble for the same id";
    // Two Add calls for one id leave one bubble in use, so callers may add again without a
    // matching second removal.
    EXPECT_EQ(BubblePool().InUseCount(), 1U) << "popped once";
    EXPECT_EQ(Controller().GetAttentionView(8), nullptr);

    LoadResources();  // a second load of the resources changes nothing
    EXPECT_EQ(BubblePool().InstanceCount(), 1U);
}

TEST_F(BuildingAttentionsControllerTest, RemovalsReturnBubblesToThePoolAndOnlyTheSingleRemovalSignalsHide) {
    LoadResources();
    std::vector<int> hidden;
    signals::ScopedConnection hide =
        Signal<SignalOnHideAttention>().AddListener([&](int id) { hidden.push_back(id); });

    BuildingStatesAttentionView* requirements = Shown(1, AttentionsTypes::Requirements);
    // Two kinds are set but one is shown: Requirements ranks above Take, as the check on `take`
    // below confirms.
    BuildingStatesAttentionView* take = Shown(2, AttentionsTypes::Take | AttentionsTypes::Requirements);
    BuildingStatesAttentionView* both = Shown(3, AttentionsTypes::Take);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(take->CurrentAttentionsType(), AttentionsTypes::Requirements);
    EXPECT_EQ(both->CurrentAttentionsType(), AttentionsTypes::Take);

    // The removal goes by the kind shown. Bubble 2 also carries Take, yet it goes with bubble 1
    // because it shows Requirements.
    Controller().RemoveAllStatesAttentionViewByTypes(AttentionsTypes::Requirements);
    EXPECT_EQ(Controller().GetAttentionView(1), nullptr);
    EXPECT_EQ(Controller().GetAttentionView(2), nullptr);
    EXPECT_EQ(Controller().GetAttentionView(3), both) << "a bubble showing Take stays";
    EXPECT_FALSE(requirements->IsRetained());
    // Removal in bulk stays silent; a listener that counts on the hide signal hears nothing of
    // these two.
    EXPECT_TRUE(hidden.empty());

    Controller().RemoveBuildingStatesAttentionView(42);
    EXPECT_EQ(hidden, std::vector<int>{42}) << "an unknown id still signals the hide";
    Controller().RemoveBuildingStatesAttentionView(3);
    EXPECT_EQ(hidden, (std::vector<int>{42, 3}));
    EXPECT_EQ(BubblePool().InUseCount(), 0U);

    Shown(4, AttentionsTypes::Coin);
    Shown(5, AttentionsTypes::Road);
    // Three bubbles were made for ids 1 to 3 and all are back, so ids 4 and 5 take two of them and
    // the count stays at 3.
    EXPECT_EQ(BubblePool().InstanceCount(), 3U) << "returned bubbles are reused";
    Controller().RemoveAllStatesAttentionView();
    EXPECT_EQ(Concrete().HeldCount(), 0U);
    EXPECT_EQ(BubblePool().InUseCount(), 0U);
    // Still the 42 and 3 from the single removals: removing all the bubbles adds no hide signal
    // either.
    EXPECT_EQ(hidden.size(), 2U);
}

// A locked sector's map id (sector id + 10000) lies in the buildings' number space: a building and
// a locked area of the same map id each hold a bubble of their own, and whatever frees one of them
// leaves the other.
TEST_F(BuildingAttentionsControllerTest, ABuildingAndALockedAreaOfTheSameMapIdHoldBubblesOfTheirOwn) {
    LoadResources();
    // The key holds the target kind as well as the number. A plain 10005 converts to a building's
    // key, so the two differ although the number is the same.
    const AttentionViewKey area(AttentionTargetKind::LockedArea, 10005);
    BuildingStatesAttentionView* building = Shown(10005, AttentionsTypes::Road);
    BuildingStatesAttentionView* sector = Shown(area, AttentionsTypes::Requirements);
    ASSERT_NE(building, nullptr);
    ASSERT_NE(sector, nullptr);
    EXPECT_NE(building, sector);
    EXPECT_EQ(building->CurrentAttentionsType(), AttentionsTypes::Road);
    EXPECT_EQ(Controller().GetAttentionView(10005), building);
    EXPECT_EQ(Controller().GetAttentionView(area), sector);
    // The area is held under its map id 10005, so its sector id 5 finds nothing.
    EXPECT_EQ(Controller().GetAttentionView({AttentionTargetKind::LockedArea, 5}), nullptr);

    Controller().RemoveBuildingStatesAttentionView(10005);
    EXPECT_EQ(Controller().GetAttentionView(area), sector) << "the building's removal leaves the sector's";
    EXPECT_TRUE(sector->IsRetained());
    // The building's bubble was just removed; it is shown again so that the removal by kind has a
    // bubble it must leave alone.
    Shown(10005, AttentionsTypes::Road);
    Controller().RemoveAllStatesAttentionViewByTypes(AttentionsTypes::Requirements);
    EXPECT_EQ(Controller().GetAttentionView(area), nullptr);
    EXPECT_NE(Controller().GetAttentionView(10005), nullptr);
}

TEST_F(BuildingAttentionsControllerTest, LayersFollowTheSwitchTheConstructionModeAndTheGrayscale) {
    const auto layers = [this] {
        return std::pair<bool, bool>(canvas.buildings->ActiveSelf(), canvas.gifts->ActiveSelf());
    };
    // Starts with the building layer off, so the first check proves that SetActiveAttentions turns
    // it on even when called with false.
    canvas.buildings->SetActive(false);
    Controller().SetActiveAttentions(false);
    EXPECT_EQ(layers(), std::make_pair(true, false)) << "the building layer stays on in every case";
    Signal<SwitchBuildingAttentionsSignal>().Dispatch(true);
    EXPECT_EQ(layers(), std::make_pair(true, true));
    // Construction mode hides the gifts layer without clearing the switch: once the mode ends, the
    // layer comes back with no new switch signal. The grayscale flag below works the same way.
    Signal<SignalOnConstructControllerChangeState>().Dispatch(true);
    EXPECT_EQ(layers(), std::make_pair(true, false));
    Signal<SignalOnConstructControllerChangeState>().Dispatch(false);
    EXPECT_EQ(layers(), std::make_pair(true, true));
    camera.grayscale.SetValue(true);
    EXPECT_EQ(layers(), std::make_pair(true, false));
    camera.grayscale.SetValue(false);
    EXPECT_EQ(layers(), std::make_pair(true, true));
}

TEST_F(BuildingAttentionsControllerTest, InteractabilityReachesEveryHeldBubbleAndAnAddedOneIsInteractable) {
    LoadResources();
    BuildingStatesAttentionView* first = Shown(1, AttentionsTypes::Coin);
    BuildingStatesAttentionView* second = Shown(2, AttentionsTypes::Road);
    Signal<InteractBuildingAttentionsSignal>().Dispatch(false);
    EXPECT_FALSE(first->IsButtonInteractable());
    EXPECT_FALSE(second->IsButtonInteractable());
    // Adding a held id returns the same bubble but makes it interactable again, which undoes the
    // signal for that bubble alone.
    EXPECT_EQ(Controller().AddAttentionView(1), first);
    EXPECT_TRUE(first->IsButtonInteractable());
    Controller().SetAttentionsInteractable(true);
    EXPECT_TRUE(second->IsButtonInteractable());
}

// Lists the bubbles in child order, the order that the depth sort rewrites through the sibling
// indices.
std::vector<BuildingStatesAttentionView*> DrawOrder(const engine::GameObject& parent) {
    std::vector<BuildingStatesAttentionView*> order;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        order.push_back(parent.GetChild(i).GetComponent<BuildingStatesAttentionView>());
    }
    return order;
}

TEST_F(BuildingAttentionsControllerTest, DepthSortOrdersByRoundedDepthAndForgetsBubblesWithoutTarget) {
    LoadResources();
    // The keys are 101 and 100, and the deeper bubble is added first, so the sort has to swap the
    // two to pass.
    BuildingStatesAttentionView* deeper = Shown(1, AttentionsTypes::Coin, 1.01f);
    BuildingStatesAttentionView* nearer = Shown(2, AttentionsTypes::Coin, 1.00f);
    BuildingStatesAttentionView* untargeted = Controller().AddAttentionView(3);
    Signal<UpdateWorldSpaceDepth>().Dispatch();
    EXPECT_EQ(nearer->GetGameObject().GetSiblingIndex(), 0U);
    EXPECT_EQ(deeper->GetGameObject().GetSiblingIndex(), 1U);
    EXPECT_EQ(Controller().GetAttentionView(3), nullptr) << "a bubble without target is forgotten";
    // The controller no longer finds the bubble, yet it still counts as retained: the sort drops
    // the entry without the pool return that a removal makes.
    EXPECT_TRUE(untargeted->IsRetained()) << "and not returned to the pool";
    EXPECT_EQ(DrawOrder(*canvas.buildings)[0], nearer);
}

TEST_F(BuildingAttentionsControllerTest, NearDepthsSortStablyByTheRoundedKey) {
    LoadResources();
    // A fixed seed gives the same depths on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 random(29);
    std::uniform_int_distribution<int> steps(0, 40);
    std::vector<BuildingStatesAttentionView*> bubbles;
    // Depths run from 1.000 to 1.040, which gives keys from 100 to 104. With 300 bubbles on five
    // keys, ties are certain and the order within a key gets a real test.
    for (int id = 1; id <= 300; ++id) {
        // Depths on a grid of 0.001: many pairs closer than 0.005, some on a rounding half.
        bubbles.push_back(
            Shown(id, AttentionsTypes::Coin, 1.0f + 0.001f * static_cast<float>(steps(random))));
    }
    // The first round sorts the order of creation; the later ones start from a sorted list, which
    // a stable sort must leave as it was.
    for (int round = 0; round < 3; ++round) {
        const std::vector<BuildingStatesAttentionView*> before = DrawOrder(*canvas.buildings);
        Controller().OrderBuildingStatesAttentionViews();
        const std::vector<BuildingStatesAttentionView*> after = DrawOrder(*canvas.buildings);
        ASSERT_EQ(after.size(), bubbles.size());
        for (std::size_t i = 1; i < after.size(); ++i) {
            const long long previous =
                BuildingAttentionsController::DepthOrderKey(after[i - 1]->CurrentTarget()->Depth);
            const long long current =
                BuildingAttentionsController::DepthOrderKey(after[i]->CurrentTarget()->Depth);
            ASSERT_LE(previous, current) << "sorted by the key at " << i;
            if (previous == current) {
                const auto at = [&before](BuildingStatesAttentionView* view) {
                    return std::find(before.begin(), before.end(), view) - before.begin();
                };
                // Comparing neighbours is enough: equal keys lie side by side once sorted, so if
                // each neighbouring pair keeps its order, the whole run does.
                ASSERT_LT(at(after[i - 1]), at(after[i])) << "equal keys keep their order at " << i;
            }
        }
    }
}

// The key is the depth times 100, rounded. A half goes to the even neighbour: 0.125 gives 12.5 and
// so 12, while 0.375 gives 37.5 and so 38. Rounding halves away from zero would give 13 for the
// first.
TEST(BuildingAttentionsControllerKey, RoundsToTheNearestHundredthWithHalvesToEven) {
    struct Row {
        float depth;
        long long key;
    };
    // 0.125, 0.375, 0.625 and their negatives are exact floats whose key is a half.
    const Row rows[] = {{1.0f, 100},  {1.004f, 100}, {1.006f, 101},  {0.125f, 12},
                        {0.375f, 38}, {0.625f, 62},  {-0.125f, -12}, {-0.375f, -38}};
    for (const Row& row : rows) {
        EXPECT_EQ(BuildingAttentionsController::DepthOrderKey(row.depth), row.key) << row.depth;
    }
}

// Models and policies of a test table.
class ListedModel final : public test::StubMapBuilding {};
class UnlistedModel final : public test::StubMapBuilding {};
class CoinPolicy final : public BuildingAttentionPolicy {
public:
    AttentionData CalculateAttention() override { return AttentionData(AttentionsTypes::Coin); }
};
class NothingPolicy final : public BuildingAttentionPolicy {
public:
    AttentionData CalculateAttention() override { return AttentionData(); }
};

TEST_F(BuildingAttentionsControllerTest, PoliciesComeFromTheTableWithANewInstancePerRequest) {
    AttentionPolicyTable table;
    table.Add<ListedModel, CoinPolicy>();
    table.SetDefault<NothingPolicy>();
    // The table is moved into the controller, so entries have to be added before this call. The
    // test binds no policy itself; handing over the table has to be enough.
    Concrete().UsePolicyTable(std::move(table));

    EXPECT_NE(std::dynamic_pointer_cast<CoinPolicy>(Controller().GetAttentionPolicy(typeid(ListedModel))),
              nullptr);
    const auto first = Controller().GetAttentionPolicy(typeid(UnlistedModel));
    const auto second = Controller().GetAttentionPolicy(typeid(UnlistedModel));
    EXPECT_NE(std::dynamic_pointer_cast<NothingPolicy>(first), nullptr)
        << "an unlisted class gets the default";
    // Both pointers are alive, so they cannot be equal by a reused address.
    EXPECT_NE(first, second) << "two requests, two policies";
}

}  // namespace building_attentions_controller_tests
}  // namespace fd::testing
