#include "platform/engine/Mesh.h"

#include <cstddef>

namespace fd::engine {

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    bounds = Bounds{vertices.front(), Vector3::Zero()};
    for (const Vector3& vertex : vertices) {
        bounds.Encapsulate(vertex);
    }
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::Zero());
    const std::size_t count = vertices.size();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i];
        const int b = triangles[i + 1];
        const int c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || static_cast<std::size_t>(a) >= count ||
            static_cast<std::size_t>(b) >= count || static_cast<std::size_t>(c) >= count) {
            continue;
        }
        const Vector3& pa = vertices[static_cast<std::size_t>(a)];
        const Vector3 face = Vector3::Cross(vertices[static_cast<std::size_t>(b)] - pa,
                                            vertices[static_cast<std::size_t>(c)] - pa);
        normals[static_cast<std::size_t>(a)] += face;
        normals[static_cast<std::size_t>(b)] += face;
        normals[static_cast<std::size_t>(c)] += face;
    }
    for (Vector3& normal : normals) {
        normal = normal.Normalized();
    }
}

}  // namespace fd::engine
