#include "views/map/RoadViewGrid.h"

#include <algorithm>

#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadMapObjectView.h"

namespace fd {
namespace {

// The neighbours whose tiles a road entering or leaving a cell changes: up, right, down, left.
constexpr engine::Vector2Int kAdjacentDirections[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

}  // namespace

RoadViewGrid::RoadViewGrid(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_cells(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height)) {}

bool RoadViewGrid::InRange(engine::Vector2Int cell) const {
    return cell.x >= 0 && cell.x < m_width && cell.y >= 0 && cell.y < m_height;
}

engine::ObjectRef<MapObjectView>& RoadViewGrid::At(engine::Vector2Int cell) {
    return m_cells[static_cast<std::size_t>(cell.x) * static_cast<std::size_t>(m_height) +
                   static_cast<std::size_t>(cell.y)];
}

const engine::ObjectRef<MapObjectView>& RoadViewGrid::At(engine::Vector2Int cell) const {
    return m_cells[static_cast<std::size_t>(cell.x) * static_cast<std::size_t>(m_height) +
                   static_cast<std::size_t>(cell.y)];
}

void RoadViewGrid::AddRoad(MapObjectView& view) {
    const engine::Vector2Int cell = view.GridPosition();
    if (!InRange(cell)) {
        return;
    }
    m_roadsCache.insert(&view);
    At(cell) = engine::ObjectRef<MapObjectView>(&view);
    UpdateRoadTiles(cell);
}

void RoadViewGrid::RemoveRoad(MapObjectView& view) {
    m_roadsCache.erase(&view);
    const engine::Vector2Int cell = view.GridPosition();
    if (InRange(cell) && At(cell).Get() == &view) {
        At(cell).Reset();
        UpdateRoadTiles(cell);
    }
    OnRoadViewRemovedSignal.Dispatch(&view);
}

void RoadViewGrid::UpdateRoadTiles(engine::Vector2Int cell) {
    if (!updateRoadTiles) {
        return;
    }
    if (At(cell).Get() != nullptr) {
        ++m_tileUpdates;
    }
    for (const engine::Vector2Int direction : kAdjacentDirections) {
        const engine::Vector2Int next{cell.x + direction.x, cell.y + direction.y};
        if (InRange(next) && At(next).Get() != nullptr) {
            ++m_tileUpdates;
        }
    }
}

void RoadViewGrid::UpdateRoads() {
    for (const engine::ObjectRef<MapObjectView>& road : m_cells) {
        if (road.Get() != nullptr) {
            ++m_tileUpdates;
        }
    }
}

void RoadViewGrid::DeselectRoads() {
    for (const engine::ObjectRef<MapObjectView>& road : m_cells) {
        if (auto* view = dynamic_cast<RoadMapObjectView*>(road.Get())) {
            view->Deselect();
        }
    }
}

void RoadViewGrid::DeselectRoads(const std::vector<RoadMapObjectView*>& roads) {
    // A deselection can empty the caller's list (the map view's selected segment): walk a copy.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const std::vector<RoadMapObjectView*> copy = roads;
    for (RoadMapObjectView* road : copy) {
        if (road != nullptr) {
            road->Deselect();
        }
    }
}

void RoadViewGrid::Clear() {
    std::fill(m_cells.begin(), m_cells.end(), engine::ObjectRef<MapObjectView>());
    m_roadsCache.clear();
}

MapObjectView* RoadViewGrid::GetRoad(engine::Vector2Int cell) const {
    return InRange(cell) ? At(cell).Get() : nullptr;
}

std::shared_ptr<IMapObject> RoadViewGrid::GetMapObject(Vector2F position) const {
    const MapObjectView* view = GetRoad({position.intX(), position.intY()});
    return view != nullptr ? view->MapObjectModel() : nullptr;
}

std::vector<std::shared_ptr<IMapObject>> RoadViewGrid::RemoveTilesByPosition(Vector2F position,
                                                                             Vector2F dimensions) {
    std::vector<std::shared_ptr<IMapObject>> models;
    const int left = position.intX();
    const int bottom = position.intY();
    for (int x = left; x < left + dimensions.intX(); ++x) {
        for (int y = bottom; y < bottom + dimensions.intY(); ++y) {
            if (!InRange({x, y})) {
                continue;
            }
            engine::ObjectRef<MapObjectView>& cell = At({x, y});
            models.push_back(cell.Get() != nullptr ? cell->MapObjectModel() : nullptr);
            cell.Reset();
        }
    }
    return models;
}

}  // namespace fd
