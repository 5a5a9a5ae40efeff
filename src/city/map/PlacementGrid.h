#pragma once

#include <cstddef>
#include <vector>

#include "contracts/city/map/SearchData.h"
#include "platform/engine/Vector2Int.h"

namespace fd {

// A placement grid that counts the holds on each cell: SetBlocked(.., true) adds one hold to every
// inside cell of the footprint, SetBlocked(.., false) releases one (never below none), and a cell
// is blocked while it has a hold. Two callers that reserve overlapping footprints therefore keep
// the shared cells taken until both have released them. Used for the sectors' locked locations and
// for the callers' local grids alike. Cells outside the grid are ignored. Main thread only.
class PlacementGrid final : public IPlacementGrid {
public:
    // A grid of width x height free cells; a size that is not positive gives an empty grid.
    PlacementGrid(int width, int height);

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    bool IsBlocked(engine::Vector2Int cell) const override;
    bool IsBlocked(engine::Vector2Int cell, engine::Vector2Int size) const override;
    void SetBlocked(engine::Vector2Int cell, engine::Vector2Int size, bool blocked) override;

    // 0 <= X < Width and 0 <= Y < Height.
    bool IsInsideBounds(engine::Vector2Int cell) const;
    bool IsPositionInsideBounds(engine::Vector2Int cell) const { return IsInsideBounds(cell); }
    // The holds on an inside cell (0 outside).
    int Holds(engine::Vector2Int cell) const;

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(m_height) + static_cast<std::size_t>(y);
    }
    // The inside part of the footprint as [x0, x1) x [y0, y1); empty when it misses the grid.
    struct Range {
        int x0 = 0;
        int x1 = 0;
        int y0 = 0;
        int y1 = 0;
    };
    Range Clip(engine::Vector2Int cell, engine::Vector2Int size) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<int> m_holds;
};

}  // namespace fd
