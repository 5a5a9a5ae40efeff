/*
 * Stores coloured ground tiles with a running box around them, and lists the layers that are
 * enabled. Each change to the tiles raises the version, by which a reader knows that its cached
 * drawing is stale.
 */
#include "platform/ui/TileLayer.h"

#include <algorithm>

namespace fd::ui {

namespace {

engine::RunningList<TileLayer>& RunningLayers() {
    // Never destroyed: a layer of an engine that outlives the statics still leaves it.
    static auto& layers = *new engine::RunningList<TileLayer>();
    return layers;
}

}  // namespace

void TileLayer::Clear() {
    m_tiles.clear();
    // A minimum above the maximum marks the box as empty.
    m_min = {1.0f, 1.0f};
    m_max = {-1.0f, -1.0f};
    ++m_version;
}

void TileLayer::Add(engine::Vector2 min, engine::Vector2 max, const engine::Color& color) {
    // The corners may come in any order: (3, 1) and (1, 4) are stored as (1, 1) and (3, 4).
    const engine::Vector2 low{std::min(min.x, max.x), std::min(min.y, max.y)};
    const engine::Vector2 high{std::max(min.x, max.x), std::max(min.y, max.y)};
    // The first tile replaces the box, as merging with the empty marker would pull a tile starting
    // at x = 5 down to 1. This has to be tested before the tile is appended.
    if (m_tiles.empty()) {
        m_min = low;
        m_max = high;
    } else {
        m_min = {std::min(m_min.x, low.x), std::min(m_min.y, low.y)};
        m_max = {std::max(m_max.x, high.x), std::max(m_max.y, high.y)};
    }
    m_tiles.push_back(Tile{low, high, color});
    ++m_version;
}

void TileLayer::SetColor(std::size_t index, const engine::Color& color) {
    if (index < m_tiles.size()) {
        m_tiles[index].color = color;
        // A recolour counts as a change too, though the box stays as it is.
        ++m_version;
    }
}

std::span<TileLayer* const> TileLayer::Running() {
    return RunningLayers().Items();
}

void TileLayer::OnEnable() {
    m_running.Join(RunningLayers(), *this);
}

void TileLayer::OnDisable() {
    m_running.Leave();
}

}  // namespace fd::ui
