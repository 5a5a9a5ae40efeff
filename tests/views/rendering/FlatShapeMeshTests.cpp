/*
 * Checks the geometry that MeshUtils writes into a MetaMesh: dashes, fans, bands, arcs, outlines
 * and lines, down to the finished engine meshes. Most tests fill a builder, then compare its
 * vertices, colours and index triples with values worked out by hand. Dashed shapes are first
 * turned back into centre lines by DashesOf, so lengths and spaces can be measured without regard
 * to line width. Vertices are numbered in the order they are added, so the expected triangle lists
 * depend on the order of the calls before them.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "views/rendering/MeshUtils.h"
#include "views/rendering/MetaMesh.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace flat_shape_mesh_tests {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Allowed error per component, in the units of the value compared. Near 360 a float moves in steps
// of about 3e-5, so angles have room for only about three steps.
constexpr float kTolerance = 1e-4f;
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// Compares each component by itself, not the distance between the points, so a failure names the
// axis that is off; what tells which point it was.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// A dash reduced to its centre line, without its width.
struct Dash {
    Vector3 start;
    Vector3 end;
};

// The dashes of a builder that holds only square-capped dashes: each is one quad whose first and
// last vertices sit beside its start and whose middle two sit beside its end.
std::vector<Dash> DashesOf(const MetaMesh& mesh) {
    std::vector<Dash> dashes;
    const std::vector<Vector3>& v = mesh.Vertices();
    // Writing the bound as first + 3 < size keeps an empty builder from wrapping the unsigned size
    // below zero, and leaves out a trailing group of fewer than four vertices.
    for (std::size_t first = 0; first + 3 < v.size(); first += 4) {
        // The two vertices at one end lie half a width to either side of the axis, so their
        // average cancels the width: (0, 0.5, 0) and (0, -0.5, 0) give (0, 0, 0).
        dashes.push_back({(v[first] + v[first + 3]) * 0.5f, (v[first + 1] + v[first + 2]) * 0.5f});
    }
    return dashes;
}

struct AngleCase {
    // Becomes the suffix of the test's name, so it must be unique in its suite and hold only
    // letters, digits and underscores. The same goes for the other case types.
    std::string name;
    Vector2 vector;
    float degrees;
};

class AngleFromAxisXTest : public ::testing::TestWithParam<AngleCase> {};

// Angles run counter-clockwise from the x axis into (0, 360]; the axis itself is 360.
TEST_P(AngleFromAxisXTest, MeasuresCounterClockwiseFromTheXAxis) {
    EXPECT_NEAR(MeshUtils::AngleFromAxisX(GetParam().vector), GetParam().degrees, kTolerance);
}

// UpRightLong shows that length has no influence: (3, 3) gives 45 just as (1, 1) would. A zero
// vector has no direction of its own and is expected to give 360, the value of the axis, not 0.
INSTANTIATE_TEST_SUITE_P(Vectors, AngleFromAxisXTest,
                         ::testing::Values(AngleCase{"Down", {0.0f, -1.0f}, 270.0f},
                                           AngleCase{"Up", {0.0f, 1.0f}, 90.0f},
                                           AngleCase{"Right", {1.0f, 0.0f}, 360.0f},
                                           AngleCase{"Left", {-1.0f, 0.0f}, 180.0f},
                                           AngleCase{"UpRightLong", {3.0f, 3.0f}, 45.0f},
                                           AngleCase{"DownLeft", {-1.0f, -1.0f}, 225.0f},
                                           AngleCase{"ZeroIsTheAxis", {0.0f, 0.0f}, 360.0f}),
                         [](const auto& row) { return row.param.name; });

// partLength is the length asked for; dashLength is what each dash measures after stretching, so
// the two usually differ.
struct DashedLineCase {
    std::string name;
    Vector3 start;
    Vector3 end;
    float partLength;
    float partsSpace;
    int dashes;
    float dashLength;
};

class DashedLineTest : public ::testing::TestWithParam<DashedLineCase> {};

// Dashes are stretched so that the first starts at the start and the last ends at the end, with
// exactly the given space between neighbours.
TEST_P(DashedLineTest, StretchesDashesFromEndToEnd) {
    const DashedLineCase& c = GetParam();
    MetaMesh mesh;
    // The false and 0 give dashes without rounded caps, four vertices each, which DashesOf relies
    // on.
    MeshUtils::AddDashedLineTo(mesh, false, 0, c.start, c.end, 0.2f, c.partLength, c.partsSpace, kRed);
    const std::vector<Dash> dashes = DashesOf(mesh);
    // Has to be an ASSERT: front() and back() below are undefined on an empty vector.
    ASSERT_EQ(static_cast<int>(dashes.size()), c.dashes);
    ExpectNear(dashes.front().start, c.start, "first start");
    ExpectNear(dashes.back().end, c.end, "last end");
    for (std::size_t i = 0; i < dashes.size(); ++i) {
        EXPECT_NEAR((dashes[i].end - dashes[i].start).Magnitude(), c.dashLength, kTolerance) << "dash " << i;
        if (i > 0) {
            EXPECT_NEAR((dashes[i].start - dashes[i - 1].end).Magnitude(), c.partsSpace, kTolerance)
                << "space before " << i;
        }
    }
    EXPECT_EQ(mesh.Colors().size(), mesh.Vertices().size());
    // Two triangles of three indices for each quad.
    EXPECT_EQ(mesh.Triangles().size(), dashes.size() * 6);
}

// Ten units with three dashes have two spaces of 1, which leaves 8 to share, or 8/3 each; a fourth
// dash would leave 7/4 = 1.75, less than the 2 asked for. The diagonal is a 3-4-5 triangle: 5 less
// two spaces makes three dashes of 1, all at z = 5. A line of 1 is shorter than one part and
// becomes a single dash of its own length. With part and space both 0 there is no period to divide
// by, and the whole line is one dash.
INSTANTIATE_TEST_SUITE_P(
    Lines, DashedLineTest,
    ::testing::Values(DashedLineCase{"TenByTwoAndOne", {0, 0, 0}, {10, 0, 0}, 2.0f, 1.0f, 3, 8.0f / 3.0f},
                      DashedLineCase{"DiagonalKeepsItsDepth", {1, 1, 5}, {4, 5, 5}, 1.0f, 1.0f, 3, 1.0f},
                      DashedLineCase{
                          "ShorterThanOnePartIsOneDash", {0, 0, 0}, {0, 1, 0}, 2.0f, 1.0f, 1, 1.0f},
                      DashedLineCase{"NoPeriodIsOneDash", {0, 0, 0}, {3, 0, 0}, 0.0f, 0.0f, 1, 3.0f}),
    [](const auto& row) { return row.param.name; });

struct DashedContourCase {
    std::string name;
    std::vector<Vector3> contour;
    // When true, the edge from the last vertex back to the first counts towards the length and
    // carries dashes.
    bool completed;
    int dashes;
    // Measured straight from end to end, so a case fits only if none of its dashes bends round a
    // corner.
    float dashLength;
    std::vector<Dash> someDashes;  // by index into the first dashes, when the case checks them
};

class DashedContourTest : public ::testing::TestWithParam<DashedContourCase> {};

// Dashes spread evenly over the contour's length, over its closing edge when it is completed.
TEST_P(DashedContourTest, SpreadsDashesOverTheContour) {
    const DashedContourCase& c = GetParam();
    MetaMesh mesh;
    MeshUtils::AddDashedContourTo(mesh, c.contour, c.completed, 0.1f, 1.0f, 1.0f, kBlue, false, 0);
    const std::vector<Dash> dashes = DashesOf(mesh);
    ASSERT_EQ(static_cast<int>(dashes.size()), c.dashes);
    for (std::size_t i = 0; i < dashes.size(); ++i) {
        EXPECT_NEAR((dashes[i].end - dashes[i].start).Magnitude(), c.dashLength, kTolerance) << "dash " << i;
    }
    // A case may list fewer dashes than it expects but not more, since i also indexes dashes.
    for (std::size_t i = 0; i < c.someDashes.size(); ++i) {
        ExpectNear(dashes[i].start, c.someDashes[i].start, "start of dash " + std::to_string(i));
        ExpectNear(dashes[i].end, c.someDashes[i].end, "end of dash " + std::to_string(i));
    }
}

// Runs up, right and down with sides of 4, so its vertices lie at distances 0, 4, 8 and 12 and the
// closed length is 16.
const std::vector<Vector3> kSquare{{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}};

// Closed, the square has as many spaces as dashes: 16 = 8 * (1 + 1), so the last space leads back
// to the start. Open, it has one space fewer: 12 less five spaces leaves 7 for six dashes, 7/6
// each. A single point still gives one dash, of length zero, while an empty contour gives none.
INSTANTIATE_TEST_SUITE_P(Contours, DashedContourTest,
                         ::testing::Values(
                             // The last two dashes lie on the closing edge from (4, 0) back to (0, 0).
                             DashedContourCase{"CompletedSquare",
                                               kSquare,
                                               true,
                                               8,
                                               1.0f,
                                               {{{0, 0, 0}, {0, 1, 0}},
                                                {{0, 2, 0}, {0, 3, 0}},
                                                {{0, 4, 0}, {1, 4, 0}},
                                                {{2, 4, 0}, {3, 4, 0}},
                                                {{4, 4, 0}, {4, 3, 0}},
                                                {{4, 2, 0}, {4, 1, 0}},
                                                {{4, 0, 0}, {3, 0, 0}},
                                                {{2, 0, 0}, {1, 0, 0}}}},
                             DashedContourCase{"OpenSquareEndsAtItsLastVertex",
                                               kSquare,
                                               false,
                                               6,
                                               7.0f / 6.0f,
                                               {{{0, 0, 0}, {0, 7.0f / 6.0f, 0}}}},
                             DashedContourCase{
                                 "SinglePoint", {{2, 3, 0}}, false, 1, 0.0f, {{{2, 3, 0}, {2, 3, 0}}}},
                             DashedContourCase{"Empty", {}, true, 0, 0.0f, {}}),
                         [](const auto& row) { return row.param.name; });

// The last dash of the open square ends where the contour ends.
TEST(DashedContourTest, OpenContourLastDashEndsAtTheLastVertex) {
    MetaMesh mesh;
    MeshUtils::AddDashedContourTo(mesh, kSquare, false, 0.1f, 1.0f, 1.0f, kBlue, false, 0);
    // Six dashes of 7/6 and five spaces of 1 add up to 12, the distance of (4, 0).
    ExpectNear(DashesOf(mesh).back().end, kSquare.back(), "last end");
}

struct PositionCase {
    std::string name;
    // Distance walked along the contour from its first vertex.
    float p;
    Vector3 expected;
};

class PositionOnContourTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionOnContourTest, WalksTheEdgesAndTheClosingEdge) {
    // One distance per vertex. The closing edge, from 12 to 16, has no entry for its end.
    const std::vector<float> positions{0.0f, 4.0f, 8.0f, 12.0f};
    ExpectNear(MeshUtils::GetPositionOnContour(kSquare, positions, GetParam().p), GetParam().expected,
               GetParam().name);
}

// At 10 the walk is 2 past the vertex at 8, so it has come down from (4, 4) to (4, 2). At 13 it is
// 1 past the last vertex, heading back to the origin, which gives (3, 0). At 8 it stands on a
// vertex, where both adjoining edges agree.
INSTANTIATE_TEST_SUITE_P(Positions, PositionOnContourTest,
                         ::testing::Values(PositionCase{"Start", 0.0f, {0, 0, 0}},
                                           PositionCase{"FirstEdge", 2.5f, {0, 2.5f, 0}},
                                           PositionCase{"AVertex", 8.0f, {4, 4, 0}},
                                           PositionCase{"ThirdEdge", 10.0f, {4, 2, 0}},
                                           PositionCase{"ClosingEdge", 13.0f, {3, 0, 0}}),
                         [](const auto& row) { return row.param.name; });

struct FanCase {
    std::string name;
    bool completed;
    // A flat list, three indices per triangle, with the centre first.
    std::vector<int> triangles;
};

class FanTest : public ::testing::TestWithParam<FanCase> {};

// A fan over five contour vertices around a sixth: four triangles open, five closed.
TEST_P(FanTest, FansAroundTheCentre) {
    MetaMesh mesh;
    const std::vector<Vector3> contour{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-1, 1, 0}, {-1, 0, 0}};
    // EndIndex is inclusive: five vertices give 0 to 4, and the centre added next gets 5.
    const VerticeIndexes indexes = mesh.Add(contour, kRed);
    const int center = mesh.Add(Vector3{}, kBlue);
    EXPECT_EQ(indexes.StartIndex, 0);
    EXPECT_EQ(indexes.EndIndex, 4);
    EXPECT_EQ(center, 5);
    mesh.AddTrinaglesFor(center, indexes, GetParam().completed);
    EXPECT_EQ(mesh.Triangles(), GetParam().triangles);
}

// The completed fan only adds the triangle 5, 4, 0, from the last contour vertex back to the
// first.
INSTANTIATE_TEST_SUITE_P(
    Fans, FanTest,
    ::testing::Values(FanCase{"Open", false, {5, 0, 1, 5, 1, 2, 5, 2, 3, 5, 3, 4}},
                      FanCase{"Completed", true, {5, 0, 1, 5, 1, 2, 5, 2, 3, 5, 3, 4, 5, 4, 0}}),
    [](const auto& row) { return row.param.name; });

// The band joins two contours of one length, wrapping at their ends; contours of different
// lengths and triangles naming absent vertices are refused and logged, keeping every index valid.
TEST(MetaMeshTest, BandsJoinContoursAndBadIndicesAreRefused) {
    MetaMesh mesh;
    // The inner contour takes indices 0 to 2 and the outer 3 to 5.
    const VerticeIndexes inner = mesh.Add(std::vector<Vector3>{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, kRed);
    const VerticeIndexes outer = mesh.Add(std::vector<Vector3>{{0, 0, 1}, {0, 1, 1}, {1, 1, 1}}, kRed);
    mesh.AddTrinaglesFor(inner, outer);
    // Each edge gives two triangles, as in 0, 3, 1 and 1, 3, 4 for the first. The last edge wraps
    // from 2 to 0 and from 5 to 3, so three edges make 18 indices.
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5, 2, 5, 0, 0, 5, 3}));

    // Starts after the valid band, so it holds entries from the refused calls alone.
    engine::ScopedLogCapture log;
    // These become vertices 6 and 7, which makes 8 the first index that names no vertex.
    const VerticeIndexes shorter = mesh.Add(std::vector<Vector3>{{5, 5, 0}, {6, 6, 0}}, kRed);
    mesh.AddTrinaglesFor(inner, shorter);
    mesh.AddTraingleFor(0, 1, 8);
    mesh.AddTraingleFor(-1, 1, 2);
    // The 18 indices of the band are still all there is, and each of the three refusals logged one
    // error.
    EXPECT_EQ(mesh.Triangles().size(), 18u);
    ASSERT_EQ(log.Entries().size(), 3u);
    for (const engine::LogEntry& entry : log.Entries()) {
        EXPECT_EQ(entry.type, engine::LogType::Error) << entry.message;
    }
}

// Appending a builder shifts its triangles past the vertices already there.
TEST(MetaMeshTest, AppendingShiftsTheOthersIndices) {
    MetaMesh first;
    MeshUtils::AddLineTo(first, {0, 0, 0}, {1, 0, 0}, 1.0f, kRed);
    MetaMesh second;
    MeshUtils::AddLineTo(second, {0, 2, 0}, {1, 2, 0}, 1.0f, kBlue);
    // The four vertices already present shift the second quad's 0, 1, 2, 2, 3, 0 to 4, 5, 6, 6, 7,
    // 4.
    first.Add(second);
    EXPECT_EQ(first.Vertices().size(), 8u);
    EXPECT_EQ(first.Colors().size(), 8u);
    EXPECT_EQ(first.Colors()[4], kBlue);
    EXPECT_EQ(first.Triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
}

// Arcs go the shorter way, across the x axis too, and ease the radius from start to end.
TEST(ArcVerticesTest, ArcsTakeTheShorterWayAndEaseTheRadius) {
    const float rad = 3.14159265f / 180.0f;
    // From 350 to 10 degrees the shorter way is 20 degrees through 0, so the middle is (1, 0).
    // Averaging the raw angles would give 180 and the point opposite.
    const std::vector<Vector3> acrossTheAxis =
        MeshUtils::GenerateArcVertices(3, Vector3{std::cos(350 * rad), std::sin(350 * rad), 2},
                                       Vector3{std::cos(10 * rad), std::sin(10 * rad), 2}, Vector3{0, 0, 2});
    ASSERT_EQ(acrossTheAxis.size(), 3u);
    ExpectNear(acrossTheAxis[1], {1, 0, 2}, "middle of the arc over the axis");

    // The start is at 90 degrees with radius 1, the end at 180 with radius 3. Half way is 135
    // degrees with radius 2, which is (-sqrt 2, sqrt 2).
    const std::vector<Vector3> widening =
        MeshUtils::GenerateArcVertices(3, Vector3{0, 1, 0}, Vector3{-3, 0, 0}, Vector3{0, 0, 0});
    ExpectNear(widening[0], {0, 1, 0}, "start");
    ExpectNear(widening[1], {-std::sqrt(2.0f), std::sqrt(2.0f), 0}, "half way, radius 2");
    ExpectNear(widening[2], {-3, 0, 0}, "end");

    // Here 90 is the start angle and 180 the sweep, taken clockwise: 90, 0 and -90 degrees on a
    // circle of radius 2 around (1, 1).
    const std::vector<Vector3> clockwise = MeshUtils::GenerateArcVertices(90.0f, 180.0f, 2.0f, {1, 1, 3}, 3);
    ASSERT_EQ(clockwise.size(), 3u);
    ExpectNear(clockwise[0], {1, 3, 3}, "top");
    ExpectNear(clockwise[1], {3, 1, 3}, "right");
    ExpectNear(clockwise[2], {1, -1, 3}, "bottom");
}

TEST(ArcVerticesTest, RoundedRectGoesClockwiseFromTheTopRight) {
    // Four corners of two vertices make eight. The top right corner's circle is centred on (1.5,
    // 0.5), so its arc runs from (1.5, 1) to (2, 0.5).
    const std::vector<Vector3> outline = MeshUtils::GenerateRoundedRectVertices({4, 2}, {0, 0, 1}, 0.5f, 2);
    const std::vector<Vector3> expected{{1.5f, 1, 1},   {2, 0.5f, 1},   {2, -0.5f, 1}, {1.5f, -1, 1},
                                        {-1.5f, -1, 1}, {-2, -0.5f, 1}, {-2, 0.5f, 1}, {-1.5f, 1, 1}};
    ASSERT_EQ(outline.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ExpectNear(outline[i], expected[i], "vertex " + std::to_string(i));
    }
}

// A line is one clockwise quad around its axis; a rounded one reaches its ends with its caps.
TEST(LineTest, LinesAreQuadsAndRoundedLinesEndAtTheirCaps) {
    MetaMesh square;
    MeshUtils::AddLineTo(square, {0, 0, 0}, {2, 0, 0}, 1.0f, kRed);
    const engine::Mesh mesh = MeshUtils::CreateMeshFrom(square);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // The offset is half the width at right angles to the line, here (0, 0.5, 0).
    ExpectNear(mesh.vertices[0], {0, 0.5f, 0}, "start + offset");
    ExpectNear(mesh.vertices[2], {2, -0.5f, 0}, "end - offset");
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_TRUE(mesh.name.empty());
    ExpectNear(mesh.bounds.center, {1, 0, 0}, "bounds centre");
    ExpectNear(mesh.bounds.size, {2, 1, 0}, "bounds size");
    for (const Vector3& normal : mesh.normals) {
        ExpectNear(normal, {0, 0, -1}, "faces the camera");
    }

    MetaMesh rounded;
    MeshUtils::AddRoundedLineTo(rounded, 5, {0, 0, 0}, {2, 0, 0}, 1.0f, kRed);
    const engine::Mesh capsule = MeshUtils::CreateMeshFrom(rounded);
    // The quad has 4 vertices, and each cap adds 5 on its rim and a centre.
    EXPECT_EQ(capsule.vertices.size(), 4u + 2u * 6u);
    // Two triangles for the quad and, for each cap, an open fan of four over its five rim
    // vertices.
    EXPECT_EQ(capsule.triangles.size(), 3u * (2u + 2u * 4u));
    ExpectNear(capsule.bounds.center, {1, 0, 0}, "capsule centre");
    // Caps of radius 0.5 set beyond the ends would make the width 3; it stays 2, so they lie
    // within the line's length.
    ExpectNear(capsule.bounds.size, {2, 1, 0}, "capsule size");
}

TEST(ShapeMeshTest, AreasBordersAndDashedRects) {
    const std::vector<Vector3> inner{{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
    const std::vector<Vector3> outer{{-2, 2, 0}, {2, 2, 0}, {2, -2, 0}, {-2, -2, 0}};

    const engine::Mesh area = MeshUtils::GenerateAreaMesh(inner, kBlue);
    EXPECT_EQ(area.vertices.size(), 5u);
    // The centre is added after the four contour vertices, so it is index 4, and the fan is
    // closed.
    EXPECT_EQ(area.triangles, (std::vector<int>{4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0}));

    const engine::Mesh border = MeshUtils::GenerateBorderMesh(outer, inner, kRed, kBlue);
    // Four outer and four inner vertices for the band, then the inner four again and a centre for
    // the fill. A vertex holds one colour, so the shared contour is stored twice to keep the edge
    // between red and blue sharp.
    ASSERT_EQ(border.vertices.size(), 13u);
    // Four triangles fill the inside and two for each of the four sides make the band.
    EXPECT_EQ(border.triangles.size(), 3u * (4u + 8u));
    for (std::size_t i = 0; i < border.colors.size(); ++i) {
        EXPECT_EQ(border.colors[i], i < 8 ? kRed : kBlue) << "vertex " << i;
    }
    ExpectNear(border.vertices[12], {0, 0, 0}, "the fill's centre is the origin");
    ExpectNear(border.bounds.size, {4, 4, 0}, "border bounds");

    // Sides of 4 take two dashes of 1.5, sides of 2 one dash of 2, all just outside the rectangle.
    const engine::Mesh frame =
        MeshUtils::GenerateDashedRectMesh(false, 0, {1, 1, 0}, {4, 2}, 0.2f, 1.0f, 1.0f, kRed);
    // Two dashes on each long side and one on each short side, four vertices apiece.
    EXPECT_EQ(frame.vertices.size(), 6u * 4u);
    ExpectNear(frame.bounds.center, {1, 1, 0}, "frame centre");
    // The full width of 0.2 lies outside on every side, adding 0.4 to both dimensions.
    ExpectNear(frame.bounds.size, {4.4f, 2.4f, 0}, "frame size");
    // The rectangle's top left corner is (-1, 2), and the dash's axis runs half a width above it,
    // at 2.1.
    ExpectNear((frame.vertices[0] + frame.vertices[3]) * 0.5f, {-1, 2.1f, 0}, "top side starts at the left");
}

}  // namespace flat_shape_mesh_tests
}  // namespace fd::test
