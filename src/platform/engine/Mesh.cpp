/*
 * Derives a mesh's bounds, normals and tangents from its vertices, triangles and texture
 * coordinates, replacing the earlier results. Tangents read the stored normals, so
 * RecalculateNormals must run first whenever those are out of date.
 */
#include "platform/engine/Mesh.h"

#include <cstddef>

namespace fd::engine {

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starts at a vertex, not the origin: for x values 5 and 7 the box must span 5 to 7, not 0 to
    // 7.
    bounds = Bounds{vertices.front(), Vector3::Zero()};
    for (const Vector3& vertex : vertices) {
        bounds.Encapsulate(vertex);
    }
}

namespace {

// The caller guarantees that i + 2 is inside the triangle list; only the index values are checked
// here.
bool ValidTriangle(const std::vector<int>& triangles, std::size_t i, std::size_t count) {
    for (std::size_t k = i; k < i + 3; ++k) {
        if (triangles[k] < 0 || static_cast<std::size_t>(triangles[k]) >= count) {
            return false;
        }
    }
    return true;
}

}  // namespace

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::Zero());
    const std::size_t count = vertices.size();
    // Leftover indices are ignored: with 7, triangles start at 0 and 3, and 6 fails the test.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        if (!ValidTriangle(triangles, i, count)) {
            continue;
        }
        const int a = triangles[i];
        const int b = triangles[i + 1];
        const int c = triangles[i + 2];
        const Vector3& pa = vertices[static_cast<std::size_t>(a)];
        // Left unnormalised, as its length is twice the triangle's area: legs of 2 and 3 at a
        // right angle add a vector of length 6, legs of 1 and 1 one of length 1.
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

void Mesh::RecalculateTangents() {
    const std::size_t count = vertices.size();
    const Vector4 fallback{1.0f, 0.0f, 0.0f, 1.0f};
    tangents.assign(count, fallback);
    if (uv.size() != count || normals.size() != count) {
        return;
    }
    std::vector<Vector3> alongU(count, Vector3::Zero());
    std::vector<Vector3> alongV(count, Vector3::Zero());
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        if (!ValidTriangle(triangles, i, count)) {
            continue;
        }
        const auto a = static_cast<std::size_t>(triangles[i]);
        const auto b = static_cast<std::size_t>(triangles[i + 1]);
        const auto c = static_cast<std::size_t>(triangles[i + 2]);
        const Vector3 e1 = vertices[b] - vertices[a];
        const Vector3 e2 = vertices[c] - vertices[a];
        const Vector2 d1 = uv[b] - uv[a];
        const Vector2 d2 = uv[c] - uv[a];
        const float determinant = d1.x * d2.y - d2.x * d1.y;
        // The three texture coordinates lie on one line, so no direction of u follows from them,
        // and dividing would spread infinities or NaN into the vertex sums.
        if (determinant == 0.0f) {
            continue;
        }
        // Solves e1 = u * d1.x + v * d1.y and e2 = u * d2.x + v * d2.y. With d1 = (2, 0) and d2 =
        // (0, 1) the determinant is 2, giving u = e1 / 2 and v = e2.
        const Vector3 u = (e1 * d2.y - e2 * d1.y) / determinant;
        const Vector3 v = (e2 * d1.x - e1 * d2.x) / determinant;
        for (const std::size_t k : {a, b, c}) {
            alongU[k] += u;
            alongV[k] += v;
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        const Vector3& n = normals[k];
        // Removes the part along the normal, which must have unit length for this: n = (0, 0, 1)
        // and a sum of (3, 0, 4) leave (3, 0, 0), normalised to (1, 0, 0).
        const Vector3 t = (alongU[k] - n * Vector3::Dot(n, alongU[k])).Normalized();
        if (t == Vector3::Zero()) {
            continue;
        }
        // A zero dot product, as a zero normal gives, counts as not mirrored.
        const float w = Vector3::Dot(Vector3::Cross(n, t), alongV[k]) < 0.0f ? -1.0f : 1.0f;
        tangents[k] = {t.x, t.y, t.z, w};
    }
}

}  // namespace fd::engine
