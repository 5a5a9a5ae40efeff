#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "contracts/city/map/SearchData.h"
#include "platform/engine/Vector2Int.h"

namespace fd {

// A placement grid that counts the holds on each cell: SetBlocked(.., true) adds one hold to every
// inside cell of the footprint, SetBlocked(.., false) releases one (never below none), and a cell
// is blocked while it has a hold. Two callers that reserve overlapping footprints therefore keep
// the shared cells taken until both have released them. Used for the sectors' locked locations and
// for the callers' local grids alike. Cells outside the grid are ignored.
//
// A hold may be taken for one map object (Hold, Release with its map id): it blocks every test but
// that object's own (IsBlockedFor), so that a reservation of an object's own place never keeps the
// object itself out. The holds for each object are counted apart from the others and from the
// anonymous ones: a release frees only a hold taken the same way, never another party's. Main
// thread only.
class PlacementGrid final : public IPlacementGrid {
public:
    // A grid of width x height free cells; a size that is not positive gives an empty grid.
    PlacementGrid(int width, int height);

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    bool IsBlocked(engine::Vector2Int cell) const override;
    bool IsBlocked(engine::Vector2Int cell, engine::Vector2Int size) const override;
    void SetBlocked(engine::Vector2Int cell, engine::Vector2Int size, bool blocked) override;

    // A hold for the object of `mapId` on every inside cell of the footprint, or the release of one
    // (never below none of that object's). SearchData::kNoId holds anonymously (SetBlocked).
    void Hold(engine::Vector2Int cell, engine::Vector2Int size, int mapId);
    void Release(engine::Vector2Int cell, engine::Vector2Int size, int mapId);
    // Whether a cell of the footprint that lies in the grid has a hold that is not for `mapId`.
    bool IsBlockedFor(engine::Vector2Int cell, engine::Vector2Int size, int mapId) const;
    // The cells where something is held for `mapId`.
    std::vector<engine::Vector2Int> CellsHeldFor(int mapId) const;

    // 0 <= X < Width and 0 <= Y < Height.
    bool IsInsideBounds(engine::Vector2Int cell) const;
    bool IsPositionInsideBounds(engine::Vector2Int cell) const { return IsInsideBounds(cell); }
    // The holds on an inside cell (0 outside), of every party; those for the object of `mapId`.
    int Holds(engine::Vector2Int cell) const;
    int HoldsFor(engine::Vector2Int cell, int mapId) const;
    // Every cell's holds, of every party, column by column (index x * Height + y).
    const std::vector<int>& AllHolds() const { return m_holds; }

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
    int HeldFor(std::size_t index, int mapId) const;
    // The holds of a cell taken for an object, of all objects together.
    int HeldForAny(std::size_t index) const;

    int m_width = 0;
    int m_height = 0;
    // Every hold of a cell, anonymous or for an object.
    std::vector<int> m_holds;
    // The holds for objects, by (cell index, map id); few at a time (the buildings being moved).
    std::map<std::pair<std::size_t, int>, int> m_heldFor;
};

}  // namespace fd
