/*
 * Tests how map objects are placed in depth for a tilted map camera, how rows and render order
 * follow from map positions, and the conversions of vectors, ranges and screen sizes around them.
 * Placement is judged in camera space: InCamera turns a world point so that x and y are its screen
 * point and z its depth. The last test runs DepthOffsetCorrector in an engine and compares it with
 * the placement function that the first test checks alone.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/utilities/DepthOffsetCorrector.h"
#include "core/utilities/MapObjectGeometry.h"
#include "core/utilities/VectorExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"

#include <gtest/gtest.h>

namespace fd {
namespace {

using engine::Vector2;
using engine::Vector3;

// Where a point lies as seen by the map camera: screen x and y, and distance along its view.
Vector3 InCamera(const Vector3& world) {
    // Undoes a camera rotation of 30 degrees about x and 45 about y. No camera position enters, so
    // the result is relative to the world origin.
    return engine::Quaternion::Euler(30.0f, 45.0f, 0.0f).Inverse() * world;
}

TEST(MapObjectGeometryTest, PlaceObjectInDepthKeepsTheScreenPointAndSetsTheDepth) {
    const std::vector<Vector3> positions{{0, 0, 0}, {3.5f, 2.0f, -1.0f}, {-10.0f, 4.0f, 7.0f}};
    for (const Vector3& position : positions) {
        for (const float shift : {1.0f, 10.0f, -9.0f}) {
            // For the origin before.y is 0, so a shift of 1 must give 1 + 100 + 0.5 = 101.5. The
            // former depth of the position has no influence.
            const Vector3 placed = MapObjectGeometry::PlaceObjectInDepth(position, shift, 0.5f);
            const Vector3 before = InCamera(position);
            const Vector3 after = InCamera(placed);
            // Unchanged x and y mean that the object moved along the view direction only.
            EXPECT_NEAR(after.x, before.x, 1e-3f);
            EXPECT_NEAR(after.y, before.y, 1e-3f);
            // The camera looks along its -z: the distance is -z in camera space.
            EXPECT_NEAR(-after.z, shift - before.y / 1.5f + 100.0f + 0.5f, 1e-3f);
        }
    }
    // Higher on screen is further from the camera.
    const Vector3 low = InCamera(MapObjectGeometry::PlaceObjectInDepth({0, 0, 0}, 1, 0));
    // Five units up in the world are 5 * cos 30 = 4.33 on screen, so -z goes from 101 to about 101
    // - 4.33 / 1.5 = 98.1.
    const Vector3 high = InCamera(MapObjectGeometry::PlaceObjectInDepth({0, 5, 0}, 1, 0));
    EXPECT_GT(high.y, low.y);
    EXPECT_LT(-high.z, -low.z);
}

TEST(MapObjectGeometryTest, HeightOffset) {
    // The values follow |height| / tan(angle) / sqrt(2), with the angle in degrees: 1 / tan 30 is
    // sqrt(3), and at 90 degrees nothing is left.
    EXPECT_NEAR(MapObjectGeometry::GetHeightOffset(2.0f, 45.0f), 2.0f / std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(MapObjectGeometry::GetHeightOffset(-2.0f, 45.0f), 2.0f / std::sqrt(2.0f), 1e-5f)
        << "never negative";
    EXPECT_NEAR(MapObjectGeometry::GetHeightOffset(1.0f, 30.0f), std::sqrt(3.0f) / std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(MapObjectGeometry::GetHeightOffset(5.0f, 90.0f), 0.0f, 1e-5f);
}

// The six planes of the box from -10 to 10 on every axis, normals pointing inward.
std::vector<FrustumPlane> Cube() {
    // A point is inside a plane when normal * point + distance is positive; the first plane thus
    // demands x + 10 > 0.
    return {{{1, 0, 0}, 10},  {{-1, 0, 0}, 10}, {{0, 1, 0}, 10},
            {{0, -1, 0}, 10}, {{0, 0, 1}, 10},  {{0, 0, -1}, 10}};
}

TEST(MapObjectGeometryTest, BoxInsidePlanes) {
    const auto planes = Cube();
    EXPECT_TRUE(MapObjectGeometry::TestPlanesAABBInside(planes, {-1, -1, -1}, {1, 1, 1}));
    // The corner at x = -10 gives -10 + 10 = 0, and the test demands more than 0.
    EXPECT_FALSE(MapObjectGeometry::TestPlanesAABBInside(planes, {-10, -1, -1}, {1, 1, 1}))
        << "a box touching a plane is not inside";
    EXPECT_FALSE(MapObjectGeometry::TestPlanesAABBInside(planes, {5, 5, 5}, {15, 6, 6})) << "crossing";
    EXPECT_FALSE(MapObjectGeometry::TestPlanesAABBInside(planes, {20, 20, 20}, {30, 30, 30})) << "outside";
    // Without planes there is none the box could fail.
    EXPECT_TRUE(MapObjectGeometry::TestPlanesAABBInside({}, {0, 0, 0}, {1, 1, 1})) << "no planes";
}

TEST(MapObjectGeometryTest, DepthRowsAndRenderOrderRoundHalvesToEven) {
    // ((10 - 2) + (10 - 3)) * 0.5 = 7.5 -> 8; ((10 - 2) + (10 - 5)) * 0.5 = 6.5 -> 6.
    EXPECT_EQ(MapObjectGeometry::GetMapObjectPosY(Vector3{2, 99, 3}, 10, 10), 8.0f);
    // A half goes to the even neighbour, so 7.5 rises while 6.5 falls. The height y does not
    // enter, as the 99 above shows.
    EXPECT_EQ(MapObjectGeometry::GetMapObjectPosY(Vector3{2, 0, 5}, 10, 10), 6.0f);
    EXPECT_EQ(MapObjectGeometry::GetMapObjectPosY(Vector2{2, 5}, 10, 10), 6.0f) << "iso y stands for z";
    // ((20 - 2.5) + (20 - 3)) * 0.5 = 17.25 -> 17, plus 2050.
    EXPECT_EQ(MapObjectGeometry::GetMapObjectRenderQue(Vector2{1.25f, 1.5f}, 10, 10), 2067);
    // ((20 - 1) + (20 - 2)) * 0.5 = 18.5 -> 18.
    EXPECT_EQ(MapObjectGeometry::GetMapObjectRenderQue(Vector2{0.5f, 1.0f}, 10, 10), 2068);
    // Size and position are both doubled here: ((20 - 0.5) + (20 - 2)) * 0.5 = 18.75, rounded to
    // 19, plus 2050.
    EXPECT_EQ(MapObjectGeometry::GetMapObjectRenderQue(Vector2{0.25f, 1.0f}, 10, 10), 2069);
    // NaN has no int value, so the row counts as 0 and only the base 2050 remains.
    EXPECT_EQ(MapObjectGeometry::GetMapObjectRenderQue(Vector2{std::nanf(""), 0}, 10, 10), 2050)
        << "no crash";
}

TEST(ScreenUtilityTest, CentimetresToPixels) {
    // An inch has 2.54 cm: 1 / 2.54 * 96 = 37.8, rounded to 38.
    EXPECT_EQ(ScreenUtility::ConvertCmToPixels(1.0f, 0.0f), 38) << "96 dpi when the screen reports 0";
    EXPECT_EQ(ScreenUtility::ConvertCmToPixels(2.54f, 300.0f), 300);
    EXPECT_EQ(ScreenUtility::ConvertCmToPixels(-1.0f, 0.0f), -38);
    // A pixel count that does not fit an int becomes 0 and is not clamped, unlike GetIntX further
    // down.
    EXPECT_EQ(ScreenUtility::ConvertCmToPixels(1e30f, 400.0f), 0) << "out of range";
    EXPECT_EQ(ScreenUtility::ConvertCmToPixels(std::nanf(""), 400.0f), 0);
}

TEST(MathUtilitiesTest, ConvertTo01RangeIsNotClamped) {
    // The arguments are value, maximum, minimum: (15 - 5) / (10 - 5) = 2.
    EXPECT_FLOAT_EQ(MathUtilities::ConvertTo01Range(5, 10, 0), 0.5f);
    EXPECT_FLOAT_EQ(MathUtilities::ConvertTo01Range(15, 10, 5), 2.0f);
    EXPECT_FLOAT_EQ(MathUtilities::ConvertTo01Range(0, 10, 5), -1.0f);
}

TEST(VectorExtensionsTest, ConversionsAndRounding) {
    EXPECT_EQ(VectorExtensions::ToVector2F(Vector3{1.5f, 2.5f, 3.5f}), (Vector2F{1.5f, 2.5f}));
    EXPECT_EQ(VectorExtensions::ToVector3(Vector3F{1, 2, 3}), (Vector3{1, 2, 3}));
    EXPECT_EQ(VectorExtensions::ToVector3(Vector2{1, 2}, 7), (Vector3{1, 2, 7}));
    // Swaps the two components; no angle is involved.
    EXPECT_EQ(VectorExtensions::Rotate(Vector2{1, 2}), (Vector2{2, 1}));
    struct Row {
        float value;
        int rounded;
    };
    // GetIntX and GetIntY round, with halves going to the even number, whereas the int parts of
    // Vector2F are cut off: 2.6 gives 3 here but 2 there.
    for (const Row row : {Row{2.5f, 2}, Row{3.5f, 4}, Row{-2.5f, -2}, Row{2.6f, 3}, Row{-0.4f, 0}}) {
        EXPECT_EQ(VectorExtensions::GetIntX(Vector2{row.value, 0}), row.rounded) << row.value;
        EXPECT_EQ(VectorExtensions::GetIntY(Vector2{0, row.value}), row.rounded) << row.value;
    }
    EXPECT_EQ(VectorExtensions::GetIntX(Vector2{std::nanf(""), 0}), 0);
    EXPECT_EQ(VectorExtensions::GetIntX(Vector2{1e20f, 0}), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace fd

namespace fd {
namespace {

TEST(DepthOffsetCorrectorTest, PlacesEveryDescendantButItselfAtStart) {
    engine::Engine engine;
    engine::GameObject& root = engine.CreateGameObject("Map");
    // Positions are set from the parent down, because moving a parent later would carry its
    // children along.
    root.GetTransform().SetPosition({1, 2, 3});
    engine::GameObject& house = root.CreateChild("House");
    house.GetTransform().SetPosition({4, 1, 0});
    engine::GameObject& roof = house.CreateChild("Roof");
    roof.GetTransform().SetPosition({4, 3, 0});
    DepthOffsetCorrector& corrector = root.AddComponent<DepthOffsetCorrector>();
    // Must be set before the first Tick, in which the corrector does its work.
    corrector.extraDepthShift = 10.0f;

    // Computed from the position before the Tick, since the corrector overwrites it.
    const Vector3 houseExpected = MapObjectGeometry::PlaceObjectInDepth({4, 1, 0}, 10.0f, 0.0f);
    engine.Tick(0.016f);

    EXPECT_EQ(root.GetTransform().Position(), (Vector3{1, 2, 3}));
    ASSERT_EQ(corrector.MapObjectsCollection().size(), 2u);
    // A parent is listed before its children, so the house is first and the roof second.
    EXPECT_EQ(corrector.MapObjectsCollection()[0], &house.GetTransform());
    const Vector3 housePlaced = house.GetTransform().Position();
    EXPECT_NEAR(housePlaced.x, houseExpected.x, 1e-4f);
    EXPECT_NEAR(housePlaced.y, houseExpected.y, 1e-4f);
    EXPECT_NEAR(housePlaced.z, houseExpected.z, 1e-4f);
    // The roof keeps its screen point after both moves.
    EXPECT_NEAR(InCamera(roof.GetTransform().Position()).x, InCamera({4, 3, 0}).x, 1e-3f);
    // The roof is moved once along with the house and once on its own. Both moves run along the
    // view direction, so only its depth may change.
    EXPECT_NEAR(InCamera(roof.GetTransform().Position()).y, InCamera({4, 3, 0}).y, 1e-3f);
}

}  // namespace
}  // namespace fd
