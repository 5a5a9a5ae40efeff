#pragma once

#include <string>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/Vector4.h"

namespace fd::engine {

// A triangle mesh built at run time (collider and shape meshes): vertex positions, triangles as
// index triples (32-bit), and optionally per-vertex texture coordinates, colours and normals. The
// bounds and normals are what the last Recalculate call left: editing the vertices does not update
// them. Nothing is drawn; colliders (input::MeshCollider) use the vertices and triangles.
struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;  // (x, y, z) along +u, w = +1 or -1: the side of +v
    Bounds bounds;

    bool Empty() const { return vertices.empty() || triangles.empty(); }

    // The smallest box around the vertices (zero size at the origin for no vertices).
    void RecalculateBounds();
    // One normal per vertex: the normalised sum of the normals of the triangles that use it (their
    // area weights the sum); a vertex of no triangle, or of triangles without area, gets (0, 0, 0).
    // A triangle (a, b, c) faces cross(b - a, c - a). Triangles with an index outside the vertices
    // are left out.
    void RecalculateNormals();
    // One tangent per vertex, from the texture coordinates of the triangles that use it (their
    // directions of growing u, summed), made perpendicular to the vertex's normal; w is -1 where
    // the texture is mirrored (v grows against cross(normal, tangent)). Needs one uv and one normal
    // per vertex; otherwise, and for a vertex without such a direction, the tangent is (1, 0, 0, 1).
    void RecalculateTangents();

    friend bool operator==(const Mesh&, const Mesh&) = default;
};

}  // namespace fd::engine
