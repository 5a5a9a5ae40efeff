#include "city/map/PlacementGrid.h"

#include <algorithm>

namespace fd {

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
            int& holds = m_holds[Index(x, y)];
            holds = blocked ? holds + 1 : std::max(holds - 1, 0);
        }
    }
}

}  // namespace fd
