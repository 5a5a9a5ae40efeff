/*
 * Gathers baked road cells and turns them into one dense grid that answers path, walkability and
 * sector queries. SetObject only queues cells; Build lays them out row by row over their bounding
 * box, gives the walkable flags to the A* search and keeps the sector ids beside it. Cells are
 * queued in city coordinates but queried relative to the origin that Build finds. Clear empties
 * only the queue, so queries keep using the last built grid until the next Build.
 */
#include "roads/traffic/AStarNavigationMap.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/logging/Logging.h"
#include "platform/pathfinding/GridAStar.h"

namespace fd {

using engine::Vector2Int;

AStarNavigationMap::AStarNavigationMap() = default;
// Defined here because the unique_ptr member needs the complete GridAStar, which the header only
// declares.
AStarNavigationMap::~AStarNavigationMap() = default;

void AStarNavigationMap::Clear() {
    m_baked.clear();
}

void AStarNavigationMap::SetObject(Vector2Int cell, PositionObject object) {
    m_baked.emplace_back(cell, object);
}

void AStarNavigationMap::Build() {
    int minX = std::numeric_limits<int>::max();
    int minY = std::numeric_limits<int>::max();
    int maxX = std::numeric_limits<int>::min();
    int maxY = std::numeric_limits<int>::min();
    for (const auto& [cell, object] : m_baked) {
        minX = std::min(minX, cell.x);
        minY = std::min(minY, cell.y);
        maxX = std::max(maxX, cell.x);
        maxY = std::max(maxY, cell.y);
    }
    // With nothing queued the bounds are still inverted and subtracting them would overflow, so
    // the grid is made empty instead.
    if (m_baked.empty()) {
        m_origin = {0, 0};
        m_width = 0;
        m_height = 0;
    } else {
        m_origin = {minX, minY};
        // Cells spanning x 3..7 and y -2..1 give origin (3, -2) and a 5 x 4 grid; city cell (4, 0)
        // then lands at index 2 * 5 + 1 = 11.
        m_width = maxX - minX + 1;
        m_height = maxY - minY + 1;
    }
    const std::size_t size = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    std::vector<std::uint16_t> walkable(size, 0);
    m_sectors.assign(size, -1);
    // The value each cell ends with: the smallest set, with the sector of the last setting.
    std::vector<PositionObject> cells(size);
    std::vector<std::uint8_t> set(size, 0);
    for (const auto& [cell, object] : m_baked) {
        const std::size_t index =
            static_cast<std::size_t>(cell.y - m_origin.y) * static_cast<std::size_t>(m_width) +
            static_cast<std::size_t>(cell.x - m_origin.x);
        PositionObject merged = object;
        if (set[index] != 0) {
            // The smaller value wins, so None beats Blocked and Blocked beats Entry, whatever the
            // order of setting.
            merged.Value = std::min(merged.Value, cells[index].Value);
        }
        cells[index] = merged;
        set[index] = 1;
    }
    for (std::size_t index = 0; index < size; ++index) {
        if (set[index] == 0) {
            continue;
        }
        const PositionObject& object = cells[index];
        walkable[index] =
            object.Value == PositionObject::None || object.Value == PositionObject::Entry ? 1 : 0;
        m_sectors[index] = static_cast<std::int16_t>(object.SectorId);
    }
    // The search keeps the walkable cells; the baked list has served (one entry per cell of every
    // sector map) and the next bake starts from Clear.
    m_pathFinder = std::make_unique<pathfinding::GridAStar>(std::move(walkable), m_width, m_height,
                                                            pathfinding::GridAStar::kDefaultSearchLimit);
    // Swapping with a temporary frees the list's memory, which clear() would keep.
    std::vector<std::pair<Vector2Int, PositionObject>>().swap(m_baked);
}

bool AStarNavigationMap::IsWalkable(Vector2Int mapCell) const {
    return m_pathFinder != nullptr && m_pathFinder->IsWalkable(mapCell);
}

// Cells inside the grid that were never set also give -1.
int AStarNavigationMap::SectorOf(Vector2Int mapCell) const {
    if (mapCell.x < 0 || mapCell.y < 0 || mapCell.x >= m_width || mapCell.y >= m_height) {
        return -1;
    }
    return m_sectors[static_cast<std::size_t>(mapCell.y * m_width + mapCell.x)];
}

// A missing grid or a failed search is logged and gives just `to`, so the caller gets a one-cell
// path, not an empty one.
std::vector<Vector2Int> AStarNavigationMap::FindPath(Vector2Int from, Vector2Int to) {
    if (m_pathFinder == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Map, "[RoadsSystem] The navigation map is not built");
        return {to};
    }
    pathfinding::GridPathResult result = m_pathFinder->FindPath(from, to);
    if (!result.error.empty()) {
        FD_LOG_ERROR(LoggingChannel::Map, "[RoadsSystem] " + result.error);
        return {to};
    }
    return std::move(result.path);
}

std::vector<Vector2Int> AStarNavigationMap::Collect(int sectorId) const {
    std::vector<Vector2Int> cells;
    for (int row = 0; row < m_height; ++row) {
        for (int column = 0; column < m_width; ++column) {
            const Vector2Int cell{column, row};
            if (IsWalkable(cell) && SectorOf(cell) == sectorId) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

}  // namespace fd
