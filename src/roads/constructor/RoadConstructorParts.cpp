/*
 * Carries out road edits: it finds a way between two cells, puts a piece on each cell, remembers
 * the drawn chain and what it displaced, shows the markers, and removes selected pieces. FindPath
 * drives a drawing: a distance field filtered by the checkers yields the cells, PlaceRoadTile
 * turns each into a reused or fresh piece, the sketch data records it, and the selection service
 * redraws the cues. All parts work on the context's one model. Displaced pieces wait in the
 * reserve until they are restored or dropped. Removal is a separate path that asks the map to
 * delete the selected pieces.
 */
#include "roads/constructor/RoadConstructorParts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "city/map/CitySectors.h"
#include "city/map/ICitySectorService.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/map/IPlatformsService.h"
#include "contracts/city/mapobjects/IHighwayRoad.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "roads/constructor/RoadConstructor.h"
#include "roads/constructor/RoadConstructorContext.h"
#include "views/map/CityMapView.h"
#include "views/map/RoadViewGrid.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadMapObjectView.h"

namespace fd {
namespace {

engine::Vector2Int CellOf(const IMapObject& object) {
    // The cast cuts off fractions. Positions written through PositionOf are whole numbers, so a
    // cell survives the round trip unchanged.
    const Vector2F position = object.MapPosition();
    return {static_cast<int>(position.X), static_cast<int>(position.Y)};
}

Vector2F PositionOf(engine::Vector2Int cell) {
    return Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y));
}

std::pair<int, int> KeyOf(engine::Vector2Int cell) {
    return {cell.x, cell.y};
}

// FindAWay takes no step to a square this far or farther, and SearchDistanceField stops spreading
// just before this distance.
constexpr int kUnreached = 100;

}  // namespace

// --- Straight lines ---

std::vector<WayPoint> FindDirectPath(engine::Vector2Int from, engine::Vector2Int to) {
    // Both ends are listed first with distance 0, then the cells between with their step number.
    // From (0,0) to (3,0) the result is (0,0), (3,0), (1,0), (2,0), so it is not in walking order.
    std::vector<WayPoint> path;
    path.emplace_back(from, 0);
    if (from == to || roadcells::IsUnset(to)) {
        return path;
    }
    path.emplace_back(to, 0);
    const float dx = static_cast<float>(to.x - from.x);
    const float dy = static_cast<float>(to.y - from.y);
    // The number of samples follows the straight length, rounded: (0,0) to (2,2) is 2.83 long and
    // gives 3 steps.
    const int count = static_cast<int>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
    for (int i = 0; i <= count; ++i) {
        const float t =
            count == 0 ? 1.0f : std::clamp(static_cast<float>(i) / static_cast<float>(count), 0.0f, 1.0f);
        const engine::Vector2Int cell{static_cast<int>(std::nearbyint(static_cast<float>(from.x) + dx * t)),
                                      static_cast<int>(std::nearbyint(static_cast<float>(from.y) + dy * t))};
        // Rounding can put two samples on one cell. On the way from (0,0) to (2,2), steps 1 and 2
        // land at 0.67 and 1.33, both cell (1,1), which is kept once with the lower step number.
        const bool known = std::any_of(path.begin(), path.end(),
                                       [&](const WayPoint& point) { return point.Position == cell; });
        if (!known) {
            path.emplace_back(cell, i);
        }
    }
    return path;
}

// --- Checkers ---

bool RoadConstructorCheckers::IsPossibleToBuild(engine::Vector2Int cell) const {
    // The refusals that hold for every kind of piece come first; only then does it matter what
    // stands on the cell. The caller must have set the selected model and the map in the shared
    // model, or every cell is refused.
    const RoadConstructorModel& model = m_context.Model();
    ICityMap* map = model.LastCityIMap;
    // Differing last and first map ids refuse the cell, which keeps one drawing on one map.
    if (model.SelectedModel == nullptr || map == nullptr || model.LastMapId != model.FirstRoadMapId) {
        return false;
    }
    if (m_context.jGridBlockerService->IsBlocked(Id<IBusinessSector>(model.LastMapId), cell)) {
        return false;
    }
    const ICityGrid& grid = map->CityGrid();
    if (cell.x < 0 || cell.y < 0 || cell.x >= grid.Width() || cell.y >= grid.Height()) {
        return false;
    }
    // An area holds a road off only where it covers the cell and does not list the road's type: a
    // cell in no area takes any road. (A building's footprint is held to the areas that list its
    // type; a road is not.)
    if (m_context.jCitySectorService->ContainsDisableAreas(map->BusinessSector(), cell,
                                                           model.SelectedModel->ObjectTypeID().Value())) {
        return false;
    }
    // Without a tutorial this check is passed over.
    if (m_context.jTutorial != nullptr && !m_context.jTutorial->IsBuildingApprovedByTutorial(cell)) {
        return false;
    }
    if (const auto& locked = map->SubLockedMap();
        locked != nullptr && locked->ContainsLockedSectors(cell, {1, 1})) {
        return false;
    }
    const std::shared_ptr<IMapObject> standing = map->GetMapObject(PositionOf(cell));
    if (standing == nullptr) {
        return true;
    }
    // Must stay ahead of the comparison of kinds: a platform part accepts whatever is being drawn,
    // even kinds the switch below refuses.
    if (m_context.jPlatformsService->IsPartOfPlatform(standing->MapID().Value())) {
        return true;
    }
    const MapObjectintTypes kind = standing->MapObjectType();
    // A road may run over roads and walls, a wall only over walls, and tiles over anything but
    // roads and fields. A yes does not mean the standing object is kept: PlaceRoadTile decides
    // whether to reuse it or move it to the reserve.
    switch (model.DrawingMapObjectType) {
        case MapObjectintTypes::IntercityRoad: return false;
        case MapObjectintTypes::Road:
            return kind == MapObjectintTypes::Road || kind == MapObjectintTypes::Walls;
        case MapObjectintTypes::Walls: return kind == MapObjectintTypes::Walls;
        case MapObjectintTypes::Tiles:
            return kind != MapObjectintTypes::Road && kind != MapObjectintTypes::AgriculturalField;
        default: return false;
    }
}

bool RoadConstructorCheckers::IsEditAllowed(engine::Vector2Int cell) {
    // This call may reverse the chain, so asking whether an edit is allowed can change the order
    // of the sketch. It comes first so that a cell touching the tail is met by the head
    // afterwards.
    DefineHeadOrTailEditDirectionIs(cell);
    const RoadConstructorModel& model = m_context.Model();
    if (model.RoadSketch.empty()) {
        return true;
    }
    return IsNeighbor(cell, CellOf(*model.HeadObject())) || IsNeighbor(cell, CellOf(*model.TailObject()));
}

bool RoadConstructorCheckers::IsNeighbor(engine::Vector2Int a, engine::Vector2Int b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    // The same cell (0) and the four side cells (1) count as neighbours; a diagonal cell, at 1.41,
    // does not.
    return std::sqrt(dx * dx + dy * dy) <= 1.0;
}

// Only the order in the sketch changes, which swaps head and tail. The pieces, the mount list and
// FromPoint stay as they are.
void RoadConstructorCheckers::FlipRoad() {
    auto& sketch = m_context.Model().RoadSketch;
    std::reverse(sketch.begin(), sketch.end());
}

void RoadConstructorCheckers::DefineHeadOrTailEditDirectionIs(engine::Vector2Int cell) {
    const RoadConstructorModel& model = m_context.Model();
    // New pieces are appended at the head, so touching the tail turns the chain round. With (1,0),
    // (2,0), (3,0) drawn and the cell (0,0) given, the chain becomes (3,0), (2,0), (1,0) and can
    // grow from (1,0). If the cell touches both ends, the chain is reversed too.
    if (!model.RoadSketch.empty() && IsNeighbor(cell, CellOf(*model.TailObject()))) {
        FlipRoad();
    }
}

// --- Distance fields ---

void RoadDistanceField::Reset(int width, int height) {
    // Negative sizes become zero. The present flags tell a square that was really set up from one
    // that merely has room in the array.
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    const std::size_t cells = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    m_squares.assign(cells, RoadPathfinderSquare{});
    m_present.assign(cells, 0);
    m_count = 0;
    m_outside.clear();
}

void RoadDistanceField::ResetWithGridSquares(int width, int height) {
    Reset(width, height);
    // Marks every grid cell as present, so Find returns a square for each of them even if the
    // search never reaches it.
    std::fill(m_present.begin(), m_present.end(), 1);
    m_count = m_present.size();
}

// Access through here adds a missing square, as std::map does, and counts it if it lies on the
// grid. Use Find to look without adding. Cells off the grid live in a separate container, so they
// need no room in the array.
RoadPathfinderSquare& RoadDistanceField::operator[](Cell cell) {
    if (!Inside(cell)) {
        return m_outside[cell];
    }
    const std::size_t index = Index(cell);
    if (m_present[index] == 0) {
        m_present[index] = 1;
        ++m_count;
    }
    return m_squares[index];
}

const RoadPathfinderSquare* RoadDistanceField::Find(Cell cell) const {
    if (!Inside(cell)) {
        const auto found = m_outside.find(cell);
        return found != m_outside.end() ? &found->second : nullptr;
    }
    const std::size_t index = Index(cell);
    return m_present[index] != 0 ? &m_squares[index] : nullptr;
}

RoadPathfinderSquare* RoadDistanceField::Find(Cell cell) {
    // The cast is sound because this overload runs on a field that is not const.
    return const_cast<RoadPathfinderSquare*>(std::as_const(*this).Find(cell));
}

// The order is fixed: grid squares by x and then y, followed by those off the grid. Absent squares
// are left out.
std::vector<std::pair<RoadDistanceField::Cell, RoadPathfinderSquare>> RoadDistanceField::Entries() const {
    std::vector<std::pair<Cell, RoadPathfinderSquare>> entries;
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            if (const RoadPathfinderSquare* square = Find({x, y})) {
                entries.emplace_back(Cell{x, y}, *square);
            }
        }
    }
    for (const auto& [cell, square] : m_outside) {
        entries.emplace_back(cell, square);
    }
    return entries;
}

void SweepDistanceField(RoadDistanceField& squares, engine::Vector2Int start, int width, int height,
                        const CellCheck& possible) {
    // Repeats passes over the whole grid until one changes nothing. A distance lowered early in a
    // pass is already used by the cells visited later in it. Distances are whole numbers that only
    // go down, so the passes come to an end.
    squares.Reset(width, height);
    if (roadcells::IsUnset(start)) {
        return;
    }
    squares[KeyOf(start)] = RoadPathfinderSquare{SquareContent::Start, 0, false};
    if (width < 1) {
        return;
    }
    bool changed = true;
    while (changed) {
        changed = false;
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                const engine::Vector2Int cell{x, y};
                if (!possible(cell)) {
                    // An obstacle hands no distance on, and the check on each neighbour below
                    // keeps it from receiving one.
                    squares[KeyOf(cell)].SetState(SquareContent::Obstacle);
                    continue;
                }
                const int d = squares[KeyOf(cell)].DistanceSteps;
                for (const engine::Vector2Int step : RoadConstructorPathFinder::kDirections) {
                    const engine::Vector2Int next{x + step.x, y + step.y};
                    if (!possible(next)) {
                        continue;
                    }
                    RoadPathfinderSquare& square = squares[KeyOf(next)];
                    if (d + 1 < square.DistanceSteps) {
                        square.DistanceSteps = d + 1;
                        changed = true;
                    }
                }
            }
        }
    }
}

void SearchDistanceField(RoadDistanceField& squares, engine::Vector2Int start, int width, int height,
                         const CellCheck& possible) {
    // A breadth-first search: cells leave the queue in order of distance, so the first distance a
    // cell gets is its shortest. It replaces the repeated passes of SweepDistanceField with one
    // visit per reachable cell.
    squares.Reset(width, height);
    // An unset start leaves the field empty, so FindAWay finds no square for its ends and gives
    // up.
    if (roadcells::IsUnset(start)) {
        return;
    }
    // Every grid cell gets its square (the sweep gives each one, obstacles marked).
    squares.ResetWithGridSquares(width, height);
    squares[KeyOf(start)] = RoadPathfinderSquare{SquareContent::Start, 0, false};
    if (width < 1) {
        return;
    }
    // One check per cell, cached: 1 may take the style, 2 may not. Every grid cell is checked first,
    // so the search reads grid squares and checks by index.
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<char> checked(cells, 0);
    const auto inside = [&](engine::Vector2Int cell) {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height;
    };
    // Cells are stored column by column: with a height of 10, cell (2,3) has index 23.
    const auto indexOf = [height](engine::Vector2Int cell) {
        return static_cast<std::size_t>(cell.x) * static_cast<std::size_t>(height) +
               static_cast<std::size_t>(cell.y);
    };
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const bool possibleHere = possible({x, y});
            checked[indexOf({x, y})] = possibleHere ? 1 : 2;
            if (!possibleHere) {
                squares.GridSquare(x, y).SetState(SquareContent::Obstacle);
            }
        }
    }
    // The start reaches its neighbours only when it may take the style itself (as in the sweep).
    std::vector<engine::Vector2Int> queue;
    // A cell joins the queue only when its distance drops, which happens once, so this room is
    // enough for the whole search.
    queue.reserve(cells);
    if (inside(start) && checked[indexOf(start)] == 1) {
        queue.push_back(start);
    }
    // Counts by index because the loop appends to the queue while reading it, which could
    // invalidate an iterator.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const engine::Vector2Int cell = queue[head];
        const int d = squares.GridSquare(cell.x, cell.y).DistanceSteps;
        // Going on from 99 steps would hand out a distance of 100, which already counts as
        // unreached.
        if (d + 1 >= kUnreached) {
            continue;
        }
        for (const engine::Vector2Int step : RoadConstructorPathFinder::kDirections) {
            const engine::Vector2Int next{cell.x + step.x, cell.y + step.y};
            if (!inside(next)) {
                // Off the grid: asked each time, as the sweep never reaches there.
                if (possible(next)) {
                    // Such a square gets a distance but is not queued, so the search does not
                    // spread from it. It can occur because FindAWayFrom takes its bounds from the
                    // map view, while IsPossibleToBuild tests the size of the map's own grid.
                    RoadPathfinderSquare& square = squares[KeyOf(next)];
                    square.DistanceSteps = std::min(square.DistanceSteps, d + 1);
                }
                continue;
            }
            if (checked[indexOf(next)] != 1) {
                continue;
            }
            RoadPathfinderSquare& square = squares.GridSquare(next.x, next.y);
            // Being strict, this lets a cell in once only; a second way of equal length does not
            // queue it again.
            if (d + 1 < square.DistanceSteps) {
                square.DistanceSteps = d + 1;
                queue.push_back(next);
            }
        }
    }
}

// --- Path finder ---

int RoadConstructorPathFinder::CalculateTempMapId() const {
    return m_context.jRoadConstructor->GetTempMapId().Value();
}

// Extends the drawing from FromPoint to ToPoint, both included. With the head at (2,3) and a
// target of (4,3), the path is (2,3), (3,3), (4,3). The piece at (2,3) is found again and not
// appended twice, so the chain grows by two.
void RoadConstructorPathFinder::FindPath() {
    RoadConstructorModel& model = m_context.Model();
    // Both ends are copied because AddToRoadSketch moves FromPoint on with every piece placed
    // below.
    const engine::Vector2Int start = model.FromPoint;
    const engine::Vector2Int end = model.ToPoint;
    m_roadObjectId = model.SelectedRoadStyleId;
    if (roadcells::IsUnset(start)) {
        return;
    }
    std::vector<WayPoint> path;
    if (start == end || roadcells::IsUnset(end)) {
        // Without a separate target only the start cell is placed, which is how a drawing gets its
        // first piece.
        path.emplace_back(start);
    } else if (RoadConstructorCheckers::IsNeighbor(start, end)) {
        // One step needs no distance field. This branch does not ask the checkers about the two
        // cells; only the search does.
        path = {WayPoint(start), WayPoint(end)};
    } else {
        std::optional<std::vector<WayPoint>> found = FindAWay(start, end);
        // With no way through, the map and the sketch stay untouched, since no piece has been
        // placed yet.
        if (!found) {
            return;
        }
        path = std::move(*found);
    }
    if (path.empty()) {
        return;
    }
    for (const WayPoint& point : path) {
        PlaceRoadTile(point.Position);
    }
    // Has to wait until the whole path is placed, because the cue of each cell depends on the
    // cells before and after it.
    m_context.Selection().Select();
    if (CityMapView* view = m_context.Model().LastCityMapView) {
        (model.AreWeDrawingTiles ? view->TileGrid() : view->RoadGrid())->UpdateRoads();
    }
}

void RoadConstructorPathFinder::FindAWayFrom(engine::Vector2Int start) {
    const CityMapView* view = m_context.Model().LastCityMapView;
    // Without a view the size is zero and the field holds nothing but the start, so no other cell
    // can be reached.
    const int width = view != nullptr ? view->MapWidth : 0;
    const int height = view != nullptr ? view->MapHeight : 0;
    // The search gives the field the whole-grid sweeps give, asking each cell once.
    SearchDistanceField(m_squares, start, width, height, [this](engine::Vector2Int cell) {
        return m_context.Checkers().IsPossibleToBuild(cell);
    });
}

// FindAWay keeps its field as long as the start stays the same. When the cells that may be built
// on change, the field must be dropped here, or the next path is read from old distances.
void RoadConstructorPathFinder::ForgetField() {
    m_squares.Reset(0, 0);
    m_lastStartPosition = roadcells::kUnset;
}

std::optional<std::vector<WayPoint>> RoadConstructorPathFinder::FindAWay(engine::Vector2Int start,
                                                                         engine::Vector2Int end) {
    if (roadcells::IsUnset(end)) {
        return std::nullopt;
    }
    // The field depends on the start alone, so several targets from one start share it. It is
    // rebuilt for a new start, or when either end has no square in it.
    if (m_lastStartPosition != start || !m_squares.contains(KeyOf(start)) ||
        !m_squares.contains(KeyOf(end))) {
        FindAWayFrom(start);
        m_lastStartPosition = start;
    }
    // After a fresh search an end can still lack a square, for instance when it lies off the grid
    // and cannot be built on.
    if (!m_squares.contains(KeyOf(start)) || !m_squares.contains(KeyOf(end))) {
        return std::nullopt;
    }
    // The start and the end must differ: marking the start as the finish would leave the walk
    // below without a start to stop at. FindPath deals with equal cells before calling.
    m_squares[KeyOf(end)].SetState(SquareContent::Finish);
    // The end gets a distance above any real one, which stay below 100, so that the sort at the
    // bottom puts it last.
    std::vector<WayPoint> path{WayPoint(end, 10000)};
    engine::Vector2Int current = end;
    // Each step goes strictly nearer the start, so the walk ends within 100 steps.
    while (m_squares[KeyOf(current)].ContentCode != SquareContent::Start) {
        int best = kUnreached;
        engine::Vector2Int chosen = current;
        for (const engine::Vector2Int step : kDirections) {
            const RoadPathfinderSquare* found = m_squares.Find({current.x + step.x, current.y + step.y});
            // Of equally near neighbours the first in kDirections wins, so the same field gives
            // the same way each time.
            if (found != nullptr && found->DistanceSteps < best) {
                best = found->DistanceSteps;
                chosen = {current.x + step.x, current.y + step.y};
            }
        }
        // No neighbour is nearer to the start than the current cell, so there is no way back to
        // it.
        if (best >= kUnreached || best >= m_squares[KeyOf(current)].DistanceSteps) {
            return std::nullopt;
        }
        m_squares[KeyOf(chosen)].IsPath = true;
        path.emplace_back(chosen, best);
        current = chosen;
    }
    // The walk ran from the end to the start, and sorting turns it round: (2,0) with 10000, (1,0)
    // with 1 and (0,0) with 0 become (0,0), (1,0), (2,0).
    std::stable_sort(path.begin(), path.end(),
                     [](const WayPoint& a, const WayPoint& b) { return a.Distance < b.Distance; });
    return path;
}

void RoadConstructorPathFinder::PlaceRoadTile(engine::Vector2Int cell) {
    // Relies on m_roadObjectId, which FindPath sets before placing. The cell ends up with a reused
    // piece, or with a fresh one after the old ones have moved to the reserve.
    RoadConstructorModel& model = m_context.Model();
    CityMapView* view = model.LastCityMapView;
    std::vector<std::shared_ptr<IMapObject>> candidates;
    if (view != nullptr) {
        if (auto object = view->RoadGrid()->GetModel(cell)) {
            candidates.push_back(std::move(object));
        }
        // A wall does not look at the ground tile on its cell, so the tile is neither reused nor
        // taken away.
        if (!model.AreWeDrawingWalls) {
            if (auto object = view->TileGrid()->GetModel(cell)) {
                candidates.push_back(std::move(object));
            }
        }
    }
    for (const auto& object : candidates) {
        // A piece of the same style, or one not yet constructed, is taken into the chain as it
        // stands. This is also how the start cell of a longer path comes through without getting a
        // second piece.
        if (object->ArtId() == m_roadObjectId.ArtId || m_context.IsNewPiece(*object)) {
            m_context.SketchData().AddToRoadSketch(object);
            return;
        }
        m_context.SketchData().AddToReserve(object);
    }
    std::shared_ptr<IMapObject> fresh =
        m_context.jMapObjectsGenerator->GetMapObjectModel(Id_IMapObjectType(m_roadObjectId.Id), 0);
    if (fresh == nullptr) {
        return;
    }
    // The id, the new mark and the sector must be set before the dispatch. Its callback runs
    // AddToRoadSketch, which lists a piece for mounting only if IsNewPiece says yes.
    fresh->MapID(Id_IMapObject(CalculateTempMapId()));
    model.NewPieces.insert(fresh.get());
    fresh->SectorId(Id<IBusinessSector>(model.LastMapId));
    // A weak pointer, so that the callback does not keep a piece alive that has been dropped
    // before it runs.
    const std::weak_ptr<IMapObject> weak = fresh;
    RoadConstructorContext* context = &m_context;
    m_context.jMapObjectAddedSignal->Dispatch(cell, fresh, [context, weak, cell] {
        if (const auto placed = weak.lock()) {
            // The position goes first, because AddToRoadSketch reads the cell from the object.
            placed->MapPosition(PositionOf(cell));
            context->SketchData().AddToRoadSketch(placed);
        }
    });
}

// --- Sketch ---

void RoadSketchData::AddToRoadSketch(const std::shared_ptr<IMapObject>& object) {
    RoadConstructorModel& model = m_context.Model();
    if (object == nullptr || m_context.jGameManager == nullptr) {
        return;
    }
    // Only a repeat of the head is ignored. A chain that crosses itself may hold the same cell
    // twice, which RemoveLastRoad takes into account.
    if (!model.RoadSketch.empty() && CellOf(*model.HeadObject()) == CellOf(*object)) {
        return;
    }
    model.RoadSketch.push_back(object);
    auto& toMount = m_context.jRoadConstructor->MutableToMount();
    // Constructed roads that the chain runs over are not mounted again. The list has one entry per
    // cell, so a crossing does not replace the first.
    if (m_context.IsNewPiece(*object) && !toMount.contains(KeyOf(CellOf(*object)))) {
        toMount[KeyOf(CellOf(*object))] = object;
    }
    // The next FindPath starts from the new head.
    model.FromPoint = CellOf(*object);
    m_context.Selection().SetRoadMarker(object, false, false, RoadTileSelectionState::New);
}

// Takes the object off the map but keeps it alive in the reserve. It is later found by its
// position, so that position has to outlast the removal.
void RoadSketchData::AddToReserve(const std::shared_ptr<IMapObject>& object) {
    object->RemoveMapObject();
    m_context.Model().RoadReserve.push_back(object);
}

// Takes one step back in the drawing. If the chain is (0,0), (1,0), (1,1), (0,1), (0,0), the last
// entry repeats the first: only the entry goes, while the piece and its place in the mount list
// stay. FromPoint is not moved here.
void RoadSketchData::RemoveLastRoad() {
    RoadConstructorModel& model = m_context.Model();
    if (model.RoadSketch.empty()) {
        return;
    }
    const std::shared_ptr<IMapObject> head = model.RoadSketch.back();
    const engine::Vector2Int cell = CellOf(*head);
    // The last entry is left out of the count, since it is the head itself.
    const auto elsewhere = std::count_if(model.RoadSketch.begin(), model.RoadSketch.end() - 1,
                                         [&](const auto& entry) { return CellOf(*entry) == cell; });
    if (elsewhere == 0 && m_context.IsNewPiece(*head)) {
        m_context.jRoadConstructor->MutableToMount().erase(KeyOf(cell));
    }
    model.RoadSketch.pop_back();
    if (elsewhere > 0) {
        return;
    }
    // The piece that stood here before comes back. The head leaves the map first, so that the cell
    // is free when the reserved one is added.
    if (FindInReserve(cell) != nullptr) {
        m_context.Selection().SetRoadMarker(head, false, false, RoadTileSelectionState::Normal);
        head->RemoveMapObject();
        GetFromReserve(cell);
    } else if (!m_context.IsNewPiece(*head)) {
        // A constructed road that the chain merely ran over stays on the map and only loses its
        // marker.
        m_context.Selection().SetRoadMarker(head, false, false, RoadTileSelectionState::Normal);
    } else {
        head->RemoveMapObject();
    }
}

std::shared_ptr<IMapObject> RoadSketchData::FindInReserve(engine::Vector2Int cell) const {
    for (const auto& reserved : m_context.Model().RoadReserve) {
        if (CellOf(*reserved) == cell) {
            return reserved;
        }
    }
    return nullptr;
}

void RoadSketchData::GetFromReserve(engine::Vector2Int cell) {
    auto& reserve = m_context.Model().RoadReserve;
    const auto found = std::find_if(reserve.begin(), reserve.end(),
                                    [&](const auto& entry) { return CellOf(*entry) == cell; });
    if (found == reserve.end()) {
        return;
    }
    // This copy keeps the object alive once its reserve entry is erased; otherwise the weak
    // pointer below could already be empty.
    const std::shared_ptr<IMapObject> object = *found;
    reserve.erase(found);
    const std::weak_ptr<IMapObject> weak = object;
    m_context.jMapObjectAddedSignal->Dispatch(cell, object, [weak, cell] {
        if (const auto restored = weak.lock()) {
            restored->MapPosition(PositionOf(cell));
        }
    });
}

void RoadSketchData::ClearSketchData() {
    m_context.Model().RoadSketch.clear();
    // NewPieces holds bare addresses. It is emptied together with the sketch, so that an address
    // reused by a later object is not taken for a piece of this edit.
    m_context.Model().NewPieces.clear();
    m_context.jRoadConstructor->MutableToMount().clear();
    m_context.Selection().RemoveFlags();
}

void RoadSketchData::ClearAndRemoveNewRoadObjects() {
    // Works on a copy, so the loop stays valid and the pieces stay alive even if a removal changes
    // the sketch.
    const auto sketch = m_context.Model().RoadSketch;
    for (const auto& object : sketch) {
        // Has to be asked before ClearSketchData empties NewPieces. Constructed roads in the chain
        // stay on the map.
        if (m_context.IsNewPiece(*object)) {
            object->RemoveMapObject();
        }
    }
    ClearSketchData();
}

void RoadSketchData::ClearAndShowEffects() {
    for (const auto& object : m_context.Model().RoadSketch) {
        // Walls or tiles that are no IRoad get no dust and no marker change here.
        if (dynamic_cast<const IRoad*>(object.get()) == nullptr) {
            continue;
        }
        if (auto* view = dynamic_cast<RoadMapObjectView*>(m_context.jGameManager->GetMapObjectView(object))) {
            view->ShowRoadDust();
        }
        m_context.Selection().SetRoadMarker(object, false, true, RoadTileSelectionState::Normal);
    }
    // Comes last, since the loop above still needs the sketch to find the views.
    ClearSketchData();
}

// Puts every displaced piece back on its own cell. The reserve keeps its entries; ClearReserve
// empties it.
void RoadSketchData::RestoreAllReserve() {
    for (const auto& object : m_context.Model().RoadReserve) {
        const engine::Vector2Int cell = CellOf(*object);
        const std::weak_ptr<IMapObject> weak = object;
        m_context.jMapObjectAddedSignal->Dispatch(cell, object, [weak] {
            if (const auto restored = weak.lock()) {
                restored->MapPosition(restored->MapPosition());
            }
        });
    }
}

// Lets go of the displaced pieces without putting any back, so call RestoreAllReserve first if
// they are to return.
void RoadSketchData::ClearReserve() {
    m_context.Model().RoadReserve.clear();
}

// --- Markers and selection ---

void RoadSelectionService::SetRoadMarker(RoadMapObjectView* view, bool visible, bool isHead,
                                         RoadTileSelectionState state) const {
    if (view != nullptr) {
        view->ShowRoadEnd(m_context.jWorldCanvas, visible, isHead, state);
    }
}

void RoadSelectionService::SetRoadMarker(const std::shared_ptr<IMapObject>& object, bool visible, bool isHead,
                                         RoadTileSelectionState state) const {
    if (object == nullptr) {
        return;
    }
    // A view that is missing or is not a road view becomes null in the cast, and the other
    // overload ignores it.
    SetRoadMarker(dynamic_cast<RoadMapObjectView*>(m_context.jGameManager->GetMapObjectView(object)), visible,
                  isHead, state);
}

void RoadSelectionService::RemoveFlags() const {
    const RoadConstructorModel& model = m_context.Model();
    SetRoadMarker(model.HeadObject(), false, true, RoadTileSelectionState::Normal);
    SetRoadMarker(model.TailObject(), false, false, RoadTileSelectionState::Normal);
}

void RoadSelectionService::Deselect() const {
    for (const auto& object : m_context.Model().RoadSketch) {
        SetRoadMarker(object, false, false, RoadTileSelectionState::Normal);
    }
}

RoadMapObjectView* RoadSelectionService::ViewAt(engine::Vector2Int cell) const {
    const RoadConstructorModel& model = m_context.Model();
    CityMapView* view = model.LastCityMapView;
    if (view == nullptr) {
        return nullptr;
    }
    // A road waiting for its view gets it: the cue shows on it.
    MapObjectView* found = view->RoadViewAt(cell, model.AreWeDrawingTiles);
    // The chain can hold pieces from both grids, because PlaceRoadTile reuses roads as well as
    // tiles. The other grid is therefore tried when the one being drawn has nothing here.
    if (found == nullptr) {
        found = view->RoadViewAt(cell, !model.AreWeDrawingTiles);
    }
    return dynamic_cast<RoadMapObjectView*>(found);
}

void RoadSelectionService::Select() {
    const RoadConstructorModel& model = m_context.Model();
    const auto& sketch = model.RoadSketch;
    const std::size_t n = sketch.size();
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector2Int cell = CellOf(*sketch[i]);
        RoadMapObjectView* view = ViewAt(cell);
        float angle = 90.0f;
        float turn = 0.5f;
        bool skip = false;
        // Picks a value by the side on which the other cell lies. It must be exactly one step away
        // along x or y; anything else sets skip, and the cell gets no cue.
        const auto direction = [&](engine::Vector2Int other, float above, float below, float right,
                                   float left) {
            if (other.x == cell.x && other.y > cell.y && other.y - cell.y == 1) {
                return above;
            }
            if (other.x == cell.x && cell.y - other.y == 1) {
                return below;
            }
            if (other.y == cell.y && other.x - cell.x == 1) {
                return right;
            }
            if (other.y == cell.y && cell.x - other.x == 1) {
                return left;
            }
            skip = true;
            return 0.0f;
        };
        if (!model.AreWeDrawingTiles) {
            if (i > 0) {
                // The angle comes from the cell before this one and so gives the direction of
                // drawing. In a run from (0,0) to (1,0) the previous cell lies to the left, which
                // gives 180.
                angle = direction(CellOf(*sketch[i - 1]), -90.0f, 90.0f, 0.0f, 180.0f);
                if (!skip && i + 1 < n) {
                    const engine::Vector2Int next = CellOf(*sketch[i + 1]);
                    const bool right = next.x > cell.x;
                    const bool left = next.x < cell.x;
                    const bool up = next.y > cell.y;
                    const bool down = next.y < cell.y;
                    // Turn says where the chain goes next, seen along the drawing with y pointing
                    // up: 0 is a left turn, 1 a right turn, 0.5 straight on. Coming from (0,0)
                    // through (1,0), the angle is 180; a next cell (1,1) gives 0, (1,-1) gives 1
                    // and (2,0) gives 0.5.
                    if (angle == -90.0f) {
                        turn = right ? 0.0f : (left ? 1.0f : 0.5f);
                    } else if (angle == 90.0f) {
                        turn = right ? 1.0f : (left ? 0.0f : 0.5f);
                    } else if (angle == 0.0f) {
                        turn = up ? 1.0f : (down ? 0.0f : 0.5f);
                    } else {
                        turn = up ? 0.0f : (down ? 1.0f : 0.5f);
                    }
                }
            } else if (n > 1) {
                // The first cell has none before it and looks at the next one, with the values
                // swapped. In the run from (0,0) to (1,0) the next cell lies to the right, which
                // also gives 180, so both cues point the same way.
                angle = direction(CellOf(*sketch[1]), 90.0f, -90.0f, 180.0f, 0.0f);
            }
        }
        if (skip) {
            engine::Log::Error(std::string("Can not find a Draw Direction for a tile ") +
                               (view != nullptr ? view->GetGameObject().Name() : std::string()));
            // Only this cell is passed over; the rest of the chain still gets its cues.
            continue;
        }
        if (view != nullptr) {
            const float turnTile = view->CurrentTileType() == RoadTileType::Turn ? 1.0f : 0.0f;
            // The colour carries data for the cue: its first part is the turn, its second tells
            // whether the tile is a turn piece.
            view->ShowDrawCue(engine::Color{turn, turnTile, 1.0f, 0.5f},
                              engine::Quaternion::Euler(0.0f, angle, 0.0f) *
                                  engine::Quaternion::Euler(38.0f, 206.75f, 309.0f));
        }
        SetRoadMarker(view, false, false, RoadTileSelectionState::New);
    }
    if (!model.AreWeDrawingTiles && n > 0) {
        // The end markers come after the loop, which has just switched off the marker of each cell
        // it handled. In a chain of one cell both calls go to the same view, the tail's last.
        // Tiles get no end markers.
        SetRoadMarker(ViewAt(CellOf(*sketch.back())), true, true, RoadTileSelectionState::Head);
        SetRoadMarker(ViewAt(CellOf(*sketch.front())), true, false, RoadTileSelectionState::New);
    }
}

// Resets the selection held by the constructor. The list of roads to remove belongs to the model,
// and the remover clears it separately.
void RoadSelectionService::DropRemovalSelection() {
    RoadConstructor& constructor = *m_context.jRoadConstructor;
    constructor.SelectedModel(nullptr);
    constructor.SelectedObjectView(nullptr);
    constructor.IsCurrentlySelectObject(false);
}

void RoadSelectionService::SelectRoadsForDestruction(MapObjectView* view) {
    m_context.jRoadConstructor->OnSelectMapObject(view, true);
}

void RoadSelectionService::DeselectRoadsForDestruction(MapObjectView* view) {
    m_context.jRoadConstructor->OnSelectMapObject(view, false);
}

// --- Removal ---

void RoadRemover::DeleteRoadsInstantly() {
    // Stops a second removal from starting inside the first, for example through a listener. It
    // does not cover the wait for the server, which IsWaitingServer marks.
    if (m_isRemovingRoads) {
        FD_LOG(LoggingChannel::Debug, "Can not remove road while another is removing!. Please check.");
        return;
    }
    RoadConstructorModel& model = m_context.Model();
    RoadConstructor& constructor = *m_context.jRoadConstructor;
    // A copy, because the model's list is cleared, and may change, while the removal still works
    // with these views.
    const std::vector<RoadMapObjectView*> selected = model.RoadsSelectedToRemove;
    if (selected.empty()) {
        return;
    }
    // The first piece stands for the whole selection: its sector, its kind and its type decide how
    // all the pieces are removed.
    const std::shared_ptr<IMapObject> first = selected.front()->MapObjectModel();
    if (first == nullptr) {
        return;
    }
    // From here on, every way out of the method has to reset this flag, or no later removal will
    // start.
    m_isRemovingRoads = true;
    const auto sector = static_cast<BusinessSectorsTypes>(first->SectorId().Value());
    model.LastMapId = first->SectorId().Value();
    model.LastCityIMap = m_context.jGameManager->GetMap(sector);
    model.LastCityMapView = m_context.jGameManager->GetMapView(sector);
    ICityMap* map = model.LastCityIMap;
    const int count = static_cast<int>(selected.size());

    std::vector<std::shared_ptr<IMapObject>> objects;
    std::vector<std::pair<MapObjectId, std::vector<Vector2F>>> groups;
    std::vector<Vector2F> positions;
    for (RoadMapObjectView* view : selected) {
        auto object = view->MapObjectModel();
        if (object == nullptr) {
            continue;
        }
        // Pieces are grouped by id for analytics, while the request below gets one flat list of
        // positions. Two pieces with one id and a third with another give two analytics calls but
        // a single request.
        const MapObjectId key = object->Id();
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const auto& entry) { return entry.first == key; });
        if (group == groups.end()) {
            groups.emplace_back(key, std::vector<Vector2F>{});
            group = std::prev(groups.end());
        }
        group->second.push_back(object->MapPosition());
        positions.push_back(object->MapPosition());
        // Moved last, after the object's id and position have been read.
        objects.push_back(std::move(object));
    }
    RoadConstructorContext* context = &m_context;
    CityMapView* mapView = model.LastCityMapView;
    // The answer names the first removed piece, which is off the map by then: the completion keeps it.
    const auto completion = [context, mapView, first, count] {
        if (mapView != nullptr && mapView->RoadGrid() != nullptr) {
            mapView->RoadGrid()->UpdateRoads();
        }
        context->jRoadConstructor->IsWaitingServer(false);
        context->jSignalRemoveAdornmentsCount->Dispatch(first, count);
    };
    // The request goes through the map of the removed pieces' sector.
    const bool highway = dynamic_cast<const IHighwayRoad*>(first.get()) != nullptr;
    // A highway road is kept out of the road request, even when its map object type is Road.
    const bool road = first->MapObjectType() == MapObjectintTypes::Road && !highway;
    const bool adornment = dynamic_cast<const IAdornment*>(first.get()) != nullptr;
    if (map == nullptr || (!road && !adornment)) {
        FD_LOG_WARNING(LoggingChannel::Map, "[Road Constructor] " + first->GetMapIDString() +
                                                " cannot be removed through the server: nothing is removed");
        // The pieces stay where they are, out of the delete look, and nothing is reported removed.
        RoadViewGrid::DeselectRoads(selected);
        model.RoadsSelectedToRemove.clear();
        m_context.Selection().DropRemovalSelection();
        m_isRemovingRoads = false;
        return;
    }
    for (const auto& [key, groupPositions] : groups) {
        m_context.jQueltAnalytics->BuildingsRemoval(key.Id, key.Level, groupPositions);
    }
    // Set before the request, because the completion clears it. If the answer came during the
    // call, setting it afterwards would leave the constructor waiting for good.
    constructor.IsWaitingServer(true);
    if (road) {
        map->DeleteRoad(positions, model.LastMapId, completion);
    } else {
        map->DeleteAdornment(model.LastMapId, first->ObjectTypeID().Value(), positions, completion);
    }

    // The pieces leave the map at once, without waiting for the answer. A single piece needs no
    // bracket around the grid.
    if (objects.size() == 1) {
        map->RemoveMapObjectById(objects.front()->MapID());
    } else {
        RoadViewGrid* grid = nullptr;
        if (mapView != nullptr) {
            grid = first->MapObjectType() == MapObjectintTypes::Tiles ? mapView->TileGrid()
                                                                      : mapView->RoadGrid();
        }
        if (grid != nullptr) {
            // Brackets the whole batch. Each true needs its matching false below, so a new early
            // exit between them must not leave the grid in this state.
            grid->SetUnderConstruction(true);
        }
        for (const auto& object : objects) {
            map->RemoveMapObjectById(object->MapID());
        }
        if (grid != nullptr) {
            grid->SetUnderConstruction(false);
        }
    }
    // The list holds plain view pointers, so the views of removed pieces must not stay in it.
    model.RoadsSelectedToRemove.clear();
    m_context.Selection().DropRemovalSelection();
    m_isRemovingRoads = false;
}

}  // namespace fd
