#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/Vector2F.h"

namespace fd {

namespace engine {
class RuntimeTexture;
}

// What covers the cells of a sector while a building is placed, in the order the placement grid
// gathers it: the map objects' and locked sectors' rectangles (a cell covered twice counts twice),
// the blocked cells (counted only where nothing covers them yet) and the placed building's own
// footprint, which takes one count off each of its cells.
struct GridOccupancySources {
    struct Rect {
        engine::Vector2Int origin;
        engine::Vector2Int size{1, 1};
    };
    int width = 0;
    int height = 0;
    std::vector<Rect> covers;
    std::vector<engine::Vector2Int> blocked;
    Rect target;
};

// The count of covers per cell, row by row (width x height): built in one pass over each source,
// so a full sector costs its cells, not their square. Cells outside the sector are skipped.
class GridOccupancy {
public:
    explicit GridOccupancy(const GridOccupancySources& sources);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsOccupied(engine::Vector2Int cell) const;
    // How many sources reached outside the sector (each was clipped to it).
    int ClippedSources() const { return m_clipped; }
    // Occupied cells white, the rest left as the texture holds them; then applied.
    void WriteTo(engine::RuntimeTexture& texture) const;

private:
    void Cover(const GridOccupancySources::Rect& rect, int step);

    int m_width = 0;
    int m_height = 0;
    int m_clipped = 0;
    std::vector<std::uint16_t> m_counts;
};

// The same cells as a list with one entry per cover, filled with "not yet in the list" checks and
// removed one entry per cell of the target: the plain form, which costs up to the square of the
// cells. Kept as the oracle of GridOccupancy in tests and beside it in the benchmarks.
std::vector<Vector2F> OccupiedCellsList(const GridOccupancySources& sources);
// The list's cells white (those inside the texture), then applied.
void WriteOccupiedCells(engine::RuntimeTexture& texture, const std::vector<Vector2F>& cells);

}  // namespace fd
