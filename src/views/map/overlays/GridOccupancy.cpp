/*
 * Counts how many sources cover each cell of a sector and paints the cells that are still covered
 * into a texture. The constructor does all the counting: covers add, blocked cells fill only what
 * is empty, and the target's footprint is taken off at the end. IsOccupied and WriteTo only read
 * the finished counts. OccupiedCellsList and WriteOccupiedCells follow the same steps with a plain
 * list of cells in place of counts.
 */
#include "views/map/overlays/GridOccupancy.h"

#include <algorithm>

#include "platform/engine/Color.h"
#include "platform/engine/Texture.h"

namespace fd {

namespace {

constexpr engine::Color kGridOccupiedTexel{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// Negative sizes become zero, which leaves no counts and empty loops. A cell under two rectangles
// and the target goes 2 to 1 and stays occupied; one covered by a single rectangle goes 1 to 0 and
// is free.
GridOccupancy::GridOccupancy(const GridOccupancySources& sources)
    : m_width(std::max(sources.width, 0)), m_height(std::max(sources.height, 0)) {
    m_counts.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0);
    for (const GridOccupancySources::Rect& rect : sources.covers) {
        Cover(rect, 1);
    }
    for (const engine::Vector2Int cell : sources.blocked) {
        if (cell.x < 0 || cell.y < 0 || cell.x >= m_width || cell.y >= m_height) {
            ++m_clipped;
            continue;
        }
        std::uint16_t& count = m_counts[static_cast<std::size_t>(cell.y) * m_width + cell.x];
        // A cell that is both covered and blocked keeps its count, so a single step of the target
        // can still free it.
        if (count == 0) {
            count = 1;
        }
    }
    // This has to be last: a step down on a cell not yet counted would stop at zero and be lost.
    Cover(sources.target, -1);
}

void GridOccupancy::Cover(const GridOccupancySources::Rect& rect, int step) {
    // A footprint of at most one cell each way is its origin; a larger one its rectangle (a zero
    // side of it covers nothing).
    const bool single = rect.size.x <= 1 && rect.size.y <= 1;
    // So 0 x 0 and 1 x 1 both cover one cell, while 3 x 0 covers none.
    const int width = single ? 1 : std::max(rect.size.x, 0);
    const int height = single ? 1 : std::max(rect.size.y, 0);
    // The range is half-open and cut to the sector: an origin of -2 with width 5 visits columns 0
    // to 2.
    const int fromX = std::max(rect.origin.x, 0);
    const int fromY = std::max(rect.origin.y, 0);
    // Computed wide: an origin from data near the integer limits must not wrap.
    const int toX =
        static_cast<int>(std::min<long long>(static_cast<long long>(rect.origin.x) + width, m_width));
    const int toY =
        static_cast<int>(std::min<long long>(static_cast<long long>(rect.origin.y) + height, m_height));
    // Only added rectangles are tallied, so a building held over the edge does not raise the
    // number.
    if (step > 0 && (fromX != rect.origin.x || fromY != rect.origin.y ||
                     static_cast<long long>(rect.origin.x) + width > m_width ||
                     static_cast<long long>(rect.origin.y) + height > m_height)) {
        ++m_clipped;
    }
    for (int y = fromY; y < toY; ++y) {
        std::uint16_t* row = m_counts.data() + static_cast<std::size_t>(y) * m_width;
        for (int x = fromX; x < toX; ++x) {
            if (step > 0) {
                // The count stops at its limits. Wrapping below zero would give 65535 and turn a
                // free cell into an occupied one.
                if (row[x] < UINT16_MAX) {
                    ++row[x];
                }
            } else if (row[x] > 0) {
                --row[x];
            }
        }
    }
}

// A cell outside the sector reads as not occupied, so a caller that must refuse such cells has to
// test the bounds itself.
bool GridOccupancy::IsOccupied(engine::Vector2Int cell) const {
    if (cell.x < 0 || cell.y < 0 || cell.x >= m_width || cell.y >= m_height) {
        return false;
    }
    return m_counts[static_cast<std::size_t>(cell.y) * m_width + cell.x] > 0;
}

void GridOccupancy::WriteTo(engine::RuntimeTexture& texture) const {
    // Only the area shared by sector and texture is written, so the two may differ in size.
    const int width = std::min(m_width, texture.Width());
    const int height = std::min(m_height, texture.Height());
    for (int y = 0; y < height; ++y) {
        const std::uint16_t* row = m_counts.data() + static_cast<std::size_t>(y) * m_width;
        for (int x = 0; x < width; ++x) {
            if (row[x] > 0) {
                texture.SetPixel(x, y, kGridOccupiedTexel);
            }
        }
    }
    texture.Apply();
}

std::vector<Vector2F> OccupiedCellsList(const GridOccupancySources& sources) {
    std::vector<Vector2F> cells;
    auto addRect = [&cells](const GridOccupancySources::Rect& rect) {
        if (rect.size.x <= 1 && rect.size.y <= 1) {
            cells.emplace_back(static_cast<float>(rect.origin.x), static_cast<float>(rect.origin.y));
            return;
        }
        for (int x = rect.origin.x; x < rect.origin.x + rect.size.x; ++x) {
            for (int y = rect.origin.y; y < rect.origin.y + rect.size.y; ++y) {
                cells.emplace_back(static_cast<float>(x), static_cast<float>(y));
            }
        }
    };
    for (const GridOccupancySources::Rect& rect : sources.covers) {
        addRect(rect);
    }
    for (const engine::Vector2Int cell : sources.blocked) {
        const Vector2F point(static_cast<float>(cell.x), static_cast<float>(cell.y));
        if (std::find(cells.begin(), cells.end(), point) == cells.end()) {
            cells.push_back(point);
        }
    }
    std::vector<Vector2F> own;
    {
        // The lambda writes into cells alone, so the list is parked here while the target is
        // expanded there, and then swapped back.
        std::vector<Vector2F> saved;
        saved.swap(cells);
        addRect(sources.target);
        own.swap(cells);
        cells.swap(saved);
    }
    for (const Vector2F& cell : own) {
        // One entry goes per target cell, so a cell listed twice stays in the list once.
        if (const auto found = std::find(cells.begin(), cells.end(), cell); found != cells.end()) {
            cells.erase(found);
        }
    }
    return cells;
}

void WriteOccupiedCells(engine::RuntimeTexture& texture, const std::vector<Vector2F>& cells) {
    for (const Vector2F& cell : cells) {
        texture.SetPixel(static_cast<int>(cell.X), static_cast<int>(cell.Y), kGridOccupiedTexel);
    }
    texture.Apply();
}

}  // namespace fd
