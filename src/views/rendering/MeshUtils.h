#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Sprite.h"

namespace fd {

class MetaMesh;

namespace engine {
class Transform;
}

namespace ui {
class SpriteRenderer;
}

// Meshes cut from sprites, for the colliders of map object views. A sprite's geometry is its
// outline (Sprite::Vertices, Triangles and Uv: its tight outline, or its rectangle), each 2D vertex
// (x, y) becoming (x, y, 0) and each 16-bit index a 32-bit one, in order. Every call makes a new
// mesh that the caller owns; missing input is written to the engine's error log as each operation
// says and gives no mesh.
//
// Beside them, a builder of flat, vertex-coloured shapes in the x-y plane (arcs, rounded
// rectangles, lines with square or round caps, dashed lines and contours, filled and bordered
// areas) that add to a MetaMesh and become an engine::Mesh. Points are 3D, angles in degrees; every
// vertex one call adds gets that call's colour. Arcs take at least two vertices. Main thread only.
class MeshUtils final {
public:
    static constexpr float kPixelsPerUnit = ui::Sprite::kPixelsPerUnit;

    // Nothing (and nothing logged) for an absent sprite; else "<sprite name> mesh" of the sprite's
    // geometry in its own frame, with its texture coordinates; bounds, normals and tangents
    // recalculated.
    static std::optional<engine::Mesh> GenerateMeshFromSprite(const ui::Sprite* sprite);
    // The same mesh with each vertex carried from `spriteTransform`'s frame to the world and into
    // `targetTransform`'s frame. An absent sprite logs "No Sprite!".
    static std::optional<engine::Mesh> GenerateMeshFromSprite(const ui::Sprite* sprite,
                                                              const engine::Transform& spriteTransform,
                                                              const engine::Transform& targetTransform);
    // "Combined Sprite Mesh": the sprites of the renderers in list order, local to
    // `targetTransform`, each renderer's indices offset by the vertices before it. No renderers
    // logs "No SpriteRenderers provided!" and gives nothing; a null renderer or one without a sprite
    // logs "SpriteRenderer is missing a sprite!" and is skipped (the following indices are not
    // shifted). No texture coordinates; bounds, normals and tangents recalculated.
    static std::optional<engine::Mesh> GenerateMeshFromSprites(
        std::span<const ui::SpriteRenderer* const> renderers, const engine::Transform& targetTransform);
    // "Optimized Collision Mesh": as GenerateMeshFromSprites, but a vertex within
    // `thresholdDistance` (inclusive) of a vertex already kept becomes that vertex (the first kept
    // one in order), and triangles left with fewer than three distinct corners are dropped. Only
    // the bounds are recalculated. The search is linear: quadratic in the vertex count. A negative
    // threshold welds nothing.
    static std::optional<engine::Mesh> GenerateOptimizedCollisionMesh(
        std::span<const ui::SpriteRenderer* const> renderers, const engine::Transform& targetTransform,
        float thresholdDistance);
    // "Rect mesh": a flat quad over the centre's x and z, at the centre's y in the third
    // coordinate (the size's y is not used), each corner turned by `rotation`; triangles (0, 2, 1)
    // and (2, 3, 1); bounds, normals and tangents recalculated.
    static engine::Mesh GenerateMeshFromWithSize(const engine::Vector3& center, const engine::Vector3& size,
                                                 const engine::Quaternion& rotation);
    // The same quad with each corner carried from `spriteTransform`'s frame through the world into
    // `targetTransform`'s frame instead of turned.
    static engine::Mesh GenerateMeshFromWithSize(const engine::Vector3& center, const engine::Vector3& size,
                                                 const engine::Transform& spriteTransform,
                                                 const engine::Transform& targetTransform);
    // A fan over a polygon's points as (x, y, 0): triangles (0, k, k + 1); normals then bounds
    // recalculated; no name.
    static engine::Mesh GenerateMeshFromPolygon(std::span<const engine::Vector2> points);
    // Ear clipping of a polygon in the x-y plane: only clockwise (or degenerate) corners with no
    // other remaining vertex strictly inside are clipped, so a counter-clockwise polygon gives
    // nothing. Stops with the triangles found so far when no ear is left.
    static std::vector<int> Triangulate(std::span<const engine::Vector3> vertices);

    // Flat shapes. Each operation forwards to its twin of the same name with the suffix Impl.

    // A mesh of the builder's vertices, triangles and colours, bounds then normals recalculated;
    // no name.
    static engine::Mesh CreateMeshFrom(const MetaMesh& metaMesh) { return CreateMeshFromImpl(metaMesh); }
    // The angle from (1, 0) to the vector, counter-clockwise in (0, 360]: (1, 0) gives 360,
    // (0, 1) 90, (-1, 0) 180 and (0, -1) 270.
    static float AngleFromAxisX(engine::Vector2 vector) { return AngleFromAxisXImpl(vector); }
    // numVertices points from `start` to `end` around `center` the shorter way, the radius
    // changing evenly from start's distance to end's.
    static std::vector<engine::Vector3> GenerateArcVertices(int numVertices, const engine::Vector3& start,
                                                            const engine::Vector3& end,
                                                            const engine::Vector3& center) {
        return GenerateArcVerticesImpl(numVertices, start, end, center);
    }
    // numVertices points of a circle from startAngle through deltaAngle, clockwise for positive deltas.
    static std::vector<engine::Vector3> GenerateArcVertices(float startAngle, float deltaAngle, float radius,
                                                            const engine::Vector3& center, int numVertices) {
        return GenerateArcVerticesImpl(startAngle, deltaAngle, radius, center, numVertices);
    }
    // The outline of a rectangle with rounded corners, clockwise from its top-right corner.
    static std::vector<engine::Vector3> GenerateRoundedRectVertices(engine::Vector2 size,
                                                                    const engine::Vector3& center,
                                                                    float radius, int numCornerVertices) {
        return GenerateRoundedRectVerticesImpl(size, center, radius, numCornerVertices);
    }
    // A straight line of width `thick` as one quad.
    static void AddLineTo(MetaMesh& metaMesh, const engine::Vector3& start, const engine::Vector3& end,
                          float thick, const engine::Color& color) {
        AddLineToImpl(metaMesh, start, end, thick, color);
    }
    // A line of width `thick` with half-circle caps, its ends where the caps end.
    static void AddRoundedLineTo(MetaMesh& metaMesh, int numCornerVertices, const engine::Vector3& start,
                                 const engine::Vector3& end, float thick, const engine::Color& color) {
        AddRoundedLineToImpl(metaMesh, numCornerVertices, start, end, thick, color);
    }
    // A half circle around `center` from the direction of `startPoint`, clockwise, as an open fan.
    static void AddHalfCircleTo(MetaMesh& metaMesh, int numVertices, const engine::Vector3& startPoint,
                                const engine::Vector3& center, float radius, const engine::Color& color) {
        AddHalfCircleToImpl(metaMesh, numVertices, startPoint, center, radius, color);
    }
    static void AddSimpleOrRoundedLineTo(MetaMesh& metaMesh, bool rounded, int numCornerVertices,
                                         const engine::Vector3& start, const engine::Vector3& end,
                                         float thick, const engine::Color& color) {
        AddSimpleOrRoundedLineToImpl(metaMesh, rounded, numCornerVertices, start, end, thick, color);
    }
    // Dashes of about partLength with partsSpace between them, stretched so that the first starts
    // at `start` and the last ends at `end`. A line whose part and space add up to nothing or less
    // is one dash.
    static void AddDashedLineTo(MetaMesh& metaMesh, bool partsRounded, int numPartCornerVertices,
                                const engine::Vector3& start, const engine::Vector3& end, float thick,
                                float partLength, float partsSpace, const engine::Color& color) {
        AddDashedLineToImpl(metaMesh, partsRounded, numPartCornerVertices, start, end, thick, partLength,
                            partsSpace, color);
    }
    // Dashes along a contour (closed over its last edge when completed), spread evenly over its
    // length; each dash is drawn straight between its two points on the contour. An empty contour
    // adds nothing.
    static void AddDashedContourTo(MetaMesh& metaMesh, std::span<const engine::Vector3> contourVertices,
                                   bool contourCompleted, float thick, float partLength, float partsSpace,
                                   const engine::Color& color, bool partsRounded, int numPartCornerVertices) {
        AddDashedContourToImpl(metaMesh, contourVertices, contourCompleted, thick, partLength, partsSpace,
                               color, partsRounded, numPartCornerVertices);
    }
    // The point at distance p along the contour, given the cumulative length at each vertex;
    // beyond the last vertex it lies on the closing edge back to the first.
    static engine::Vector3 GetPositionOnContour(std::span<const engine::Vector3> contourVertices,
                                                std::span<const float> positions, float p) {
        return GetPositionOnContourImpl(contourVertices, positions, p);
    }
    // Appends `count` copies of the colour.
    static void AddColors(std::vector<engine::Color>& colors, const engine::Color& color, int count) {
        AddColorsImpl(colors, color, count);
    }
    // A dashed frame just outside the rectangle, drawn clockwise from its top-left corner.
    static engine::Mesh GenerateDashedRectMesh(bool partsRounded, int numPartCornerVertices,
                                               const engine::Vector3& center, engine::Vector2 size,
                                               float thick, float partLength, float partsSpace,
                                               const engine::Color& color) {
        return GenerateDashedRectMeshImpl(partsRounded, numPartCornerVertices, center, size, thick,
                                          partLength, partsSpace, color);
    }
    // A filled area inside `innerVertices` with a border band out to `outerVertices` (contours of
    // one length), the fill fanned around the origin.
    static engine::Mesh GenerateBorderMesh(std::span<const engine::Vector3> outerVertices,
                                           std::span<const engine::Vector3> innerVertices,
                                           const engine::Color& borderColor, const engine::Color& areaColor) {
        return GenerateBorderMeshImpl(outerVertices, innerVertices, borderColor, areaColor);
    }
    // The area inside a contour, fanned around the origin.
    static engine::Mesh GenerateAreaMesh(std::span<const engine::Vector3> vertices,
                                         const engine::Color& areaColor) {
        return GenerateAreaMeshImpl(vertices, areaColor);
    }

private:
    static engine::Mesh CreateMeshFromImpl(const MetaMesh& metaMesh);
    static float AngleFromAxisXImpl(engine::Vector2 vector);
    static std::vector<engine::Vector3> GenerateArcVerticesImpl(int numVertices, const engine::Vector3& start,
                                                                const engine::Vector3& end,
                                                                const engine::Vector3& center);
    static std::vector<engine::Vector3> GenerateArcVerticesImpl(float startAngle, float deltaAngle,
                                                                float radius, const engine::Vector3& center,
                                                                int numVertices);
    static std::vector<engine::Vector3> GenerateRoundedRectVerticesImpl(engine::Vector2 size,
                                                                        const engine::Vector3& center,
                                                                        float radius, int numCornerVertices);
    static void AddLineToImpl(MetaMesh& metaMesh, const engine::Vector3& start, const engine::Vector3& end,
                              float thick, const engine::Color& color);
    static void AddRoundedLineToImpl(MetaMesh& metaMesh, int numCornerVertices, const engine::Vector3& start,
                                     const engine::Vector3& end, float thick, const engine::Color& color);
    static void AddHalfCircleToImpl(MetaMesh& metaMesh, int numVertices, const engine::Vector3& startPoint,
                                    const engine::Vector3& center, float radius, const engine::Color& color);
    static void AddSimpleOrRoundedLineToImpl(MetaMesh& metaMesh, bool rounded, int numCornerVertices,
                                             const engine::Vector3& start, const engine::Vector3& end,
                                             float thick, const engine::Color& color);
    static void AddDashedLineToImpl(MetaMesh& metaMesh, bool partsRounded, int numPartCornerVertices,
                                    const engine::Vector3& start, const engine::Vector3& end, float thick,
                                    float partLength, float partsSpace, const engine::Color& color);
    static void AddDashedContourToImpl(MetaMesh& metaMesh, std::span<const engine::Vector3> contourVertices,
                                       bool contourCompleted, float thick, float partLength, float partsSpace,
                                       const engine::Color& color, bool partsRounded,
                                       int numPartCornerVertices);
    static engine::Vector3 GetPositionOnContourImpl(std::span<const engine::Vector3> contourVertices,
                                                    std::span<const float> positions, float p);
    static void AddColorsImpl(std::vector<engine::Color>& colors, const engine::Color& color, int count);
    static engine::Mesh GenerateDashedRectMeshImpl(bool partsRounded, int numPartCornerVertices,
                                                   const engine::Vector3& center, engine::Vector2 size,
                                                   float thick, float partLength, float partsSpace,
                                                   const engine::Color& color);
    static engine::Mesh GenerateBorderMeshImpl(std::span<const engine::Vector3> outerVertices,
                                               std::span<const engine::Vector3> innerVertices,
                                               const engine::Color& borderColor,
                                               const engine::Color& areaColor);
    static engine::Mesh GenerateAreaMeshImpl(std::span<const engine::Vector3> vertices,
                                             const engine::Color& areaColor);
};

}  // namespace fd
