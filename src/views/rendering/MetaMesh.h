#pragma once

#include <span>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

namespace fd {

// The first and the last (inclusive) index of one contour's vertices inside a MetaMesh.
struct VerticeIndexes {
    int StartIndex = 0;
    int EndIndex = -1;

    VerticeIndexes(int startIndex, int endIndex) : StartIndex(startIndex), EndIndex(endIndex) {}

    int Count() const { return EndIndex - StartIndex + 1; }
};

// Accumulates a flat, vertex-coloured shape before it becomes a mesh (MeshUtils::CreateMeshFrom):
// vertices with one colour each, and triangles as three vertex indices. Vertices and colours
// always have the same length and every triangle index names a vertex: a triangle that would name
// one outside the builder is refused with an error on the engine log. Owned by whoever builds the
// shape, and discarded once it is a mesh.
class MetaMesh {
public:
    const std::vector<engine::Vector3>& Vertices() const { return m_vertices; }
    const std::vector<int>& Triangles() const { return m_triangles; }
    const std::vector<engine::Color>& Colors() const { return m_colors; }
    int VertexCount() const { return static_cast<int>(m_vertices.size()); }

    // Appends the vertex with its colour; its index.
    int Add(const engine::Vector3& vertex, const engine::Color& color);
    // Appends the vertices, all of one colour; the indices they took (an empty list takes none:
    // its end is one before its start).
    VerticeIndexes Add(std::span<const engine::Vector3> vertices, const engine::Color& color);
    // Appends another builder's vertices, colours and triangles, its indices shifted past ours.
    void Add(const MetaMesh& other);

    void AddTraingleFor(int index0, int index1, int index2);
    // A fan around `centerVerticeIndex`: (center, i, i + 1) along the contour, and the closing
    // (center, end, start) when `completed`.
    void AddTrinaglesFor(int centerVerticeIndex, const VerticeIndexes& contour, bool completed);
    // The band between two contours of one length, walked together and wrapping at their ends:
    // (i, j, next i) and (next i, j, next j). Contours of different lengths are refused (logged).
    void AddTrinaglesFor(const VerticeIndexes& innerContour, const VerticeIndexes& outerContour);

private:
    bool Holds(int index) const { return index >= 0 && index < VertexCount(); }

    std::vector<engine::Vector3> m_vertices;
    std::vector<int> m_triangles;
    std::vector<engine::Color> m_colors;
};

}  // namespace fd
