/*
 * Derives a mesh's box and its vertex normals from the current vertices and triangles. Editing
 * those vectors updates neither result, so both calls have to be repeated after a change; they do
 * not depend on each other's order.
 */
#include "views/rendering/RuntimeMesh.h"

#include <algorithm>

namespace fd {

void RuntimeMesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting from a real vertex instead of zero keeps the origin out of a box that does not
    // reach it.
    engine::Vector3 low = vertices.front();
    engine::Vector3 high = vertices.front();
    for (const engine::Vector3& vertex : vertices) {
        low = {std::min(low.x, vertex.x), std::min(low.y, vertex.y), std::min(low.z, vertex.z)};
        high = {std::max(high.x, vertex.x), std::max(high.y, vertex.y), std::max(high.z, vertex.z)};
    }
    bounds = {(low + high) * 0.5f, high - low};
}

void RuntimeMesh::RecalculateNormals() {
    normals.assign(vertices.size(), engine::Vector3{});
    for (std::size_t first = 0; first + 2 < triangles.size(); first += 3) {
        const std::uint32_t a = triangles[first];
        const std::uint32_t b = triangles[first + 1];
        const std::uint32_t c = triangles[first + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) {
            continue;
        }
        // The engine's world is left-handed: a clockwise triangle faces the viewer along -z.
        const engine::Vector3 face =
            engine::Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product's length is twice the triangle's area, so adding it unnormalised gives
        // larger triangles more weight.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (engine::Vector3& normal : normals) {
        normal = normal.Normalized();
    }
}

}  // namespace fd
