#include "views/map/RoadViewGrid.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "contracts/city/mapobjects/IHighwayRoad.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "core/logging/Logging.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadMapObjectView.h"
#include "views/mapobjects/RoadTileRules.h"

namespace fd {
namespace {

// The level of a city entry road, which connects across the map's edge.
constexpr int kCityEntryLevel = 200;

bool IsHighwayView(const MapObjectView& view) {
    return std::dynamic_pointer_cast<IHighwayRoad>(view.MapObjectModel()) != nullptr;
}

}  // namespace

RoadViewGrid::RoadViewGrid(int width, int height)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_cells(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height)) {
    for (const engine::Vector2Int d : DefaultAdjacentDirections()) {
        m_reach = std::max({m_reach, std::abs(d.x), std::abs(d.y)});
    }
}

void RoadViewGrid::TakeReachOf(const TileRulesSettings& rules) {
    if (!m_rulesSeen.insert(&rules).second) {
        return;
    }
    if (rules.AdjacentDirections.size() < 4) {
        FD_LOG_WARNING(LoggingChannel::Debug,
                       "[RoadViewGrid] Tile rules with " + std::to_string(rules.AdjacentDirections.size()) +
                           " directions, fewer than four: the grid uses those present.");
    }
    for (const engine::Vector2Int d : rules.AdjacentDirections) {
        m_reach = std::max({m_reach, std::abs(d.x), std::abs(d.y)});
    }
}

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
    m_changedRoads.erase(&view);
    const engine::Vector2Int cell = view.GridPosition();
    if (InRange(cell) && At(cell).Get() == &view) {
        At(cell).Reset();
        UpdateRoadTiles(cell);
    }
    OnRoadViewRemovedSignal.Dispatch(&view);
}

std::uint32_t RoadViewGrid::ComputeMask(const RoadMapObjectView& view,
                                        std::array<RoadMapObjectView*, 4>& adjacent) const {
    const TileRulesSettings& rules = view.TileRules();
    const engine::Vector2Int cell = view.GridPosition();
    const auto model = view.MapObjectModel();
    const bool cityEntry = model != nullptr && model->Level() == kCityEntryLevel;
    const int typeId = model != nullptr ? model->ObjectTypeID().Value() : 0;
    adjacent.fill(nullptr);
    std::size_t slot = 0;
    return NeighbourMask(rules.AdjacentDirections, cell, [&](engine::Vector2Int at, engine::Vector2Int d) {
        const bool unit = std::abs(d.x) + std::abs(d.y) == 1;
        if (!InRange(at)) {
            return cityEntry && unit;
        }
        MapObjectView* other = At(at).Get();
        if (other == nullptr) {
            return false;
        }
        const auto* road = dynamic_cast<const RoadMapObjectView*>(other);
        const bool egoistic = rules.EgoisticRules || (road != nullptr && road->TileRules().EgoisticRules);
        if (egoistic) {
            const auto otherModel = other->MapObjectModel();
            if (otherModel == nullptr || otherModel->ObjectTypeID().Value() != typeId) {
                return false;
            }
        }
        if (unit && slot < adjacent.size()) {
            adjacent[slot++] = dynamic_cast<RoadMapObjectView*>(other);
        }
        return true;
    });
}

void RoadViewGrid::UpdateRoadTile(MapObjectView& view) {
    ++m_tileUpdates;
    auto* road = dynamic_cast<RoadMapObjectView*>(&view);
    if (road == nullptr || IsHighwayView(view)) {
        return;
    }
    TakeReachOf(road->TileRules());
    std::array<RoadMapObjectView*, 4> adjacent{};
    const std::uint32_t mask = ComputeMask(*road, adjacent);
    road->UpdateRoadTileType(mask, adjacent);
    m_dirty.emplace_back(road);
}

std::size_t RoadViewGrid::RedrawDirty() {
    std::size_t drawn = 0;
    // Drawing a view changes no other view's tile: the list is taken whole, then emptied.
    const std::vector<engine::ObjectRef<RoadMapObjectView>> dirty = std::exchange(m_dirty, {});
    for (const engine::ObjectRef<RoadMapObjectView>& entry : dirty) {
        RoadMapObjectView* road = entry.Get();
        if (road != nullptr && !road->IsViewUpdated() && m_roadsCache.contains(road) &&
            !IsHighwayView(*road)) {
            road->UpdateRoadView();
            ++drawn;
        }
    }
    return drawn;
}

std::size_t RoadViewGrid::RedrawByFullWalk() {
    std::size_t drawn = 0;
    for (const engine::ObjectRef<MapObjectView>& cell : m_cells) {
        auto* road = dynamic_cast<RoadMapObjectView*>(cell.Get());
        if (road != nullptr && !road->IsViewUpdated() && !IsHighwayView(*road)) {
            road->UpdateRoadView();
            ++drawn;
        }
    }
    m_dirty.clear();
    return drawn;
}

std::size_t RoadViewGrid::Redraw() {
    return redrawByFullWalk ? RedrawByFullWalk() : RedrawDirty();
}

void RoadViewGrid::UpdateRoadTiles(engine::Vector2Int cell) {
    if (!updateRoadTiles) {
        return;
    }
    // A view at most `reach` cells away on each axis has the cell among its directions.
    const int reach = m_reach;
    std::vector<MapObjectView*> touched;
    for (int x = cell.x - reach; x <= cell.x + reach; ++x) {
        for (int y = cell.y - reach; y <= cell.y + reach; ++y) {
            if (!InRange({x, y})) {
                continue;
            }
            if (MapObjectView* view = At({x, y}).Get()) {
                touched.push_back(view);
            }
        }
    }
    if (m_isUnderConstruction) {
        m_changedRoads.insert(touched.begin(), touched.end());
        return;
    }
    for (MapObjectView* view : touched) {
        UpdateRoadTile(*view);
    }
    Redraw();
}

void RoadViewGrid::UpdateRoads() {
    for (const engine::ObjectRef<MapObjectView>& road : m_cells) {
        if (MapObjectView* view = road.Get()) {
            UpdateRoadTile(*view);
        }
    }
    Redraw();
    m_changedRoads.clear();
}

void RoadViewGrid::SetUnderConstruction(bool value) {
    m_isUnderConstruction = value;
    if (value) {
        return;
    }
    const std::unordered_set<MapObjectView*> changed = std::exchange(m_changedRoads, {});
    for (MapObjectView* view : changed) {
        if (auto* road = dynamic_cast<RoadMapObjectView*>(view)) {
            road->Deselect();
        }
        UpdateRoadTile(*view);
    }
    Redraw();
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
    m_changedRoads.clear();
    m_dirty.clear();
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
