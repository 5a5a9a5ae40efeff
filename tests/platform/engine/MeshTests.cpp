/*
 * Checks the bounds, normals and tangents that a Mesh works out from its vertex, triangle and
 * texture coordinate lists. Results change only when the matching Recalculate call is made, so
 * each test fills the lists first and then calls it. Tangents also need normals, so those are
 * calculated before them.
 */
#include <vector>

#include "platform/engine/Mesh.h"

#include <gtest/gtest.h>

namespace fd::engine {
namespace mesh_tests {

TEST(MeshTest, BoundsHoldTheVerticesAndNothingIsAZeroBoxAtTheOrigin) {
    Mesh mesh;
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds, Bounds{});

    mesh.vertices = {{-1, 2, 0}, {3, -2, 0}, {0, 0, 4}};
    EXPECT_EQ(mesh.bounds, Bounds{}) << "bounds change only when recalculated";
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds.Min(), (Vector3{-1, -2, 0}));
    EXPECT_EQ(mesh.bounds.Max(), (Vector3{3, 2, 4}));
    // The centre lies halfway between the corners: (-1 + 3) / 2 = 1, (-2 + 2) / 2 = 0 and (0 + 4)
    // / 2 = 2. A point on the border counts as inside.
    EXPECT_EQ(mesh.bounds.center, (Vector3{1, 0, 2}));
    EXPECT_TRUE(mesh.bounds.Contains({3, 2, 4}));
    EXPECT_FALSE(mesh.bounds.Contains({3, 2, 4.01f}));

    // Coinciding vertices give a box without size at their own place, unlike an empty mesh, whose
    // box is at the origin.
    mesh.vertices = {{5, 5, 5}, {5, 5, 5}};
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds, (Bounds{{5, 5, 5}, {0, 0, 0}}));
}

TEST(MeshTest, NormalsFollowTheWindingAndSkipBrokenTriangles) {
    Mesh mesh;
    // A clockwise square seen from -z (left-bottom, left-top, right-top, right-bottom), a lone
    // vertex, and a triangle whose index is out of range.
    mesh.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {7, 7, 7}};
    // Index 9 is past the five vertices, so the whole third triangle is skipped and vertices 0 and
    // 1 keep the square's normal.
    mesh.triangles = {0, 1, 2, 2, 3, 0, 0, 1, 9};
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mesh.normals[static_cast<std::size_t>(i)], (Vector3{0, 0, -1})) << i;
    }
    // No triangle uses this vertex, so its normal is zero.
    EXPECT_EQ(mesh.normals[4], Vector3::Zero());

    mesh.triangles = {0, 2, 1};  // the other winding faces the other way
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.normals[0], (Vector3{0, 0, 1}));
    // Vertex 3 lost its triangle, so its earlier normal must be cleared and not kept.
    EXPECT_EQ(mesh.normals[3], Vector3::Zero());
}

TEST(MeshTest, TangentsRunAlongTheTextureAndFallBackWithoutCoordinates) {
    Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    mesh.triangles = {0, 1, 2, 2, 3, 0};
    mesh.RecalculateNormals();
    mesh.RecalculateTangents();
    EXPECT_EQ(mesh.tangents, (std::vector<Vector4>(4, Vector4{1, 0, 0, 1}))) << "no uv: the fallback";

    mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // u grows with x, v with y
    mesh.RecalculateTangents();
    for (const Vector4& tangent : mesh.tangents) {
        EXPECT_EQ((Vector3{tangent.x, tangent.y, tangent.z}), (Vector3{1, 0, 0}));
        // cross((0, 0, -1), (1, 0, 0)) is (0, -1, 0), while v grows along +y, hence the sign -1.
        // In the mirrored case below the cross product is (0, 1, 0), which agrees with v and gives
        // +1.
        EXPECT_EQ(tangent.w, -1.0f) << "facing -z, +v runs against cross(normal, +u)";
    }

    mesh.uv = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};  // mirrored: u grows against x
    mesh.RecalculateTangents();
    EXPECT_EQ((Vector3{mesh.tangents[0].x, mesh.tangents[0].y, mesh.tangents[0].z}), (Vector3{-1, 0, 0}));
    EXPECT_EQ(mesh.tangents[0].w, 1.0f);
}

}  // namespace mesh_tests
}  // namespace fd::engine
