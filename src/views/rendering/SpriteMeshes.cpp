/*
 * Turns sprites, rectangles and polygons into engine meshes, and cuts flat outlines into
 * triangles. Sprite vertices start in the sprite's own plane at z = 0 and, where two transforms
 * are given, pass through world space into the target's frame before the derived data is
 * calculated. Combining several renderers into one mesh shifts or remaps their indices, as each
 * sprite numbers its vertices from zero. A missing sprite is skipped with an error there, while an
 * empty renderer list gives no mesh.
 */
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/RectMesh.h"
#include "views/rendering/MeshUtils.h"

namespace fd {
namespace {

engine::Vector3 Flat(const engine::Vector2& vertex) {
    return {vertex.x, vertex.y, 0.0f};
}

// The point carried from `from`'s frame through the world into `to`'s frame.
engine::Vector3 Rebase(const engine::Vector3& point, const engine::Transform& from,
                       const engine::Transform& to) {
    return to.InverseTransformPoint(from.TransformPoint(point));
}

// Null stands both for a null renderer and for one without a sprite, so callers need a single
// test.
const ui::Sprite* SpriteOf(const ui::SpriteRenderer* renderer) {
    return renderer != nullptr && renderer->GetSprite().has_value() ? &*renderer->GetSprite() : nullptr;
}

// Just the list's length is tested: a list whose renderers all lack sprites passes, and the caller
// returns a mesh without vertices.
bool HasRenderers(std::span<const ui::SpriteRenderer* const> renderers) {
    if (renderers.empty()) {
        engine::Log::Error("No SpriteRenderers provided!");
        return false;
    }
    return true;
}

void LogMissingSprite() {
    engine::Log::Error("SpriteRenderer is missing a sprite!");
}

// The corners of the rect quad before they are turned or moved.
float Cross(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c) {
    // Twice the signed area of the triangle on the xy plane, z ignored: negative when clockwise.
    // (0, 0), (0, 1), (1, 0) gives -1.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether `p` lies strictly inside the triangle (a, b, c); points on an edge are outside, and so
// is everything for a triangle without area.
bool StrictlyInside(const engine::Vector3& p, const engine::Vector3& a, const engine::Vector3& b,
                    const engine::Vector3& c) {
    const float d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    if (d == 0.0f) {
        return false;
    }
    // u and v are the barycentric weights of a and b, and 1 - u - v is that of c. Dividing by the
    // signed d makes the test work for either winding.
    const float u = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / d;
    const float v = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / d;
    return u > 0.0f && v > 0.0f && 1.0f - u - v > 0.0f;
}

}  // namespace

// A null sprite gives no mesh and no log entry here; the overload with transforms reports it as an
// error.
std::optional<engine::Mesh> MeshUtils::GenerateMeshFromSprite(const ui::Sprite* sprite) {
    if (sprite == nullptr) {
        return std::nullopt;
    }
    engine::Mesh mesh;
    mesh.name = sprite->name + " mesh";
    for (const engine::Vector2& vertex : sprite->Vertices()) {
        mesh.vertices.push_back(Flat(vertex));
    }
    const std::vector<std::uint16_t> triangles = sprite->Triangles();
    mesh.triangles.assign(triangles.begin(), triangles.end());
    mesh.uv = sprite->Uv();
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();
    mesh.RecalculateTangents();
    return mesh;
}

std::optional<engine::Mesh> MeshUtils::GenerateMeshFromSprite(const ui::Sprite* sprite,
                                                              const engine::Transform& spriteTransform,
                                                              const engine::Transform& targetTransform) {
    if (sprite == nullptr) {
        engine::Log::Error("No Sprite!");
        return std::nullopt;
    }
    // The null test above guarantees a value here, which is why the result is dereferenced
    // unchecked.
    std::optional<engine::Mesh> mesh = GenerateMeshFromSprite(sprite);
    for (engine::Vector3& vertex : mesh->vertices) {
        vertex = Rebase(vertex, spriteTransform, targetTransform);
    }
    // The first calculation was made in the sprite's frame, so bounds, normals and tangents have
    // to be redone once the vertices have moved.
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    mesh->RecalculateTangents();
    return mesh;
}

std::optional<engine::Mesh> MeshUtils::GenerateMeshFromSprites(
    std::span<const ui::SpriteRenderer* const> renderers, const engine::Transform& targetTransform) {
    if (!HasRenderers(renderers)) {
        return std::nullopt;
    }
    engine::Mesh mesh;
    mesh.name = "Combined Sprite Mesh";
    for (const ui::SpriteRenderer* renderer : renderers) {
        const ui::Sprite* sprite = SpriteOf(renderer);
        if (sprite == nullptr) {
            LogMissingSprite();
            continue;
        }
        // Taken before this sprite's vertices are appended: after a first sprite of 4 vertices,
        // index 2 of the second becomes 6.
        const int offset = static_cast<int>(mesh.vertices.size());
        const engine::Transform& from = renderer->GetGameObject().GetTransform();
        for (const engine::Vector2& vertex : sprite->Vertices()) {
            mesh.vertices.push_back(Rebase(Flat(vertex), from, targetTransform));
        }
        for (const std::uint16_t index : sprite->Triangles()) {
            mesh.triangles.push_back(offset + index);
        }
    }
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();
    mesh.RecalculateTangents();
    return mesh;
}

// Welds nearby vertices while combining the sprites, then rewrites the triangles to the surviving
// vertices. Distances are measured after the move into the target's frame, so the threshold is in
// that frame's units. Only the bounds are calculated for the result, not normals or tangents.
std::optional<engine::Mesh> MeshUtils::GenerateOptimizedCollisionMesh(
    std::span<const ui::SpriteRenderer* const> renderers, const engine::Transform& targetTransform,
    float thresholdDistance) {
    if (!HasRenderers(renderers)) {
        return std::nullopt;
    }
    engine::Mesh mesh;
    mesh.name = "Optimized Collision Mesh";
    const float squaredThreshold = thresholdDistance * thresholdDistance;
    for (const ui::SpriteRenderer* renderer : renderers) {
        const ui::Sprite* sprite = SpriteOf(renderer);
        if (sprite == nullptr) {
            LogMissingSprite();
            continue;
        }
        const engine::Transform& from = renderer->GetGameObject().GetTransform();
        // Maps this sprite's vertex numbers to indices in the combined mesh, with one entry per
        // sprite vertex whether it was merged or added.
        std::vector<int> kept;
        for (const engine::Vector2& vertex : sprite->Vertices()) {
            const engine::Vector3 point = Rebase(Flat(vertex), from, targetTransform);
            int match = -1;
            // Squaring would make a negative threshold positive, so this test is what lets a
            // negative value turn merging off; zero still merges points that coincide.
            if (thresholdDistance >= 0.0f) {
                // The search includes vertices of earlier renderers, so touching sprites can share
                // them. The first match wins, not the nearest, and it keeps its own position.
                for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
                    const engine::Vector3 gap = mesh.vertices[i] - point;
                    // Comparing squares avoids a root, and the limit itself counts as a match:
                    // with threshold 0.5, a gap of (0.5, 0, 0) gives 0.25 <= 0.25.
                    if (engine::Vector3::Dot(gap, gap) <= squaredThreshold) {
                        match = static_cast<int>(i);
                        break;
                    }
                }
            }
            if (match < 0) {
                mesh.vertices.push_back(point);
                match = static_cast<int>(mesh.vertices.size()) - 1;
            }
            kept.push_back(match);
        }
        const std::vector<std::uint16_t> triangles = sprite->Triangles();
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const auto at = [&](std::size_t i) {
                return triangles[i] < kept.size() ? kept[triangles[i]] : -1;
            };
            const int a = at(t);
            const int b = at(t + 1);
            const int c = at(t + 2);
            // Drops triangles with an index outside the sprite's vertices, and those that merging
            // collapsed: two corners on one vertex leave no area.
            if (a < 0 || b < 0 || c < 0 || a == b || b == c || a == c) {
                continue;
            }
            mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
        }
    }
    mesh.RecalculateBounds();
    return mesh;
}

engine::Mesh MeshUtils::GenerateMeshFromWithSize(const engine::Vector3& center, const engine::Vector3& size,
                                                 const engine::Quaternion& rotation) {
    return MakeRectMesh(center, size, rotation);
}

engine::Mesh MeshUtils::GenerateMeshFromWithSize(const engine::Vector3& center, const engine::Vector3& size,
                                                 const engine::Transform& spriteTransform,
                                                 const engine::Transform& targetTransform) {
    // The corners are carried over before the mesh is built, so whatever the builder derives from
    // them is already in the target's frame.
    std::vector<engine::Vector3> corners = RectMeshCorners(center, size);
    for (engine::Vector3& corner : corners) {
        corner = Rebase(corner, spriteTransform, targetTransform);
    }
    return MakeRectMesh(std::move(corners));
}

engine::Mesh MeshUtils::GenerateMeshFromPolygon(std::span<const engine::Vector2> points) {
    engine::Mesh mesh;
    for (const engine::Vector2& point : points) {
        mesh.vertices.push_back(Flat(point));
    }
    // A fan from point 0, which suits convex outlines: five points give (0, 1, 2), (0, 2, 3) and
    // (0, 3, 4), fewer than three give no triangles.
    for (int k = 1; k + 1 < static_cast<int>(points.size()); ++k) {
        mesh.triangles.insert(mesh.triangles.end(), {0, k, k + 1});
    }
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return mesh;
}

// Ear clipping on the xy plane: it walks the outline, cuts off a corner whose triangle holds no
// other remaining vertex, and repeats until two vertices are left. The outline is expected
// clockwise, and the result holds indices into the input. The clockwise square (0, 0), (0, 1), (1,
// 1), (1, 0) gives (3, 0, 1) and then (1, 2, 3).
std::vector<int> MeshUtils::Triangulate(std::span<const engine::Vector3> vertices) {
    std::vector<int> triangles;
    if (vertices.size() < 3) {
        return triangles;
    }
    std::vector<int> remaining(vertices.size());
    std::iota(remaining.begin(), remaining.end(), 0);
    int m = static_cast<int>(remaining.size());
    // Counts the tries left since the last cut. An outline with no ear to find, such as one that
    // crosses itself, would otherwise loop forever; the triangles cut so far are returned.
    int guard = 2 * m;
    int v = m - 1;
    while (m >= 3) {
        if (guard <= 0) {
            break;
        }
        --guard;
        // After an erase at the end of the list v can equal m, so it wraps to the front before
        // being used as an index.
        const int u = v < m ? v : 0;
        v = u + 1 < m ? u + 1 : 0;
        const int w = v + 1 < m ? v + 1 : 0;
        const engine::Vector3& a = vertices[static_cast<std::size_t>(remaining[u])];
        const engine::Vector3& b = vertices[static_cast<std::size_t>(remaining[v])];
        const engine::Vector3& c = vertices[static_cast<std::size_t>(remaining[w])];
        // Zero is accepted so that a corner on a straight line is cut as a triangle without area
        // instead of blocking the walk.
        bool ear = Cross(a, b, c) <= 0.0f;
        for (int p = 0; ear && p < m; ++p) {
            if (p != u && p != v && p != w &&
                StrictlyInside(vertices[static_cast<std::size_t>(remaining[p])], a, b, c)) {
                ear = false;
            }
        }
        if (ear) {
            triangles.insert(triangles.end(), {remaining[u], remaining[v], remaining[w]});
            // Only the middle corner goes; its neighbours stay and become adjacent in the
            // shortened outline.
            remaining.erase(remaining.begin() + v);
            --m;
            guard = 2 * m;
        }
    }
    return triangles;
}

}  // namespace fd
