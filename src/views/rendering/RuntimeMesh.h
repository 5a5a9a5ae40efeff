#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace fd {

// The axis-aligned box around a mesh's vertices.
struct MeshBounds {
    engine::Vector3 center;
    engine::Vector3 size;

    friend bool operator==(const MeshBounds&, const MeshBounds&) = default;
};

// A mesh built at run time by the views (flat shapes, overlays): the form the platform's run-time
// meshes take, headless. Vertices with optional per-vertex colours and texture coordinates,
// triangles as three vertex indices each, and the bounds and normals recalculated from them.
// Indices are kept as 32-bit values; a renderer stores them in 16 bits while every index fits
// (IndexFormatBits), so nothing is lost on meshes of more than 65,536 vertices.
struct RuntimeMesh {
    std::string name;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Color> colors;
    std::vector<engine::Vector2> uv;
    std::vector<std::uint32_t> triangles;
    MeshBounds bounds;
    std::vector<engine::Vector3> normals;

    static constexpr std::size_t kMaxVerticesOf16BitIndices = 65536;

    // 16 while every vertex can be addressed by a 16-bit index, else 32.
    int IndexFormatBits() const { return vertices.size() <= kMaxVerticesOf16BitIndices ? 16 : 32; }
    std::size_t TriangleCount() const { return triangles.size() / 3; }

    // The box around the vertices; an empty mesh has the zero box.
    void RecalculateBounds();
    // Per vertex, the normalised sum of the area-weighted normals of the triangles that use it
    // (clockwise seen from the front is front-facing, as in the engine); a vertex no triangle
    // uses gets the zero vector.
    void RecalculateNormals();
};

}  // namespace fd
