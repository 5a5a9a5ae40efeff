#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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
struct TileRulesSettings;

// The road views of one sector map by cell: one grid holds roads, walls and intercity roads, the
// other paving tiles, so that roads never join tiles. A view's cell is its grid position. The grid
// gives every road view its neighbour mask (one bit per direction of the view's tile rules, the
// first direction the highest bit; a neighbour counts unless either rule set is egoistic and the
// types differ; a city entry road, level 200, sees the map's edge as a neighbour at unit
// directions) and the view takes its look from it. While `updateRoadTiles` is on, a road entering
// or leaving a cell recomputes the views within reach of the directions of the rules seen so far
// (Chebyshev distance 3 for the shipped rules), which gives the looks a full pass would; every
// recomputed view goes on a dirty list, and a redraw draws that list, never walking the whole
// grid. While it is off (a map being loaded) roads are only stored, and the next UpdateRoads
// computes every tile once. Under construction (a removal of several roads) the touched views are
// collected and recomputed once when it ends. Highway views count as neighbours but keep their own
// look. A view destroyed elsewhere reads as an empty cell. Rules with fewer than four directions
// are logged once and their directions used as they are.
//
// A cell may also hold a road whose view is not made yet (the map view makes it once the camera's
// window reaches it): the grid keeps its model weakly, with the type and the rules of its kind, so
// that its neighbours' masks, the drivable cells, the entry roads and the lookups by cell answer as
// they would with its view. Its view, when it comes, joins the cell and takes the mask the cell has
// then. A waiting road whose model is gone reads as an empty cell. Main thread only.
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

    // Stores the view in its cell and updates the cell. A cell outside the grid stores nothing. A
    // view of the road waiting in its cell takes its place there: its own tile and its direct
    // neighbours' are computed, the others see no change.
    void AddRoad(MapObjectView& view);
    // Stores a road that has no view yet in its cell and updates the cell (as AddRoad).
    void AddWaitingRoad(const std::shared_ptr<IMapObject>& model, engine::Vector2Int cell);
    // Empties the cell when it holds that model without a view, and updates it; false otherwise.
    bool RemoveWaitingRoad(const std::weak_ptr<IMapObject>& model, engine::Vector2Int cell);
    // Empties the view's cell (when it holds that view), updates it and tells the listeners.
    void RemoveRoad(MapObjectView& view);
    // Recomputes the tile of every road in the grid and redraws those not yet drawn.
    void UpdateRoads();
    // Batch mode: while on, cell updates only collect the views they touch; switching it off
    // deselects them, recomputes their tiles and redraws them.
    void SetUnderConstruction(bool value);
    bool IsUnderConstruction() const { return m_isUnderConstruction; }
    // The neighbour mask of the view in its cell, and its four direct neighbours that count.
    std::uint32_t ComputeMask(const RoadMapObjectView& view,
                              std::array<RoadMapObjectView*, 4>& adjacent) const;
    // Deselects every road view of the grid, or the given ones.
    void DeselectRoads();
    static void DeselectRoads(const std::vector<RoadMapObjectView*>& roads);
    bool InRange(engine::Vector2Int cell) const;
    // An empty grid of the same size.
    void Clear();

    // The view in the cell, or null for an empty cell, a road waiting for its view or a cell outside
    // the grid.
    MapObjectView* GetRoad(engine::Vector2Int cell) const;
    // The model of the road in the cell, with a view or waiting for one; null for an empty cell or
    // one outside the grid.
    std::shared_ptr<IMapObject> GetModel(engine::Vector2Int cell) const;
    // Whether the cell holds a road waiting for its view.
    bool IsWaiting(engine::Vector2Int cell) const;
    // The model of the road in the cell (trunc x, trunc y), or null.
    std::shared_ptr<IMapObject> GetMapObject(Vector2F position) const;
    // Empties the cells of the rectangle (x outer, y inner) and returns their models in that
    // order, null for an empty cell; cells outside the grid are left out. The caller removes the
    // models from the map, which takes their views out through RemoveRoad.
    std::vector<std::shared_ptr<IMapObject>> RemoveTilesByPosition(Vector2F position, Vector2F dimensions);

    // Draws the views waiting on the dirty list (live, not yet drawn, not highways); returns how
    // many it drew.
    std::size_t RedrawDirty();
    // The same by walking every view of the grid: what the dirty list must match.
    std::size_t RedrawByFullWalk();
    // Whether redraws walk every view instead of the dirty list (for comparisons).
    bool redrawByFullWalk = false;
    // How many views wait on the dirty list.
    std::size_t DirtyCount() const { return m_dirty.size(); }

    // What a car could drive on per cell, row by row from y = 0 (index y * Width() + x), kept with
    // the cells as roads join and leave: kNoDrivableRoad, kDrivableRoad (a road or intercity road
    // whose model covers just that cell) or kDrivableRoadElsewhere (one whose model covers other
    // cells, so its blocked state is its model's to tell). The kind is read when the view joins.
    static constexpr std::uint8_t kNoDrivableRoad = 0;
    static constexpr std::uint8_t kDrivableRoad = 1;
    static constexpr std::uint8_t kDrivableRoadElsewhere = 2;
    const std::vector<std::uint8_t>& DrivableCells() const { return m_drivable; }
    // The cells whose view's model was a city entry road (level 200) when it joined, in the order
    // they joined.
    const std::vector<engine::Vector2Int>& EntryRoadCells() const { return m_entryRoadCells; }

    // How many views the grid holds.
    std::size_t RoadCount() const { return m_roadsCache.size(); }
    // How many roads wait in their cells for their views.
    std::size_t WaitingRoadCount() const { return m_waitingRoads; }
    // How many tiles were recomputed so far.
    std::size_t TileUpdates() const { return m_tileUpdates; }

private:
    std::size_t Index(engine::Vector2Int cell) const;
    // The live view of the cell at `index`, or null.
    MapObjectView* ViewAt(std::size_t index) const;
    // Stores the view (and what it is as a road) in the cell at `index`.
    void Put(std::size_t index, MapObjectView& view, RoadMapObjectView* road);
    // Empties the cell at `index`.
    void Empty(std::size_t index);
    void UpdateRoadTiles(engine::Vector2Int cell);
    // What a full pass reads of a cell: its live view, that view as a road (or null) and the road's
    // rules once asked. Taken once at the start of the pass, since nothing joins, leaves or changes
    // its rules while the pass runs.
    struct PassCell {
        MapObjectView* view = nullptr;
        RoadMapObjectView* road = nullptr;
        // The road's rules, or null for a view that is no road.
        const TileRulesSettings* rules = nullptr;
        // The type of the view's model; kNoModelType when it has none (it matches no type).
        int typeId = 0;
    };
    static constexpr int kNoModelType = -2147483647 - 1;
    // Per slot of the pass under way (slot 0 for an empty cell): kOccupied when a live view
    // stands there, kEgoistic when it is a road whose rules are egoistic (it joins only pieces of
    // its own type). A mask reads these bytes for each direction and the cell itself only when
    // types must be compared.
    static constexpr unsigned char kOccupied = 1;
    static constexpr unsigned char kEgoistic = 2;
    std::vector<unsigned char> m_passFlags;
    std::vector<int> m_passTypes;  // each slot's PassCell::typeId, side by side
    // What the pass took of the view's cell, or null when the view does not stand there as a road.
    const PassCell* PassCellOf(const RoadMapObjectView& view, const std::vector<PassCell>& cells) const;
    // The mask of ComputeMask, read from the pass's cells when `pass` is given.
    std::uint32_t MaskOf(const RoadMapObjectView& view, std::array<RoadMapObjectView*, 4>& adjacent,
                         const std::vector<PassCell>* pass);
    // Recomputes one view's look (not for highway views); counts it. In a full pass, `known` is the
    // view as a road (or null), taken from the pass's cells.
    void UpdateRoadTile(MapObjectView& view, const std::vector<PassCell>* pass = nullptr,
                        RoadMapObjectView* known = nullptr);
    std::size_t Redraw();
    // The reach of a cell update for these rules (logged once when they hold fewer than four
    // directions).
    void TakeReachOf(const TileRulesSettings& rules);

    int m_width;
    int m_height;
    // What a cell holds: a view, and the road view it is or null (a view that is no road), kept
    // with it: a view's kind does not change while it lives, so a mask reads it without a cast. Or
    // a road without a view: its model, the rules of its kind and its type, as its view will read.
    struct Slot {
        engine::ObjectRef<MapObjectView> view;
        RoadMapObjectView* road = nullptr;
        bool waits = false;
        std::weak_ptr<IMapObject> waiting;
        const TileRulesSettings* waitingRules = nullptr;
        int waitingType = 0;
    };
    // Stores what the cell at `index` holds.
    void PutSlot(std::size_t index, Slot slot);
    // Per cell (x * height + y), the number of its slot, 0 for an empty cell: a sector map has
    // many more cells than roads, so a cell costs four bytes and a view its slot.
    std::vector<std::uint32_t> m_slotOf;
    std::vector<Slot> m_slots;  // slot n at n - 1
    std::vector<std::uint32_t> m_freeSlots;
    std::vector<std::uint8_t> m_drivable;  // y * width + x
    std::vector<engine::Vector2Int> m_entryRoadCells;
    // Takes the kind of the model now in the cell (null for an emptied cell) and its entry listing.
    void SetDrivable(engine::Vector2Int cell, const IMapObject* model);
    // Recomputes the tiles of the view just joined in its waiting road's place and of its direct
    // neighbours, whose lists of adjacent views now name it.
    void UpdateJoinedTiles(engine::Vector2Int cell);
    // Recomputes (or, under construction, collects) the given views' tiles and redraws.
    void UpdateTouched(const std::vector<MapObjectView*>& touched);
    std::size_t m_waitingRoads = 0;
    std::vector<PassCell> m_pass;  // per slot, the cells of the pass under way, kept to be reused
    // The directions of each rule set met in the pass under way, as steps between cells, and which of
    // them are the four direct neighbours.
    struct PassDirections {
        const TileRulesSettings* rules = nullptr;
        std::vector<std::ptrdiff_t> steps;
        // The indexes of the four direct neighbours among the steps, in their order.
        std::vector<std::size_t> unitIndexes;
    };
    std::vector<PassDirections> m_passDirections;
    const PassDirections& DirectionsOf(const TileRulesSettings& rules);
    std::unordered_set<MapObjectView*> m_roadsCache;
    std::size_t m_tileUpdates = 0;
    bool m_isUnderConstruction = false;
    std::unordered_set<MapObjectView*> m_changedRoads;
    std::vector<engine::ObjectRef<RoadMapObjectView>> m_dirty;
    int m_reach = 1;
    std::unordered_set<const TileRulesSettings*> m_rulesSeen;
    const TileRulesSettings* m_lastRulesSeen = nullptr;
};

}  // namespace fd
