#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/RunningList.h"
#include "platform/engine/Vector2.h"

namespace fd::ui {

// A flat layer of coloured tiles on its object's ground plane (local x and z; y is 0): the ground
// of a map, its build grid, the cells a placement marks. Pictures hold no pixels, so the layer is
// what a renderer draws of them. Layers draw under everything that stands on the map, lower
// `order` first. While running it is listed (Running()), so a renderer reads the layers without
// searching the scene. Main thread only.
class TileLayer final : public engine::CloneableComponent<TileLayer> {
public:
    struct Tile {
        engine::Vector2 min;  // local (x, z)
        engine::Vector2 max;
        engine::Color color;
    };

    int order = 0;

    std::span<const Tile> Tiles() const { return m_tiles; }
    // The box around every tile, local (x, z); empty (min > max) without tiles.
    engine::Vector2 Min() const { return m_min; }
    engine::Vector2 Max() const { return m_max; }

    void Clear();
    void Add(engine::Vector2 min, engine::Vector2 max, const engine::Color& color);
    // Recolours the tile at `index` (its place in Tiles()); nothing outside them.
    void SetColor(std::size_t index, const engine::Color& color);
    // Counts the changes (Clear and Add), so a reader that cached what it drew compares it.
    unsigned Version() const { return m_version; }

    static std::span<TileLayer* const> Running();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Tile> m_tiles;
    engine::Vector2 m_min{1.0f, 1.0f};
    engine::Vector2 m_max{-1.0f, -1.0f};
    unsigned m_version = 0;
    engine::RunningList<TileLayer>::Slot m_running;
};

}  // namespace fd::ui
