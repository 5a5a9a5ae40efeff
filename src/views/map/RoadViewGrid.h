#pragma once

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"
#include "vocabulary/Vector2F.h"

namespace fd {

class IMapObject;
class MapObjectView;
class RoadMapObjectView;

// The road views of one sector map by cell: one grid holds roads, walls and intercity roads, the
// other paving tiles, so that roads never join tiles. A view's cell is its grid position. While
// `updateRoadTiles` is on, a road entering or leaving a cell recomputes the tiles of that cell and
// its four neighbours; while it is off (a map being loaded) roads are only stored, and the next
// UpdateRoads computes every tile once. The tile shapes themselves come with the road views; the
// grid counts its recomputations. A view destroyed elsewhere reads as an empty cell. Main thread
// only.
class RoadViewGrid {
public:
    RoadViewGrid(int width, int height);
    RoadViewGrid(const RoadViewGrid&) = delete;
    RoadViewGrid& operator=(const RoadViewGrid&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Whether cell updates recompute tiles (initially on).
    bool updateRoadTiles = true;
    // Dispatched when a road view leaves the grid.
    signals::Signal<MapObjectView*> OnRoadViewRemovedSignal;

    // Stores the view in its cell and updates the cell. A cell outside the grid stores nothing.
    void AddRoad(MapObjectView& view);
    // Empties the view's cell (when it holds that view), updates it and tells the listeners.
    void RemoveRoad(MapObjectView& view);
    // Recomputes the tile of every road in the grid.
    void UpdateRoads();
    // Deselects every road view of the grid, or the given ones.
    void DeselectRoads();
    static void DeselectRoads(const std::vector<RoadMapObjectView*>& roads);
    bool InRange(engine::Vector2Int cell) const;
    // An empty grid of the same size.
    void Clear();

    // The view in the cell, or null for an empty cell or one outside the grid.
    MapObjectView* GetRoad(engine::Vector2Int cell) const;
    // The model of the view in the cell (trunc x, trunc y), or null.
    std::shared_ptr<IMapObject> GetMapObject(Vector2F position) const;
    // Empties the cells of the rectangle (x outer, y inner) and returns their models in that
    // order, null for an empty cell; cells outside the grid are left out. The caller removes the
    // models from the map, which takes their views out through RemoveRoad.
    std::vector<std::shared_ptr<IMapObject>> RemoveTilesByPosition(Vector2F position, Vector2F dimensions);

    // How many views the grid holds.
    std::size_t RoadCount() const { return m_roadsCache.size(); }
    // How many tiles were recomputed so far.
    std::size_t TileUpdates() const { return m_tileUpdates; }

private:
    engine::ObjectRef<MapObjectView>& At(engine::Vector2Int cell);
    const engine::ObjectRef<MapObjectView>& At(engine::Vector2Int cell) const;
    void UpdateRoadTiles(engine::Vector2Int cell);

    int m_width;
    int m_height;
    std::vector<engine::ObjectRef<MapObjectView>> m_cells;  // x * height + y
    std::unordered_set<MapObjectView*> m_roadsCache;
    std::size_t m_tileUpdates = 0;
};

}  // namespace fd
