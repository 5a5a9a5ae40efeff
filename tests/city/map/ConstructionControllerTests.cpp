#include <memory>
#include <string>
#include <vector>

#include "BuildModeFixture.h"
#include "contracts/camera/SignalOnRestartToOriginalPosition.h"
#include "contracts/city/map/CityMapSignals.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/components/MapObjectSelect.h"

#include <gtest/gtest.h>

namespace fd::test::buildmode {
namespace construction_controller_tests {

using ConstructionControllerTest = BuildModeTest;

// With nothing held the restart signal moves nothing and leaves the build mode off.
TEST_F(ConstructionControllerTest, RestartWithNothingHeldDoesNothing) {
    MapObjectView& view = views->Show(placed);
    std::vector<bool> selectChanges;
    const auto connection = view.SelectComponent()->SignalOnSelectChanged.AddListener(
        [&](bool state) { selectChanges.push_back(state); });

    Binder().Get<SignalOnRestartToOriginalPosition>().Dispatch();
    EXPECT_EQ(views->moves, 0);
    EXPECT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_EQ(controller->SelectedModel(), nullptr);
    EXPECT_TRUE(selectChanges.empty());
    EXPECT_EQ(view.GridPosition(), CellOf(*placed));
}

struct RestartCase {
    const char* name;
    bool mergeActive;
    bool mergeStarted;
    bool removesHeld;
    bool backHome;
};

class RestartTest : public BuildModeTest, public ::testing::WithParamInterface<RestartCase> {};

// A lifted building dragged away goes back to the cell it stood on, and its view runs its deselect
// and select behaviour again; unless a merge under way removes this very building, which then
// stays where the merge takes it.
TEST_P(RestartTest, RestartSendsTheHeldBuildingBackUnlessItIsBeingMergedAway) {
    const RestartCase& c = GetParam();
    const engine::Vector2Int home = CellOf(*placed);
    MapObjectView& view = views->Show(placed);
    controller->ActivateBuildingMode(view);
    ASSERT_EQ(controller->SelectedModel(), placed);
    view.DragComponent()->MoveToCell({9, 9});
    ASSERT_EQ(view.GridPosition(), (engine::Vector2Int{9, 9}));
    merge->active = c.mergeActive;
    merge->started = c.mergeStarted;
    merge->toRemove = c.removesHeld ? std::static_pointer_cast<IMapObject>(placed) : Building(kHouse, 1, 2);
    std::vector<bool> selectChanges;
    const auto connection = view.SelectComponent()->SignalOnSelectChanged.AddListener(
        [&](bool state) { selectChanges.push_back(state); });

    Binder().Get<SignalOnRestartToOriginalPosition>().Dispatch();
    EXPECT_EQ(view.GridPosition(), c.backHome ? home : (engine::Vector2Int{9, 9}));
    EXPECT_EQ(selectChanges, c.backHome ? (std::vector<bool>{false, true}) : std::vector<bool>{});
    EXPECT_EQ(controller->SelectedModel(), placed) << "still held";
    EXPECT_EQ(CellOf(*placed), home) << "the model moves on confirmation only";
}

INSTANTIATE_TEST_SUITE_P(Merges, RestartTest,
                         ::testing::Values(RestartCase{"NoMerge", false, false, true, true},
                                           RestartCase{"MergeOfThisBuilding", true, true, true, false},
                                           RestartCase{"MergeNotStarted", true, false, true, true},
                                           RestartCase{"MergeOfAnotherBuilding", true, true, false, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// Road building switched on cancels what is held: a new building loses its view and its model goes
// back to its pool; a lifted building goes back to its cell and stays on the map.
TEST_F(ConstructionControllerTest, RoadModeOnCancelsTheHeldBuilding) {
    ASSERT_TRUE(controller->CreateMapObject(ShopHouse(), engine::Vector2Int{10, 3}));
    const auto house = controller->SelectedModel();
    ASSERT_NE(views->ViewOf(house), nullptr);

    Binder().Get<RoadConstructSetActiveSignal>().Dispatch(true);
    EXPECT_EQ(views->ViewOf(house), nullptr);
    EXPECT_EQ(views->ViewCount(), 0u);
    EXPECT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_EQ(controller->SelectedModel(), nullptr);
    EXPECT_FALSE(constructor->IsBuildNewBuilding());
    EXPECT_EQ(town->GetMapObjectById(house->MapID()), nullptr);
    EXPECT_EQ(generator->GetMapObjectModel(Id_IMapObjectType(kHouse), 1), house) << "back in its pool";

    Binder().Get<RoadConstructSetActiveSignal>().Dispatch(false);
    MapObjectView& view = views->Show(placed);
    controller->ActivateBuildingMode(view);
    ASSERT_EQ(controller->SelectedModel(), placed);
    view.DragComponent()->MoveToCell({9, 9});
    Binder().Get<RoadConstructSetActiveSignal>().Dispatch(true);
    EXPECT_EQ(view.GridPosition(), CellOf(*placed));
    EXPECT_FALSE(view.SelectComponent()->IsSelected());
    EXPECT_FALSE(controller->IsBuildModeEnabled());
    EXPECT_EQ(town->GetMapObjectById(Id_IMapObject(kPlacedId)), placed);
}

}  // namespace construction_controller_tests
}  // namespace fd::test::buildmode
