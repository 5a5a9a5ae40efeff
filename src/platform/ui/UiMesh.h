#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace fd::ui {

// An 8-bit RGBA colour of one vertex.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
};

// One vertex of a graphic's UI mesh: where it lies in the graphic's rectangle (pivot at the
// origin), its colour and its texture coordinate.
struct UIVertex {
    engine::Vector3 position;
    Color32 color;
    engine::Vector2 uv0;
    friend bool operator==(const UIVertex&, const UIVertex&) = default;
};

// The mesh a graphic builds: vertices and index triples. Clear keeps the storage, so a graphic
// that rebuilds a mesh of the same size allocates nothing.
class VertexHelper {
public:
    void Clear() {
        m_vertices.clear();
        m_indices.clear();
    }
    int CurrentVertCount() const { return static_cast<int>(m_vertices.size()); }
    int CurrentIndexCount() const { return static_cast<int>(m_indices.size()); }

    void AddVert(engine::Vector3 position, Color32 color, engine::Vector2 uv0) {
        m_vertices.push_back(UIVertex{position, color, uv0});
    }
    void AddVert(const UIVertex& vertex) { m_vertices.push_back(vertex); }
    void AddTriangle(int a, int b, int c) {
        m_indices.push_back(a);
        m_indices.push_back(b);
        m_indices.push_back(c);
    }
    // Four vertices (bottom left, top left, top right, bottom right) and their triangles (0, 1, 2)
    // and (2, 3, 0).
    void AddQuad(engine::Vector2 min, engine::Vector2 max, Color32 color, engine::Vector2 uvMin,
                 engine::Vector2 uvMax) {
        const int first = CurrentVertCount();
        AddVert({min.x, min.y, 0.0f}, color, {uvMin.x, uvMin.y});
        AddVert({min.x, max.y, 0.0f}, color, {uvMin.x, uvMax.y});
        AddVert({max.x, max.y, 0.0f}, color, {uvMax.x, uvMax.y});
        AddVert({max.x, min.y, 0.0f}, color, {uvMax.x, uvMin.y});
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first + 2, first + 3, first);
    }

    const std::vector<UIVertex>& Vertices() const { return m_vertices; }
    const std::vector<int>& Indices() const { return m_indices; }

private:
    std::vector<UIVertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace fd::ui
