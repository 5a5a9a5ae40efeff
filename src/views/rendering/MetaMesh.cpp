/*
 * Builds up a shape's vertices, colours and triangle indices one append at a time. The vertex
 * appends report the indices they took, which the caller passes on to the fan and band methods;
 * these break their contours into single triangles and leave range checking to the one-triangle
 * method. Vertices therefore have to be added before the triangles that name them.
 */
#include "views/rendering/MetaMesh.h"

#include <string>

#include "platform/engine/Log.h"
#include "views/rendering/MeshUtils.h"

namespace fd {

int MetaMesh::Add(const engine::Vector3& vertex, const engine::Color& color) {
    m_vertices.push_back(vertex);
    m_colors.push_back(color);
    return VertexCount() - 1;
}

VerticeIndexes MetaMesh::Add(std::span<const engine::Vector3> vertices, const engine::Color& color) {
    const int before = VertexCount();
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    MeshUtils::AddColors(m_colors, color, static_cast<int>(vertices.size()));
    return {before, VertexCount() - 1};
}

void MetaMesh::Add(const MetaMesh& other) {
    // Read before the insert below, since it is the index that the other builder's vertex 0 takes:
    // with 4 vertices here, its triangle (0, 1, 2) becomes (4, 5, 6).
    const int shift = VertexCount();
    m_vertices.insert(m_vertices.end(), other.m_vertices.begin(), other.m_vertices.end());
    m_colors.insert(m_colors.end(), other.m_colors.begin(), other.m_colors.end());
    m_triangles.reserve(m_triangles.size() + other.m_triangles.size());
    for (const int index : other.m_triangles) {
        m_triangles.push_back(index + shift);
    }
}

void MetaMesh::AddTraingleFor(int index0, int index1, int index2) {
    if (!Holds(index0) || !Holds(index1) || !Holds(index2)) {
        engine::Log::Error("[MetaMesh] Triangle (" + std::to_string(index0) + ", " + std::to_string(index1) +
                           ", " + std::to_string(index2) + ") names a vertex outside the " +
                           std::to_string(VertexCount()) + " vertices.");
        return;
    }
    m_triangles.insert(m_triangles.end(), {index0, index1, index2});
}

void MetaMesh::AddTrinaglesFor(int centerVerticeIndex, const VerticeIndexes& contour, bool completed) {
    // With center 0 and contour 1 to 4 this adds (0, 1, 2), (0, 2, 3) and (0, 3, 4); closing then
    // adds (0, 4, 1).
    for (int i = contour.StartIndex; i < contour.EndIndex; ++i) {
        AddTraingleFor(centerVerticeIndex, i, i + 1);
    }
    // An empty contour such as {5, 4} skips the loop, but without the count test it would still
    // ask for a closing triangle.
    if (completed && contour.Count() > 0) {
        AddTraingleFor(centerVerticeIndex, contour.EndIndex, contour.StartIndex);
    }
}

void MetaMesh::AddTrinaglesFor(const VerticeIndexes& innerContour, const VerticeIndexes& outerContour) {
    if (innerContour.Count() != outerContour.Count()) {
        engine::Log::Error("[MetaMesh] A band needs contours of one length, not " +
                           std::to_string(innerContour.Count()) + " and " +
                           std::to_string(outerContour.Count()) + ".");
        return;
    }
    for (int i = innerContour.StartIndex; i <= innerContour.EndIndex; ++i) {
        const int j = outerContour.StartIndex + (i - innerContour.StartIndex);
        // For inner 0 to 2 and outer 3 to 5, the last step (i = 2, j = 5) wraps to (2, 5, 0) and
        // (0, 5, 3).
        const int nextI = i < innerContour.EndIndex ? i + 1 : innerContour.StartIndex;
        const int nextJ = j < outerContour.EndIndex ? j + 1 : outerContour.StartIndex;
        AddTraingleFor(i, j, nextI);
        AddTraingleFor(nextI, j, nextJ);
    }
}

}  // namespace fd
