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
      m_cells(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height)),
      m_roadOf(m_cells.size(), nullptr) {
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

std::size_t RoadViewGrid::Index(engine::Vector2Int cell) const {
    return static_cast<std::size_t>(cell.x) * static_cast<std::size_t>(m_height) +
           static_cast<std::size_t>(cell.y);
}

engine::ObjectRef<MapObjectView>& RoadViewGrid::At(engine::Vector2Int cell) {
    return m_cells[Index(cell)];
}

const engine::ObjectRef<MapObjectView>& RoadViewGrid::At(engine::Vector2Int cell) const {
    return m_cells[Index(cell)];
}

void RoadViewGrid::AddRoad(MapObjectView& view) {
    const engine::Vector2Int cell = view.GridPosition();
    if (!InRange(cell)) {
        return;
    }
    m_roadsCache.insert(&view);
    At(cell) = engine::ObjectRef<MapObjectView>(&view);
    m_roadOf[Index(cell)] = dynamic_cast<RoadMapObjectView*>(&view);
    UpdateRoadTiles(cell);
}

void RoadViewGrid::RemoveRoad(MapObjectView& view) {
    m_roadsCache.erase(&view);
    m_changedRoads.erase(&view);
    const engine::Vector2Int cell = view.GridPosition();
    if (InRange(cell) && At(cell).Get() == &view) {
        At(cell).Reset();
        m_roadOf[Index(cell)] = nullptr;
        UpdateRoadTiles(cell);
    }
    OnRoadViewRemovedSignal.Dispatch(&view);
}

std::uint32_t RoadViewGrid::ComputeMask(const RoadMapObjectView& view,
                                        std::array<RoadMapObjectView*, 4>& adjacent) const {
    // Without a pass the mask reads the grid and changes nothing of it.
    return const_cast<RoadViewGrid*>(this)->MaskOf(view, adjacent, nullptr);
}

const RoadViewGrid::PassDirections& RoadViewGrid::DirectionsOf(const TileRulesSettings& rules) {
    for (const PassDirections& known : m_passDirections) {
        if (known.rules == &rules) {
            return known;
        }
    }
    PassDirections& made = m_passDirections.emplace_back();
    made.rules = &rules;
    for (const engine::Vector2Int d : rules.AdjacentDirections) {
        made.steps.push_back(static_cast<std::ptrdiff_t>(d.x) * m_height + d.y);
        made.unit.push_back(std::abs(d.x) + std::abs(d.y) == 1 ? 1 : 0);
    }
    return made;
}

std::uint32_t RoadViewGrid::MaskOf(const RoadMapObjectView& view, std::array<RoadMapObjectView*, 4>& adjacent,
                                   const std::vector<PassCell>* pass) {
    const TileRulesSettings& rules = view.TileRules();
    const engine::Vector2Int cell = view.GridPosition();
    const auto model = view.MapObjectModel();
    const bool cityEntry = model != nullptr && model->Level() == kCityEntryLevel;
    const int typeId = model != nullptr ? model->ObjectTypeID().Value() : 0;
    adjacent.fill(nullptr);
    std::size_t slot = 0;
    // Whether a neighbour of another type is refused: always under egoistic rules, else when the
    // neighbour's own rules are egoistic.
    const auto sameType = [typeId](const MapObjectView& other) {
        const auto otherModel = other.MapObjectModel();
        return otherModel != nullptr && otherModel->ObjectTypeID().Value() == typeId;
    };
    if (pass == nullptr) {
        return NeighbourMask(
            rules.AdjacentDirections, cell, [&](engine::Vector2Int at, engine::Vector2Int d) {
                const bool unit = std::abs(d.x) + std::abs(d.y) == 1;
                if (!InRange(at)) {
                    return cityEntry && unit;
                }
                const std::size_t index = Index(at);
                MapObjectView* other = m_cells[index].Get();
                if (other == nullptr) {
                    return false;
                }
                RoadMapObjectView* road = m_roadOf[index];
                const bool egoistic =
                    rules.EgoisticRules || (road != nullptr && road->TileRules().EgoisticRules);
                if (egoistic && !sameType(*other)) {
                    return false;
                }
                if (unit && slot < adjacent.size()) {
                    adjacent[slot++] = road;
                }
                return true;
            });
    }
    // A full pass reads the cells it took at its start; a view whose directions all lie inside the
    // grid needs no range test per direction. The bits go in the order NeighbourMask gives them.
    const std::vector<PassCell>& cells = *pass;
    const bool inside = cell.x - m_reach >= 0 && cell.y - m_reach >= 0 && cell.x + m_reach < m_width &&
                        cell.y + m_reach < m_height;
    std::uint32_t mask = 0;
    if (inside) {
        const PassDirections& directions = DirectionsOf(rules);
        const PassCell* here = cells.data() + Index(cell);
        for (std::size_t k = 0; k < directions.steps.size(); ++k) {
            const PassCell& other = here[directions.steps[k]];
            bool occupied = false;
            if (other.view != nullptr) {
                occupied = !(rules.EgoisticRules || other.egoistic) || sameType(*other.view);
                if (occupied && directions.unit[k] != 0 && slot < adjacent.size()) {
                    adjacent[slot++] = other.road;
                }
            }
            mask = (mask << 1U) | (occupied ? 1U : 0U);
        }
        return mask;
    }
    for (const engine::Vector2Int d : rules.AdjacentDirections) {
        const engine::Vector2Int at{cell.x + d.x, cell.y + d.y};
        const bool unit = std::abs(d.x) + std::abs(d.y) == 1;
        bool occupied = false;
        if (!inside && !InRange(at)) {
            occupied = cityEntry && unit;
        } else if (const PassCell& other = cells[Index(at)]; other.view != nullptr) {
            occupied = !(rules.EgoisticRules || other.egoistic) || sameType(*other.view);
            if (occupied && unit && slot < adjacent.size()) {
                adjacent[slot++] = other.road;
            }
        }
        mask = (mask << 1U) | (occupied ? 1U : 0U);
    }
    return mask;
}

void RoadViewGrid::UpdateRoadTile(MapObjectView& view, const std::vector<PassCell>* pass,
                                  RoadMapObjectView* known) {
    ++m_tileUpdates;
    auto* road = pass != nullptr ? known : dynamic_cast<RoadMapObjectView*>(&view);
    if (road == nullptr || IsHighwayView(view)) {
        return;
    }
    if (const TileRulesSettings* rules = &road->TileRules(); rules != m_lastRulesSeen) {
        m_lastRulesSeen = rules;
        TakeReachOf(*rules);
    }
    std::array<RoadMapObjectView*, 4> adjacent{};
    const std::uint32_t mask = MaskOf(*road, adjacent, pass);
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
    m_passDirections.clear();
    m_pass.assign(m_cells.size(), PassCell{});
    for (std::size_t index = 0; index < m_cells.size(); ++index) {
        if (MapObjectView* view = m_cells[index].Get()) {
            PassCell& cell = m_pass[index];
            cell.view = view;
            cell.road = m_roadOf[index];
            cell.egoistic = cell.road != nullptr && cell.road->TileRules().EgoisticRules;
        }
    }
    for (const PassCell& cell : m_pass) {
        if (cell.view != nullptr) {
            UpdateRoadTile(*cell.view, &m_pass, cell.road);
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
    std::fill(m_roadOf.begin(), m_roadOf.end(), nullptr);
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
