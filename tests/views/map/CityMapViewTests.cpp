#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "views/map/CityMapView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

struct ConversionCase {
    std::string name;
    engine::Vector3 origin;
    float cellScale;
    engine::Vector3 world;
    engine::Vector3 direction;
    engine::Vector2Int cell;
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
    view.Initialize(8, 10);

    EXPECT_EQ(view.ConvertToGridPos(c.world, c.direction), c.cell);
    EXPECT_EQ(view.Contains(c.world), c.contained);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CityMapViewConversionTest,
    ::testing::Values(
        ConversionCase{"NearLeftOfTheOriginTruncatesToZero", {}, 1.0f, {-0.4f, 0, 0.5f}, {}, {0, 0}, true},
        ConversionCase{"FurtherLeftIsOutside", {}, 1.0f, {-1.2f, 0, 0.5f}, {}, {-1, 0}, false},
        ConversionCase{"RoundsHalvesAlongTheDirection", {}, 1.0f, {2.5f, 0, 2.5f}, {1, 0, 0}, {3, 2}, true},
        ConversionCase{"ScaledAndMovedOrigin", {10, 0, 20}, 2.0f, {15.0f, 3, 27.9f}, {}, {2, 3}, true},
        ConversionCase{"PastTheLastRow", {}, 1.0f, {3.0f, 0, 8.0f}, {}, {3, 8}, false}),
    [](const auto& test) { return test.param.name; });

TEST(CityMapViewTest, PlacesCellsFromItsOriginAndScale) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("CityMapView");
    object.GetTransform().SetPosition({10, 1, 20});
    auto& view = object.AddComponent<CityMapView>();
    view.GridCellScale = 2.0f;

    EXPECT_EQ(view.ConvertToWorldPos({3, 4}), engine::Vector3(16, 1, 28));
    EXPECT_EQ(view.ConvertToGridPos(view.ConvertToWorldPos({3, 4})), engine::Vector2Int(3, 4))
        << "round trip";
}

}  // namespace
}  // namespace fd::test
