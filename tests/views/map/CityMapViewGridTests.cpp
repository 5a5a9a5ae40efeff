/*
 * Checks the map view's arithmetic between world points and grid cells, in both directions. Each
 * test creates its own engine, puts a view straight on a game object and sets the transform and
 * cell scale before asking for a conversion, so neither the fixture's context nor a loaded map
 * takes part. Two table-driven tests cover world to cell and cell to centre; a last one checks
 * cell corners and the round trip.
 */
#include "views/map/CityMapViewFixture.h"

#include <gtest/gtest.h>

namespace fd::test::city_map_view_grid_tests {

using namespace city_map_view_fixture;

// --- Grid and world ---

struct ConversionCase {
    std::string name;
    engine::Vector3 origin;
    float cellScale;
    engine::Vector3 world;
    // Zero truncates both axes; a nonzero component switches its own axis to rounding.
    engine::Vector3 direction;
    engine::Vector2Int cell;
    // Judged on the truncated cell, since Contains takes no direction.
    bool contained;
};

class CityMapViewConversionTest : public ::testing::TestWithParam<ConversionCase> {};

// World points become cells by truncation toward zero, or by rounding on an axis the direction
// points along; a 10 x 8 grid contains the truncated cell or not.
TEST_P(CityMapViewConversionTest, ConvertsWorldPointsToCells) {
    const ConversionCase& c = GetParam();
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("CityMapView");
    object.GetTransform().SetPosition(c.origin);
    auto& view = object.AddComponent<CityMapView>();
    view.GridCellScale = c.cellScale;
    // Rows come first, then columns: cell (3, 8) lies outside this grid, while x may run to 9.
    view.Initialize(8, 10);

    EXPECT_EQ(view.ConvertToGridPos(c.world, c.direction), c.cell);
    EXPECT_EQ(view.Contains(c.world), c.contained);
    // The on-map conversion takes no direction, so it can match only the rows whose expected cell
    // is the truncated one.
    if (c.direction == engine::Vector3::Zero()) {
        const Vector2F onMap = view.ConvertToGridPosOnMap(c.world);
        EXPECT_EQ(onMap.X, static_cast<float>(c.cell.x));
        EXPECT_EQ(onMap.Y, static_cast<float>(c.cell.y));
    }
}

// In the scaled row, x gives (15 - 10) / 2 = 2.5, cell 2, and z gives (27.9 - 20) / 2 = 3.95, cell
// 3; the height of 3 plays no part.
INSTANTIATE_TEST_SUITE_P(
    Cases, CityMapViewConversionTest,
    ::testing::Values(
        ConversionCase{"NearLeftOfTheOriginTruncatesToZero", {}, 1.0f, {-0.4f, 0, 0.5f}, {}, {0, 0}, true},
        ConversionCase{"FurtherLeftIsOutside", {}, 1.0f, {-1.2f, 0, 0.5f}, {}, {-1, 0}, false},
        ConversionCase{"RoundsHalvesAlongTheDirection", {}, 1.0f, {2.5f, 0, 2.5f}, {1, 0, 0}, {3, 2}, true},
        ConversionCase{"ScaledAndMovedOrigin", {10, 0, 20}, 2.0f, {15.0f, 3, 27.9f}, {}, {2, 3}, true},
        ConversionCase{"PastTheLastRow", {}, 1.0f, {3.0f, 0, 8.0f}, {}, {3, 8}, false}),
    [](const auto& test) { return test.param.name; });

struct CellCentreCase {
    std::string name;
    engine::Vector3 position;
    float yaw;
    float scale;
    float cellScale;
    Vector2F mapPosition;
    engine::Vector3 centre;
};

class CityMapViewCellCentreTest : public ::testing::TestWithParam<CellCentreCase> {};

// A cell's centre is its corner taken through the view's transform, then half a cell along world
// X and Z; a fractional map position names the cell it lies in.
TEST_P(CityMapViewCellCentreTest, CentresCellsThroughTheViewsTransform) {
    const CellCentreCase& c = GetParam();
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("CityMapView");
    object.GetTransform().SetPosition(c.position);
    object.GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, c.yaw, 0.0f));
    object.GetTransform().SetLocalScale({c.scale, c.scale, c.scale});
    auto& view = object.AddComponent<CityMapView>();
    view.GridCellScale = c.cellScale;

    const engine::Vector3 centre = view.GetWorldCellCenterPosition(c.mapPosition);
    EXPECT_NEAR(centre.x, c.centre.x, 1e-4f);
    EXPECT_NEAR(centre.y, c.centre.y, 1e-4f);
    EXPECT_NEAR(centre.z, c.centre.z, 1e-4f);
}

// In the last row the corner (3, 0) scales to 6 along x, the 90 degree yaw turns that to -6 along
// z, and the origin makes it (10, 1, 14). The half cell of 0.5 is added afterwards, neither scaled
// nor turned.
INSTANTIATE_TEST_SUITE_P(
    Cases, CityMapViewCellCentreTest,
    ::testing::Values(
        CellCentreCase{"AtTheWorldOrigin", {}, 0.0f, 1.0f, 1.0f, {3, 4}, {3.5f, 0, 4.5f}},
        CellCentreCase{"FractionalPositionNamesItsCell", {}, 0.0f, 1.0f, 1.0f, {3.9f, 4.2f}, {3.5f, 0, 4.5f}},
        CellCentreCase{"MovedScaledAndTurned", {10, 1, 20}, 90.0f, 2.0f, 1.0f, {3, 0}, {10.5f, 1, 14.5f}}),
    [](const auto& test) { return test.param.name; });

TEST(CityMapViewTest, PlacesCellsFromItsOriginAndScale) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("CityMapView");
    object.GetTransform().SetPosition({10, 1, 20});
    auto& view = object.AddComponent<CityMapView>();
    view.GridCellScale = 2.0f;

    EXPECT_EQ(view.ConvertToWorldPos({3, 4}), engine::Vector3(16, 1, 28));
    EXPECT_EQ(view.ConvertToWorldPosFromGrid({3.5f, 4.0f}), engine::Vector3(17, 1, 28));
    // The corner (16, 1, 28) divides back to exactly 3 and 4, so truncation loses nothing.
    EXPECT_EQ(view.ConvertToGridPos(view.ConvertToWorldPos({3, 4})), engine::Vector2Int(3, 4))
        << "round trip";
}

}  // namespace fd::test::city_map_view_grid_tests
