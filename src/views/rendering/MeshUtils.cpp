/*
 * Builds flat vertex-coloured meshes by turning lengths and angles into points and appending them
 * to a MetaMesh. Lines and dashes of every kind come down to two pieces, the quad of AddLineToImpl
 * and the half-circle fan of AddHalfCircleToImpl, while filled areas and borders are contours
 * joined by triangle fans or a band. The functions hold no state between calls: what accumulates
 * lies in the MetaMesh the caller passes in, or in a local one that CreateMeshFrom turns into a
 * mesh at the end. Dashes are laid out by computing a whole number of them first and then
 * stretching their length so that they fill the line or contour.
 */
#include "views/rendering/MeshUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "views/rendering/MetaMesh.h"

namespace fd {
namespace {

// Angles are kept in degrees and divided by this just before a sine or cosine: 90 / 57.2958 gives
// 1.5708 radians.
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

// Drops z, so angles are measured in the x-y plane only.
engine::Vector2 Flat(const engine::Vector3& vector) {
    return {vector.x, vector.y};
}

// The vector scaled to length 1, or zero when it is at most 1e-5 long.
engine::Vector3 NormalizedOrZero(const engine::Vector3& vector) {
    const float length = vector.Magnitude();
    return length > 1e-5f ? vector / length : engine::Vector3{};
}

// The step fraction of vertex i of n; a single vertex sits at the start.
float Fraction(int i, int numVertices) {
    // Dividing by n - 1 puts the last vertex exactly on the end: five vertices get 0, 0.25, 0.5,
    // 0.75 and 1. The test also keeps n = 1 from dividing by zero.
    return numVertices > 1 ? static_cast<float>(i) / static_cast<float>(numVertices - 1) : 0.0f;
}

// How many dashes of `partLength` with `partsSpace` between them cover `length`: at least one,
// and one when part and space add up to nothing.
int DashCount(float length, float partLength, float partsSpace) {
    const float period = partLength + partsSpace;
    // Written as a negation so that a NaN period ends up here as well as a zero or negative one.
    if (!(period > 0.0f)) {
        return 1;
    }
    // The count is rounded down, so dashes are lengthened rather than shortened to fit. A tiny
    // period can give a quotient beyond the range of int, where the conversion would be undefined,
    // hence the comparison before the cast.
    const float count = std::max(length / period, 1.0f);
    return count < static_cast<float>(std::numeric_limits<int>::max()) ? static_cast<int>(count)
                                                                       : std::numeric_limits<int>::max();
}

}  // namespace

// Vertices and triangles must be in place before the recalculations, because the bounds come from
// the vertices and the normals from the triangles over them.
engine::Mesh MeshUtils::CreateMeshFromImpl(const MetaMesh& metaMesh) {
    engine::Mesh mesh;
    mesh.vertices = metaMesh.Vertices();
    mesh.colors = metaMesh.Colors();
    mesh.triangles = metaMesh.Triangles();
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();
    return mesh;
}

// The arc cosine gives only 0 to 180 degrees, so the sign of y picks the half: (0, -1) has an arc
// cosine of 90 and becomes 360 - 90 = 270. A y of exactly 0 takes the second branch, which is why
// (1, 0) gives 360 and not 0. A zero vector skips the division and gives 360 too.
float MeshUtils::AngleFromAxisXImpl(engine::Vector2 vector) {
    // Doubles keep the squares of very small floats from underflowing to zero.
    const double squared =
        static_cast<double>(vector.x) * vector.x + static_cast<double>(vector.y) * vector.y;
    const double length = std::sqrt(squared);
    double angle = 0.0;
    if (length >= 1e-15) {
        // Rounding can push the quotient slightly past 1, for which acos would return NaN.
        const double cosine = std::clamp(static_cast<double>(vector.x) / length, -1.0, 1.0);
        angle = std::acos(cosine) * 180.0 / std::numbers::pi;
    }
    return static_cast<float>(vector.y > 0.0f ? angle : 360.0 - angle);
}

std::vector<engine::Vector3> MeshUtils::GenerateArcVerticesImpl(int numVertices, const engine::Vector3& start,
                                                                const engine::Vector3& end,
                                                                const engine::Vector3& center) {
    const float startAngle = AngleFromAxisX(Flat(start - center));
    const float endAngle = AngleFromAxisX(Flat(end - center));
    // Brings the difference into [0, 360) and then into (-180, 180], the shorter way round. From
    // 90 to 360 degrees the difference of 270 becomes -90, a clockwise quarter turn; from 360 to
    // 270 it goes -90, 270, -90. A difference of exactly 180 stays positive and runs
    // counter-clockwise.
    float sweep = std::fmod(endAngle - startAngle, 360.0f);
    if (sweep < 0.0f) {
        sweep += 360.0f;
    }
    if (sweep > 180.0f) {
        sweep -= 360.0f;
    }
    // The radii are full 3D distances while the angles ignore z, so the arc meets `start` and
    // `end` when both share the centre's z.
    const float startRadius = (start - center).Magnitude();
    const float endRadius = (end - center).Magnitude();
    std::vector<engine::Vector3> vertices;
    // A negative count would turn into a huge size in the cast; held at zero, it gives an empty
    // result, as the loop does not run either.
    vertices.reserve(static_cast<std::size_t>(std::max(numVertices, 0)));
    for (int i = 0; i < numVertices; ++i) {
        const float t = std::clamp(Fraction(i, numVertices), 0.0f, 1.0f);
        const float angle = (startAngle + sweep * t) / kDegreesPerRadian;
        const float radius = startRadius + (endRadius - startRadius) * t;
        vertices.emplace_back(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle),
                              center.z);
    }
    return vertices;
}

std::vector<engine::Vector3> MeshUtils::GenerateArcVerticesImpl(float startAngle, float deltaAngle,
                                                                float radius, const engine::Vector3& center,
                                                                int numVertices) {
    std::vector<engine::Vector3> vertices;
    vertices.reserve(static_cast<std::size_t>(std::max(numVertices, 0)));
    for (int i = 0; i < numVertices; ++i) {
        // Subtracting the step makes positive deltas run clockwise: start 90, delta 180 and three
        // vertices give 90, 0 and -90 degrees. The angle may leave 0 to 360, which sine and cosine
        // accept.
        const float angle = (startAngle - Fraction(i, numVertices) * deltaAngle) / kDegreesPerRadian;
        vertices.emplace_back(center.x + std::cos(angle) * radius, center.y + std::sin(angle) * radius,
                              center.z);
    }
    return vertices;
}

std::vector<engine::Vector3> MeshUtils::GenerateRoundedRectVerticesImpl(engine::Vector2 size,
                                                                        const engine::Vector3& center,
                                                                        float radius, int numCornerVertices) {
    const float left = center.x - size.x * 0.5f;
    const float right = center.x + size.x * 0.5f;
    const float bottom = center.y - size.y * 0.5f;
    const float top = center.y + size.y * 0.5f;
    const float z = center.z;
    // These are the centres of the corner arcs, each set in from both of its sides by the radius.
    // With radius 0 they fall on the corners themselves, and each arc collapses to repeated copies
    // of its corner.
    const engine::Vector3 topRight{right - radius, top - radius, z};
    const engine::Vector3 bottomRight{right - radius, bottom + radius, z};
    const engine::Vector3 bottomLeft{left + radius, bottom + radius, z};
    const engine::Vector3 topLeft{left + radius, top - radius, z};
    std::vector<engine::Vector3> vertices;
    const auto corner = [&](const engine::Vector3& from, const engine::Vector3& to,
                            const engine::Vector3& at) {
        const std::vector<engine::Vector3> arc = GenerateArcVertices(numCornerVertices, from, to, at);
        vertices.insert(vertices.end(), arc.begin(), arc.end());
    };
    // Each arc begins on the side where the previous one ended its turn, so the outline stays
    // clockwise: the first runs from the top edge to the right edge, the last from the left edge
    // back to the top. The straight sides get no vertices of their own; they are the gaps between
    // consecutive arcs. The result holds 4 * numCornerVertices points, and the first is not
    // repeated at the end.
    corner({topRight.x, top, z}, {right, topRight.y, z}, topRight);
    corner({right, bottomRight.y, z}, {bottomRight.x, bottom, z}, bottomRight);
    corner({bottomLeft.x, bottom, z}, {left, bottomLeft.y, z}, bottomLeft);
    corner({left, topLeft.y, z}, {topLeft.x, top, z}, topLeft);
    return vertices;
}

void MeshUtils::AddLineToImpl(MetaMesh& metaMesh, const engine::Vector3& start, const engine::Vector3& end,
                              float thick, const engine::Color& color) {
    const engine::Vector3 direction = end - start;
    // The direction turned a quarter counter-clockwise, from its x and y only. A line at most 1e-5
    // long in that plane gets a zero normal, so its four vertices are still added but the quad has
    // no width.
    const engine::Vector3 normal = NormalizedOrZero({-direction.y, direction.x, 0.0f});
    const engine::Vector3 offset = normal * (thick * 0.5f);
    const int first = metaMesh.Add(start + offset, color);
    metaMesh.Add(end + offset, color);
    metaMesh.Add(end - offset, color);
    metaMesh.Add(start - offset, color);
    // The indices rely on the four additions above being consecutive. For a line going right the
    // corners are top left, top right, bottom right and bottom left, so both triangles wind
    // clockwise and share the diagonal from first to first + 2.
    metaMesh.AddTraingleFor(first, first + 1, first + 2);
    metaMesh.AddTraingleFor(first + 2, first + 3, first);
}

void MeshUtils::AddRoundedLineToImpl(MetaMesh& metaMesh, int numCornerVertices, const engine::Vector3& start,
                                     const engine::Vector3& end, float thick, const engine::Color& color) {
    const engine::Vector3 direction = NormalizedOrZero(end - start);
    // Pulling both ends in by the cap radius makes the caps finish at `start` and `end`: a line
    // from x = 0 to 10 with thickness 2 has its quad from 1 to 9 and its caps filling the rest.
    const engine::Vector3 inset = direction * (thick * 0.5f);
    const engine::Vector3 from = start + inset;
    const engine::Vector3 to = end - inset;
    AddLineTo(metaMesh, from, to, thick, color);
    const engine::Vector3 side = engine::Vector3{-direction.y, direction.x, 0.0f} * (thick * 0.5f);
    // Caps turn clockwise, so the starting side decides which way they bulge. For a line going
    // right, the first starts below `from` and passes through the left, while the second starts
    // above `to` and passes through the right.
    AddHalfCircleTo(metaMesh, numCornerVertices, from - side, from, thick * 0.5f, color);
    AddHalfCircleTo(metaMesh, numCornerVertices, to + side, to, thick * 0.5f, color);
}

void MeshUtils::AddHalfCircleToImpl(MetaMesh& metaMesh, int numVertices, const engine::Vector3& startPoint,
                                    const engine::Vector3& center, float radius, const engine::Color& color) {
    // `startPoint` supplies only the direction of the first vertex; the distance comes from
    // `radius`.
    const std::vector<engine::Vector3> arc =
        GenerateArcVertices(AngleFromAxisX(Flat(startPoint - center)), 180.0f, radius, center, numVertices);
    const VerticeIndexes contour = metaMesh.Add(arc, color);
    const int centerIndex = metaMesh.Add(center, color);
    metaMesh.AddTrinaglesFor(centerIndex, contour, false);
}

void MeshUtils::AddSimpleOrRoundedLineToImpl(MetaMesh& metaMesh, bool rounded, int numCornerVertices,
                                             const engine::Vector3& start, const engine::Vector3& end,
                                             float thick, const engine::Color& color) {
    if (rounded) {
        AddRoundedLineTo(metaMesh, numCornerVertices, start, end, thick, color);
    } else {
        AddLineTo(metaMesh, start, end, thick, color);
    }
}

void MeshUtils::AddDashedLineToImpl(MetaMesh& metaMesh, bool partsRounded, int numPartCornerVertices,
                                    const engine::Vector3& start, const engine::Vector3& end, float thick,
                                    float partLength, float partsSpace, const engine::Color& color) {
    const float length = (end - start).Magnitude();
    const engine::Vector3 direction = (end - start).Normalized();
    // n dashes have n - 1 gaps between them, so adding one gap to the length makes it n whole
    // periods. With length 10, part 2 and space 1, 11 / 3 gives 3 dashes of (10 - 2) / 3 = 2.667,
    // starting at 0, 3.667 and 7.333, and the last ends at 10.
    const int count = DashCount(length + partsSpace, partLength, partsSpace);
    const float dash = (length - static_cast<float>(count - 1) * partsSpace) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const engine::Vector3 from = start + direction * ((dash + partsSpace) * static_cast<float>(i));
        AddSimpleOrRoundedLineTo(metaMesh, partsRounded, numPartCornerVertices, from, from + direction * dash,
                                 thick, color);
    }
}

void MeshUtils::AddDashedContourToImpl(MetaMesh& metaMesh, std::span<const engine::Vector3> contourVertices,
                                       bool contourCompleted, float thick, float partLength, float partsSpace,
                                       const engine::Color& color, bool partsRounded,
                                       int numPartCornerVertices) {
    if (contourVertices.empty()) {
        return;
    }
    // The length along the contour at each vertex, never decreasing, which the search in
    // GetPositionOnContourImpl depends on. The closing edge counts only in `total`.
    std::vector<float> positions(contourVertices.size(), 0.0f);
    for (std::size_t k = 1; k < contourVertices.size(); ++k) {
        positions[k] = positions[k - 1] + (contourVertices[k] - contourVertices[k - 1]).Magnitude();
    }
    float total = positions.back();
    if (contourCompleted) {
        total += (contourVertices.front() - contourVertices.back()).Magnitude();
    }
    // A completed contour has a gap after its last dash too, so it needs no extra space in the
    // count and has as many gaps as dashes. A closed square of side 4 with part 2 and space 1
    // gives 16 / 3, so 5 dashes of (16 - 5) / 5 = 2.2; the last runs from 12.8 to 15 and leaves a
    // gap of 1 before the first.
    const int count = DashCount(contourCompleted ? total : total + partsSpace, partLength, partsSpace);
    const int gaps = contourCompleted ? count : count - 1;
    const float dash = (total - static_cast<float>(gaps) * partsSpace) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float from = (dash + partsSpace) * static_cast<float>(i);
        AddSimpleOrRoundedLineTo(metaMesh, partsRounded, numPartCornerVertices,
                                 GetPositionOnContour(contourVertices, positions, from),
                                 GetPositionOnContour(contourVertices, positions, from + dash), thick, color);
    }
}

engine::Vector3 MeshUtils::GetPositionOnContourImpl(std::span<const engine::Vector3> contourVertices,
                                                    std::span<const float> positions, float p) {
    const std::size_t known = std::min(contourVertices.size(), positions.size());
    if (known == 0) {
        return {};
    }
    // These defaults stand when p lies beyond the last known position and select the closing edge.
    // In a square of side 4 the positions are 0, 4, 8 and 12, so p = 15 is 3 along the edge from
    // vertex 3 to vertex 0. The end of an open contour's last dash may round just past the last
    // vertex and then lands a rounding error away from it.
    std::size_t segmentStart = known - 1;
    std::size_t segmentEnd = 0;
    for (std::size_t k = 0; k < known; ++k) {
        // The first vertex at or past p ends the segment: in the same square p = 6 stops at vertex
        // 2 and goes 6 - 4 = 2 along the edge from vertex 1. At p = 0 both ends are vertex 0 and
        // the offset is scaled by zero.
        if (positions[k] >= p) {
            segmentStart = k >= 1 ? k - 1 : 0;
            segmentEnd = k;
            break;
        }
    }
    const engine::Vector3& from = contourVertices[segmentStart];
    return from + (contourVertices[segmentEnd] - from).Normalized() * (p - positions[segmentStart]);
}

void MeshUtils::AddColorsImpl(std::vector<engine::Color>& colors, const engine::Color& color, int count) {
    // A negative count cast to an unsigned size would ask for an enormous insertion.
    if (count > 0) {
        colors.insert(colors.end(), static_cast<std::size_t>(count), color);
    }
}

engine::Mesh MeshUtils::GenerateDashedRectMeshImpl(bool partsRounded, int numPartCornerVertices,
                                                   const engine::Vector3& center, engine::Vector2 size,
                                                   float thick, float partLength, float partsSpace,
                                                   const engine::Color& color) {
    const float left = center.x - size.x * 0.5f;
    const float right = center.x + size.x * 0.5f;
    const float bottom = center.y - size.y * 0.5f;
    const float top = center.y + size.y * 0.5f;
    // Half the thickness moves each centre line outwards so that the inner edge of the frame lies
    // on the rectangle: with the top at y = 1 and thickness 0.2, the line runs at 1.1 and covers
    // 1.0 to 1.2.
    const float out = thick * 0.5f;
    const float z = center.z;
    MetaMesh metaMesh;
    const auto side = [&](const engine::Vector3& from, const engine::Vector3& to) {
        AddDashedLineTo(metaMesh, partsRounded, numPartCornerVertices, from, to, thick, partLength,
                        partsSpace, color);
    };
    // Each side is as long as the rectangle's own edge and is dashed separately, so every edge
    // begins and ends with a dash, and the thick-by-thick squares outside the corners stay empty.
    side({left, top + out, z}, {right, top + out, z});
    side({right + out, top, z}, {right + out, bottom, z});
    side({right, bottom - out, z}, {left, bottom - out, z});
    side({left - out, bottom, z}, {left - out, top, z});
    return CreateMeshFrom(metaMesh);
}

engine::Mesh MeshUtils::GenerateBorderMeshImpl(std::span<const engine::Vector3> outerVertices,
                                               std::span<const engine::Vector3> innerVertices,
                                               const engine::Color& borderColor,
                                               const engine::Color& areaColor) {
    MetaMesh metaMesh;
    // A vertex carries one colour, so the inner contour is added twice, once for the band and once
    // for the fill. Sharing those vertices would blend the two colours across the triangles
    // instead of giving a sharp edge.
    const VerticeIndexes outer = metaMesh.Add(outerVertices, borderColor);
    const VerticeIndexes inner = metaMesh.Add(innerVertices, borderColor);
    const VerticeIndexes area = metaMesh.Add(innerVertices, areaColor);
    // The fan's centre is the origin and not the middle of the contour, so contours have to be
    // laid out around the origin for the fill to cover their inside.
    const int centerIndex = metaMesh.Add(engine::Vector3{}, areaColor);
    metaMesh.AddTrinaglesFor(centerIndex, area, true);
    metaMesh.AddTrinaglesFor(inner, outer);
    return CreateMeshFrom(metaMesh);
}

// One colour needs no doubled contour, only the points and the centre at the origin. The points
// must surround the origin and each be visible from it in a straight line, or fan triangles would
// overlap or reach outside the contour.
engine::Mesh MeshUtils::GenerateAreaMeshImpl(std::span<const engine::Vector3> vertices,
                                             const engine::Color& areaColor) {
    MetaMesh metaMesh;
    const VerticeIndexes contour = metaMesh.Add(vertices, areaColor);
    const int centerIndex = metaMesh.Add(engine::Vector3{}, areaColor);
    metaMesh.AddTrinaglesFor(centerIndex, contour, true);
    return CreateMeshFrom(metaMesh);
}

}  // namespace fd
