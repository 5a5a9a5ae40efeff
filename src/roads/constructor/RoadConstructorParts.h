#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

class IMapObject;
class MapObjectView;
class RoadConstructorContext;
class RoadMapObjectView;
enum class RoadTileSelectionState : int;

// A cell of a road way and the step count at which it was found.
struct WayPoint {
    WayPoint(engine::Vector2Int position, int distance) : Position(position), Distance(distance) {}
    explicit WayPoint(engine::Vector2Int position) : Position(position) {}

    engine::Vector2Int Position;
    int Distance = 0;
};

// The cells of the straight line from `from` to `to`: from, to, then the cells between in order
// (diagonal lines give staircase cells). Only `from` when both are equal or `to` is unset.
std::vector<WayPoint> FindDirectPath(engine::Vector2Int from, engine::Vector2Int to);

// Which cells may take the style being drawn, and whether a touch continues the drawing.
class RoadConstructorCheckers {
public:
    explicit RoadConstructorCheckers(RoadConstructorContext& context) : m_context(context) {}

    bool IsPossibleToBuild(engine::Vector2Int cell) const;
    // A touch next to the tail reverses the sketch first; then true for an empty sketch or a cell
    // next to the head or the tail.
    bool IsEditAllowed(engine::Vector2Int cell);
    // The straight-line distance of the cells is at most 1 (a cell is its own neighbour).
    static bool IsNeighbor(engine::Vector2Int a, engine::Vector2Int b);
    void FlipRoad();
    void DefineHeadOrTailEditDirectionIs(engine::Vector2Int cell);

private:
    RoadConstructorContext& m_context;
};

// The distance field of one start cell: steps of four-connected moves over cells that may take the
// style, 100 for unreached. `possible` answers whether a cell may take the style.
enum class SquareContent { Empty = 0, Start = 1, Finish = 2, Obstacle = 3 };
struct RoadPathfinderSquare {
    SquareContent ContentCode = SquareContent::Empty;
    int DistanceSteps = 100;
    bool IsPath = false;
    RoadPathfinderSquare& SetState(SquareContent content) {
        ContentCode = content;
        return *this;
    }
};
// The squares of a distance field by cell: the map's cells in one flat array, any other cell aside.
class RoadDistanceField {
public:
    using Cell = std::pair<int, int>;

    // Empties the field for a map of width x height cells.
    void Reset(int width, int height);
    // The same, with an unreached empty square made for every grid cell.
    void ResetWithGridSquares(int width, int height);
    // The square of the cell, made (unreached, empty) when absent.
    RoadPathfinderSquare& operator[](Cell cell);
    const RoadPathfinderSquare* Find(Cell cell) const;
    // The square of a grid cell that operator[] has made (no check).
    RoadPathfinderSquare& GridSquare(int x, int y) { return m_squares[Index({x, y})]; }
    RoadPathfinderSquare* Find(Cell cell);
    bool contains(Cell cell) const { return Find(cell) != nullptr; }
    std::size_t size() const { return m_count + m_outside.size(); }
    // Every square with its cell: the map's cells column by column, then the others.
    std::vector<std::pair<Cell, RoadPathfinderSquare>> Entries() const;

private:
    bool Inside(Cell cell) const {
        return cell.first >= 0 && cell.second >= 0 && cell.first < m_width && cell.second < m_height;
    }
    std::size_t Index(Cell cell) const {
        return static_cast<std::size_t>(cell.first) * static_cast<std::size_t>(m_height) +
               static_cast<std::size_t>(cell.second);
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<RoadPathfinderSquare> m_squares;
    std::vector<char> m_present;
    std::size_t m_count = 0;
    std::map<Cell, RoadPathfinderSquare> m_outside;
};

using CellCheck = std::function<bool(engine::Vector2Int)>;
// The field by whole-grid sweeps (columns outer, rows inner) repeated until one changes nothing.
void SweepDistanceField(RoadDistanceField& squares, engine::Vector2Int start, int width, int height,
                        const CellCheck& possible);
// The same field by a breadth-first search from the start, capped at 99 steps, asking each cell
// once.
void SearchDistanceField(RoadDistanceField& squares, engine::Vector2Int start, int width, int height,
                         const CellCheck& possible);

// Fills the gap between the model's FromPoint and ToPoint with the shortest four-connected way and
// puts a road on each of its cells.
class RoadConstructorPathFinder {
public:
    // The tie-break of the walk back: up, down, left, right.
    static constexpr engine::Vector2Int kDirections[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};

    explicit RoadConstructorPathFinder(RoadConstructorContext& context) : m_context(context) {}

    void FindPath();
    // The way from start to end (start first), or none when no way within 100 steps exists.
    std::optional<std::vector<WayPoint>> FindAWay(engine::Vector2Int start, engine::Vector2Int end);
    void FindAWayFrom(engine::Vector2Int start);
    // Drops the distance field, so that the next way is searched on the map as it is then.
    void ForgetField();
    void PlaceRoadTile(engine::Vector2Int cell);
    int CalculateTempMapId() const;

    const RoadDistanceField& Squares() const { return m_squares; }

private:
    RoadConstructorContext& m_context;
    RoadDistanceField m_squares;
    engine::Vector2Int m_lastStartPosition{0, -1};
    MapObjectId m_roadObjectId;
};

// The sketch of drawn cells and the reserve of objects the drawing took off the map.
class RoadSketchData {
public:
    explicit RoadSketchData(RoadConstructorContext& context) : m_context(context) {}

    void AddToRoadSketch(const std::shared_ptr<IMapObject>& object);
    void AddToReserve(const std::shared_ptr<IMapObject>& object);
    void RemoveLastRoad();
    void GetFromReserve(engine::Vector2Int cell);
    std::shared_ptr<IMapObject> FindInReserve(engine::Vector2Int cell) const;
    void ClearSketchData();
    void ClearAndRemoveNewRoadObjects();
    void ClearAndShowEffects();
    void RestoreAllReserve();
    void ClearReserve();

private:
    RoadConstructorContext& m_context;
};

// The markers and drawing cues of the sketch, and the selection of road views for removal.
class RoadSelectionService {
public:
    explicit RoadSelectionService(RoadConstructorContext& context) : m_context(context) {}

    void Select();
    void SetRoadMarker(RoadMapObjectView* view, bool visible, bool isHead,
                       RoadTileSelectionState state) const;
    void SetRoadMarker(const std::shared_ptr<IMapObject>& object, bool visible, bool isHead,
                       RoadTileSelectionState state) const;
    void RemoveFlags() const;
    void Deselect() const;
    void DropRemovalSelection();
    void SelectRoadsForDestruction(MapObjectView* view);
    void DeselectRoadsForDestruction(MapObjectView* view);

private:
    RoadMapObjectView* ViewAt(engine::Vector2Int cell) const;

    RoadConstructorContext& m_context;
};

// Removes the road views selected for removal: at once on the local map, and through the server.
class RoadRemover {
public:
    explicit RoadRemover(RoadConstructorContext& context) : m_context(context) {}

    void DeleteRoadsInstantly();
    bool IsRemovingRoads() const { return m_isRemovingRoads; }

private:
    RoadConstructorContext& m_context;
    bool m_isRemovingRoads = false;
};

}  // namespace fd
