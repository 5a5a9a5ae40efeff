#include "platform/engine/GameObject.h"
#include "tutorial/guide/GuideFixture.h"
#include "tutorial/guide/core/TutorialMapObjects.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace tutorial_map_objects_tests {

// The Town's map view stands at (100, 0, 50); cells are 2 units (the fixture's city map settings).
constexpr engine::Vector3 kOrigin{100.0f, 0.0f, 50.0f};
constexpr float kCell = 2.0f;

class TutorialMapObjectsTest : public GuideFixture {
public:
    void SetUp() override {
        GuideFixture::SetUp();
        PlaceSectorView(BusinessSectorsTypes::Town, kOrigin);
    }
    engine::Vector3 Cell(float x, float y) const {
        return {kOrigin.x + x * kCell, 0.0f, kOrigin.z + y * kCell};
    }
    static void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
    }
};

// A road hint runs from the start cell to the end cell inclusive along one grid axis; for the
// negative directions the sprite starts one cell over so that it still covers both end cells.
TEST_F(TutorialMapObjectsTest, ARoadHintCoversItsCellsAlongOneAxis) {
    const struct {
        const char* name;
        engine::Vector2 start;
        engine::Vector2 end;
        engine::Vector2 sprite;
        engine::Vector3 angles;
        engine::Vector3 offsetCells;
    } rows[] = {
        {"up the z axis", {5.0f, 5.0f}, {5.0f, 8.0f}, {4.0f, 1.0f}, {180.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {"down the x axis",
         {8.0f, 5.0f},
         {5.0f, 5.0f},
         {4.0f, 1.0f},
         {0.0f, 90.0f, 180.0f},
         {1.0f, 0.0f, 0.0f}},
        {"up the x axis",
         {2.0f, 3.0f},
         {4.0f, 3.0f},
         {3.0f, 1.0f},
         {180.0f, 90.0f, 180.0f},
         {0.0f, 0.0f, 0.0f}},
        {"down the z axis", {6.0f, 9.0f}, {6.0f, 7.0f}, {3.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(markers->ShowRoadPlace(BusinessSectorsTypes::Town, row.start, row.end));
        const TutorialRoadPlace& road = *markers->_tutorialRoadPlace;
        EXPECT_TRUE(road.GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(road.RoadSpriteSize(), row.sprite);
        EXPECT_EQ(road.EulerAngles(), row.angles);
        const engine::Vector3 start = Cell(row.start.x, row.start.y);
        ExpectNear(road.GetGameObject().GetTransform().Position(),
                   {start.x + row.offsetCells.x * kCell, row.offsetCells.y * kCell,
                    start.z + row.offsetCells.z * kCell},
                   "the sprite's corner");
        ExpectNear(markers->RoadStartTarget()->GetTransform().Position(), start, "the start marker");
        ExpectNear(markers->RoadEndTarget()->GetTransform().Position(), Cell(row.end.x, row.end.y),
                   "the end marker");
    }
}

// A road along no grid axis (a diagonal, or none at all) has no placement: it shows nothing, logged.
TEST_F(TutorialMapObjectsTest, ADiagonalOrEmptyRoadHintShowsNothing) {
    const struct {
        const char* name;
        engine::Vector2 start;
        engine::Vector2 end;
    } rows[] = {{"diagonal", {1.0f, 1.0f}, {4.0f, 4.0f}}, {"zero length", {3.0f, 3.0f}, {3.0f, 3.0f}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        log.Clear();
        EXPECT_FALSE(markers->ShowRoadPlace(BusinessSectorsTypes::Town, row.start, row.end));
        EXPECT_FALSE(markers->_tutorialRoadPlace->GetGameObject().ActiveSelf());
        EXPECT_TRUE(Logged("[TutorialRoadPlace] A road hint runs along a grid axis"));
    }
}

// A build place covers its dimensions in cells from its corner cell; Hide takes both markers away.
TEST_F(TutorialMapObjectsTest, ABuildPlaceCoversItsCellsFromItsCornerAndHideTakesItAway) {
    markers->ShowBuildPlace(BusinessSectorsTypes::Town, {10.0f, 4.0f}, {2.0f, 3.0f});
    const TutorialBuildPlace& place = *markers->_tutorialBuildPlace;
    ASSERT_TRUE(place.GetGameObject().ActiveInHierarchy());
    ExpectNear(place.GetGameObject().GetTransform().Position(), Cell(10.0f, 4.0f), "the corner");
    const engine::Transform& area = place._highlightArea.Get()->GetTransform();
    ExpectNear(area.LocalScale(), {2.0f * kCell, 1.0f, 3.0f * kCell}, "the area's size");
    ExpectNear(area.LocalPosition(), {kCell, 0.0f, 1.5f * kCell}, "the area from its corner");
    EXPECT_EQ(markers->BuildPlaceTarget(), place._pulsingBorder.Get());

    markers->Hide();
    EXPECT_FALSE(markers->GetGameObject().ActiveSelf());
    EXPECT_FALSE(place.GetGameObject().ActiveSelf());
    EXPECT_FALSE(markers->_tutorialRoadPlace->GetGameObject().ActiveSelf());
}

// A step hides the markers before it starts each next action.
TEST_F(TutorialMapObjectsTest, AStepHidesTheMarkersBeforeEachAction) {
    auto step = MakeStep();
    step->CreateActionAndAdd<ManualAction>()->Init(static_cast<engine::GameObject*>(nullptr), false);
    markers->ShowBuildPlace(BusinessSectorsTypes::Town, {1.0f, 1.0f}, {1.0f, 1.0f});
    step->ProcessNextTutorialAction();
    EXPECT_FALSE(markers->_tutorialBuildPlace->GetGameObject().ActiveSelf());
}

}  // namespace tutorial_map_objects_tests
}  // namespace fd::test
