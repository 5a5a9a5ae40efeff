/*
 * Counts, per cell of a map grid, how many holds lie on it, so overlapping footprints can be taken
 * and given back in any order. m_holds keeps the total per cell, while m_heldFor keeps the share
 * that belongs to a given object id; the difference is the anonymous holds. Every footprint method
 * first goes through Clip, so parts outside the grid are ignored. Hold and Release change both
 * counts together, and IsBlockedFor compares them to let an object pass its own reservations.
 */
#include "city/map/PlacementGrid.h"

#include <algorithm>
#include <limits>

namespace fd {

// With a side of zero or less no cells are allocated. The product is taken in size_t so that large
// sides do not overflow int.
PlacementGrid::PlacementGrid(int width, int height) {
    if (width > 0 && height > 0) {
        m_width = width;
        m_height = height;
        m_holds.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    }
}

bool PlacementGrid::IsInsideBounds(engine::Vector2Int cell) const {
    return 0 <= cell.x && cell.x < m_width && 0 <= cell.y && cell.y < m_height;
}

// A cell outside the grid counts as unheld, so a caller that cares about the border must test it
// separately.
int PlacementGrid::Holds(engine::Vector2Int cell) const {
    return IsInsideBounds(cell) ? m_holds[Index(cell.x, cell.y)] : 0;
}

bool PlacementGrid::IsBlocked(engine::Vector2Int cell) const {
    return Holds(cell) > 0;
}

PlacementGrid::Range PlacementGrid::Clip(engine::Vector2Int cell, engine::Vector2Int size) const {
    // In 64 bits, so that a footprint near the int limits neither overflows nor wraps inside.
    const long long x0 = std::max<long long>(cell.x, 0);
    const long long y0 = std::max<long long>(cell.y, 0);
    // The ends are exclusive and a negative size counts as zero. On a 10 by 10 grid, cell (-1, 2)
    // with size (3, 2) gives x 0 to 2 and y 2 to 4, which is four cells.
    const long long x1 = std::min<long long>(static_cast<long long>(cell.x) + std::max(size.x, 0), m_width);
    const long long y1 = std::min<long long>(static_cast<long long>(cell.y) + std::max(size.y, 0), m_height);
    if (x0 >= x1 || y0 >= y1) {
        return {};
    }
    return {static_cast<int>(x0), static_cast<int>(x1), static_cast<int>(y0), static_cast<int>(y1)};
}

bool PlacementGrid::IsBlocked(engine::Vector2Int cell, engine::Vector2Int size) const {
    const Range range = Clip(cell, size);
    for (int x = range.x0; x < range.x1; ++x) {
        for (int y = range.y0; y < range.y1; ++y) {
            if (m_holds[Index(x, y)] > 0) {
                return true;
            }
        }
    }
    return false;
}

void PlacementGrid::SetBlocked(engine::Vector2Int cell, engine::Vector2Int size, bool blocked) {
    const Range range = Clip(cell, size);
    for (int x = range.x0; x < range.x1; ++x) {
        for (int y = range.y0; y < range.y1; ++y) {
            const std::size_t index = Index(x, y);
            int& holds = m_holds[index];
            // With 3 holds of which 2 are for objects, one unblock leaves 2 and a further one
            // changes nothing.
            if (blocked) {
                ++holds;
            } else if (holds > HeldForAny(index)) {
                // Only an anonymous hold goes: those for objects are theirs to release.
                --holds;
            }
        }
    }
}

int PlacementGrid::HeldFor(std::size_t index, int mapId) const {
    const auto found = m_heldFor.find({index, mapId});
    return found != m_heldFor.end() ? found->second : 0;
}

int PlacementGrid::HeldForAny(std::size_t index) const {
    int held = 0;
    // Keys sort by cell index and then id, so starting from the smallest int visits all ids of
    // this cell, negative ones included, in one run.
    for (auto each = m_heldFor.lower_bound({index, std::numeric_limits<int>::min()});
         each != m_heldFor.end() && each->first.first == index; ++each) {
        held += each->second;
    }
    return held;
}

int PlacementGrid::HoldsFor(engine::Vector2Int cell, int mapId) const {
    return IsInsideBounds(cell) ? HeldFor(Index(cell.x, cell.y), mapId) : 0;
}

void PlacementGrid::Hold(engine::Vector2Int cell, engine::Vector2Int size, int mapId) {
    if (mapId == SearchData::kNoId) {
        SetBlocked(cell, size, true);
        return;
    }
    const Range range = Clip(cell, size);
    for (int x = range.x0; x < range.x1; ++x) {
        for (int y = range.y0; y < range.y1; ++y) {
            const std::size_t index = Index(x, y);
            ++m_holds[index];
            ++m_heldFor[{index, mapId}];
        }
    }
}

void PlacementGrid::Release(engine::Vector2Int cell, engine::Vector2Int size, int mapId) {
    if (mapId == SearchData::kNoId) {
        SetBlocked(cell, size, false);
        return;
    }
    const Range range = Clip(cell, size);
    for (int x = range.x0; x < range.x1; ++x) {
        for (int y = range.y0; y < range.y1; ++y) {
            const std::size_t index = Index(x, y);
            const auto found = m_heldFor.find({index, mapId});
            // Without a hold for this id the cell stays as it is, so an unmatched release cannot
            // take another holder's count.
            if (found == m_heldFor.end()) {
                continue;
            }
            --m_holds[index];
            // Spent entries are erased, which lets IsBlockedFor take its shortcut once m_heldFor
            // is empty.
            if (--found->second == 0) {
                m_heldFor.erase(found);
            }
        }
    }
}

bool PlacementGrid::IsBlockedFor(engine::Vector2Int cell, engine::Vector2Int size, int mapId) const {
    if (mapId == SearchData::kNoId || m_heldFor.empty()) {
        return IsBlocked(cell, size);
    }
    const Range range = Clip(cell, size);
    for (int x = range.x0; x < range.x1; ++x) {
        for (int y = range.y0; y < range.y1; ++y) {
            const std::size_t index = Index(x, y);
            // A total of 3 with 2 held for mapId means someone else holds the cell; 2 against 2
            // leaves it open to that object.
            if (m_holds[index] > HeldFor(index, mapId)) {
                return true;
            }
        }
    }
    return false;
}

std::vector<engine::Vector2Int> PlacementGrid::CellsHeldFor(int mapId) const {
    std::vector<engine::Vector2Int> cells;
    for (const auto& [key, count] : m_heldFor) {
        if (key.second == mapId && count > 0) {
            // Undoes the column-by-column index: with height 10, index 23 is cell (2, 3). Entries
            // exist only for cells inside the grid, so the height is not zero here.
            const auto x = static_cast<int>(key.first / static_cast<std::size_t>(m_height));
            const auto y = static_cast<int>(key.first % static_cast<std::size_t>(m_height));
            cells.push_back({x, y});
        }
    }
    return cells;
}

}  // namespace fd
