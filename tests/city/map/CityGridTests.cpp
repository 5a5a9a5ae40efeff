/*
 * Checks the grid that records which map object holds which city cell, and its two tests for
 * whether a rectangle is free. The fixture wires a 10 x 10 grid to fake merge and platform
 * services and records error logs, cell changes and merge reports, so a test can compare both the
 * cells and what listeners heard. Most tests place pieces, ask the grid and then read these
 * records. The table tests reuse one grid and must reset it between cases, along with the records
 * and services they changed. Rectangles passed to the tests for blocking include their end cell,
 * while the change reported for a placed object ends one past its footprint.
 */
#include <climits>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "city/map/CitySectors.h"
#include "city/map/MCityGrid.h"
#include "city/mapobjects/IPlatformMapObject.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IPlatformsService.h"
#include "contracts/city/map/SearchData.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "platform/engine/Log.h"
#include "support/CityMapStubs.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "views/map/MapViewSignals.h"

#include <gtest/gtest.h>

namespace fd {
namespace city_grid_tests {

using engine::Vector2Int;
using Cells = std::set<std::pair<int, int>>;

// A map object with a map id, a footprint, a kind and a catalogue key.
class Piece : public test::StubMapBuilding {
public:
    // The using declarations below keep the base class overloads visible, which the overrides
    // would otherwise hide by name.
    Piece(int mapId, Vector2F dimensions, MapObjectintTypes kind = MapObjectintTypes::DwellingHouse)
        : m_mapId(mapId), m_dimensions(dimensions), m_kind(kind) {}
    using StubMapBuilding::Dimensions;
    using StubMapBuilding::IsVerificated;
    using StubMapBuilding::MapID;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::MapPosition;
    Id_IMapObject MapID() const override { return m_mapId; }
    Vector2F MapPosition() const override { return position; }
    void MapPosition(Vector2F value) override { position = value; }
    Vector2F Dimensions() const override { return m_dimensions; }
    MapObjectintTypes MapObjectType() const override { return m_kind; }
    bool IsVerificated() const override { return verified; }
    MapObjectId Id() override { return key; }

    // Starts off the grid, so a test that reads a position on the grid knows that something has
    // set it.
    Vector2F position{-1.0f, -1.0f};
    bool verified = true;
    // The first number decides which building this is. The second differs from the {7, 0, 0} of
    // Context, and the merge tests still expect the two to match.
    MapObjectId key{7, 1, 0};

private:
    int m_mapId;
    Vector2F m_dimensions;
    MapObjectintTypes m_kind;
};

class MergeablePiece final : public Piece, public IMergeable {
public:
    using Piece::Piece;
    bool MergeIsEnabled() const override { return enabled; }
    bool enabled = true;
};

// A platform that takes only the cells listed (relative to its map position).
class PlatformPiece final : public Piece, public IPlatformMapObject {
public:
    using Piece::Piece;
    std::vector<Vector2Int> Points() const override { return points; }
    // Takes a cell of the map, not a point relative to the platform: with position (2, 2) and the
    // point (1, 1), it is cell (3, 3) that answers true.
    bool ContainsPoint(Vector2Int cell) const override {
        for (const Vector2Int& point : points) {
            if (Vector2Int{position.intX() + point.x, position.intY() + point.y} == cell) {
                return true;
            }
        }
        return false;
    }
    std::vector<Vector2Int> points;
};

class FakeMergeService final : public IMergeService {
public:
    bool IsActive() const override { return active; }
    bool active = true;
};

// Keeps just the map ids that stand on a platform; which platform that is gets ignored by both
// setters. Tests may also fill the set directly.
class FakePlatforms final : public IPlatformsService {
public:
    bool IsPartOfPlatform(int mapId) const override { return ids.count(mapId) != 0; }
    void SetIsPartOfPlatform(int mapId, const std::shared_ptr<IMapObject>&) override { ids.insert(mapId); }
    void SetIsPartOfPlatform(const std::shared_ptr<IMapObject>& building,
                             const std::shared_ptr<IMapObject>&) override {
        ids.insert(building->MapID().Value());
    }
    void ReleaseFromPlatform(int mapId) override { ids.erase(mapId); }
    std::set<int> ids;
};

class LockedMap final : public test::StubCityMap {
public:
    // Adds one more locked sector to the map; earlier ones stay until a test clears the list.
    void Lock(int x, int y, int width, int height) {
        auto locked = std::make_shared<LockedSector>();
        locked->X = x;
        locked->Y = y;
        locked->Width = width;
        locked->Height = height;
        // Called after the four bounds are set, so that Init sees the final rectangle.
        locked->Init();
        auto entry = std::make_shared<CityLockedSector>();
        entry->LockedSector = locked;
        subLockedMap->LockedSectors.push_back(entry);
    }
};

// One call of the cell listener. For a placed or removed object, end is start plus the dimensions;
// for a single cell set with SetMapCell, start and end are the same cell.
struct Change {
    Vector2Int start;
    Vector2Int end;
    CellTileType type;
    friend bool operator==(const Change&, const Change&) = default;
};

// One call of the merge signal. Objects are compared by pointer, so two pieces with equal keys
// still count as different; (null, false) means that no object is offered for merging.
struct MergeReport {
    std::shared_ptr<IMapObject> object;
    bool value;
    friend bool operator==(const MergeReport&, const MergeReport&) = default;
};

// The table cases arrange the fixture through a reference, so its members are public.
class CityGridTest : public ::testing::Test {
public:
    void SetUp() override {
        // The grid holds plain pointers to members of this fixture. They are declared before the
        // grid and so outlive it.
        grid.fSignalMergeBuilding = &mergeSignal;
        grid.fSignalOnMapObjectMoved = &movedSignal;
        grid.fMergeService = &mergeService;
        grid.fPlatformsService = &platforms;
        // The grid is created before the listeners are added, so the tests begin with empty
        // records.
        grid.CreateGrid(10, 10);
        m_sink = engine::Log::AddSink([this](const engine::LogEntry& entry) {
            // Other log types are dropped; the tests compare the complete list of errors.
            if (entry.type == engine::LogType::Error) {
                errors.push_back(entry.message);
            }
        });
        m_listener =
            grid.AddMapCellsChangedListener([this](Vector2Int start, Vector2Int end, CellTileType type) {
                changes.push_back({start, end, type});
            });
        // The connection is scoped and declared last, so it is destroyed before the signal it
        // listens to and needs no line in TearDown.
        m_merges = mergeSignal.AddListener([this](const std::shared_ptr<IMapObject>& object, bool value) {
            merges.push_back({object, value});
        });
    }
    void TearDown() override {
        // Both callbacks capture the fixture, and the log outlives it: a sink left behind would
        // write into a destroyed object.
        engine::Log::RemoveSink(m_sink);
        grid.RemoveMapCellsChangedListener(m_listener);
    }

    // The cells that hold `object`.
    Cells CellsOf(const std::shared_ptr<IMapObject>& object) const {
        // Scans the entire grid rather than the expected footprint, so a cell taken by mistake
        // elsewhere shows up too. Objects are matched by pointer.
        Cells cells;
        for (int x = 0; x < grid.Width(); ++x) {
            for (int y = 0; y < grid.Height(); ++y) {
                if (grid.Cell(x, y)->Value == object) {
                    cells.insert({x, y});
                }
            }
        }
        return cells;
    }

    // Describes the building that is about to be placed. The default id 99 differs from the ids of
    // the pieces meant as obstacles, and the default key matches the default key of Piece.
    SearchData Context(int mapId = 99, MapObjectId key = {7, 0, 0}) {
        SearchData context;
        context.CityMap = &map;
        context.BuildingMapId = mapId;
        context.MapObjectId = key;
        return context;
    }

    SignalMergeBuilding mergeSignal;
    SignalOnMapObjectMoved movedSignal;
    FakeMergeService mergeService;
    FakePlatforms platforms;
    LockedMap map;
    MCityGrid grid;
    std::vector<std::string> errors;
    std::vector<Change> changes;
    std::vector<MergeReport> merges;

private:
    int m_sink = 0;
    int m_listener = 0;
    signals::ScopedConnection m_merges;
};

TEST_F(CityGridTest, PlacingTakesTheFootprintInsideTheGridAndLogsEachCellOutside) {
    struct Case {
        const char* name;
        Vector2F dimensions;
        Vector2Int position;
        Cells cells;
        std::vector<std::string> errors;
        Vector2Int end;
    };
    // A footprint is walked column by column, which fixes the order of the errors: 3 x 2 at (9, 9)
    // covers six cells, takes (9, 9) and logs the other five. At INT_MAX the second column is
    // 2147483648, which no int holds, so cells have to be counted in a wider type, while the
    // reported end stops at INT_MAX.
    const std::vector<Case> cases = {
        {"2 x 3 at (4, 5)", {2, 3}, {4, 5}, {{4, 5}, {4, 6}, {4, 7}, {5, 5}, {5, 6}, {5, 7}}, {}, {6, 8}},
        {"whole parts of the dimensions", {2.7f, 1.2f}, {0, 0}, {{0, 0}, {1, 0}}, {}, {2, 1}},
        {"past the top right corner",
         {3, 2},
         {9, 9},
         {{9, 9}},
         {"9, 10 onto 10 10", "10, 9 onto 10 10", "10, 10 onto 10 10", "11, 9 onto 10 10",
          "11, 10 onto 10 10"},
         {12, 11}},
        {"below the bottom left corner",
         {2, 2},
         {-1, -1},
         {{0, 0}},
         {"-1, -1 onto 10 10", "-1, 0 onto 10 10", "0, -1 onto 10 10"},
         {1, 1}},
        {"wholly outside", {1, 1}, {20, 3}, {}, {"20, 3 onto 10 10"}, {21, 4}},
        {"at the int limit",
         {2, 1},
         {INT_MAX, 0},
         {},
         {"2147483647, 0 onto 10 10", "2147483648, 0 onto 10 10"},
         {INT_MAX, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        changes.clear();
        auto piece = std::make_shared<Piece>(1, c.dimensions);
        grid.SetMapObject(c.position, piece);
        EXPECT_EQ(CellsOf(piece), c.cells);
        EXPECT_EQ(grid.OccupiedCellsCount(), static_cast<int>(c.cells.size()));
        EXPECT_EQ(errors, c.errors);
        // The object gets the requested position even if none of its cells lies inside the grid.
        EXPECT_EQ(piece->position, Vector2F(c.position));
        grid.RemoveMapObject(c.position, piece);
        EXPECT_EQ(CellsOf(piece), Cells{});
        EXPECT_EQ(grid.OccupiedCellsCount(), 0);
        EXPECT_EQ(errors.size(), c.errors.size()) << "removing skips outside cells silently";
        // Placing and removing send one report each, with the full rectangle and not the part
        // inside the grid. It is sent even when no cell was taken.
        EXPECT_EQ(changes, (std::vector<Change>{{c.position, c.end, CellTileType::Closed},
                                                {c.position, c.end, CellTileType::Free}}));
    }
}

TEST_F(CityGridTest, TilesNeverTakeCells) {
    auto tiles = std::make_shared<Piece>(1, Vector2F{2, 2}, MapObjectintTypes::Tiles);
    // A position different from the one asked for below, so the check can tell that placing tiles
    // leaves it alone.
    tiles->position = {3, 3};
    grid.SetMapObject({1, 1}, tiles);
    EXPECT_EQ(CellsOf(tiles), Cells{});
    EXPECT_EQ(tiles->position, Vector2F(3, 3));
    grid.RemoveMapObject({1, 1}, tiles);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(grid.OccupiedCellsCount(), 0);
}

TEST_F(CityGridTest, RemovingEmptiesOnlyTheCellsThatHoldTheObject) {
    struct Case {
        const char* name;
        Vector2Int removeAt;  // where the removed object is said to stand
        Vector2Int neighbourAt;
        Cells removedLeft;
    };
    // A 2 x 2 object at (0, 0) and a 2 x 2 neighbour.
    const std::vector<Case> cases = {
        {"a stale footprint over the neighbour", {1, 0}, {2, 0}, {{0, 0}, {0, 1}}},
        {"the neighbour was placed over it", {0, 0}, {1, 0}, {}},
        {"a footprint reaching outside the grid", {-1, -1}, {1, 1}, {{0, 1}, {1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.ClearGrid();
        auto removed = std::make_shared<Piece>(1, Vector2F{2, 2});
        auto neighbour = std::make_shared<Piece>(2, Vector2F{2, 2});
        grid.SetMapObject({0, 0}, removed);
        grid.SetMapObject(c.neighbourAt, neighbour);
        grid.RemoveMapObject(c.removeAt, removed);
        EXPECT_EQ(CellsOf(neighbour).size(), 4u);
        EXPECT_EQ(CellsOf(removed), c.removedLeft);
        // The counter must agree with the cells: overwriting a taken cell does not count it twice,
        // and passing over a neighbour's cell does not lower it.
        EXPECT_EQ(grid.OccupiedCellsCount(), static_cast<int>(4 + c.removedLeft.size()));
    }
}

TEST_F(CityGridTest, ReadsOutsideTheGridAnswerNone) {
    // Fills the whole grid, so an empty answer can only come from the position being outside.
    auto piece = std::make_shared<Piece>(1, Vector2F{10, 10});
    grid.SetMapObject({0, 0}, piece);
    // 1e10 does not fit in an int, and a plain cast of it would be undefined behaviour, so the
    // conversion has to cope with such values.
    for (const Vector2F position : {Vector2F{-1.0f, 0.0f}, Vector2F{10.0f, 0.0f}, Vector2F{0.0f, 10.0f},
                                    Vector2F{1e10f, 1e10f}, Vector2F{-1e10f, 5.0f}}) {
        SCOPED_TRACE(position.ToString());
        EXPECT_EQ(grid.GetMapObject(position), nullptr);
        EXPECT_EQ(grid.Cell(TruncateToInt(position.X), TruncateToInt(position.Y)), nullptr);
    }
    // Truncation toward zero: (-0.5, 9.9) is cell (0, 9).
    EXPECT_EQ(grid.GetMapObject({-0.5f, 9.9f}), piece);
}

TEST_F(CityGridTest, AGridOfNoPositiveSizeIsEmpty) {
    // The last pair is there for the arithmetic: both sides are negative, their product would be
    // positive, and INT_MIN * -1 overflows an int.
    for (const Vector2Int size :
         {Vector2Int{0, 5}, Vector2Int{5, 0}, Vector2Int{-3, 4}, Vector2Int{INT_MIN, -1}}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        grid.CreateGrid(4, 4);
        // An occupied cell in the old grid shows that the new size also drops the old contents and
        // resets the counter.
        grid.SetMapObject({0, 0}, std::make_shared<Piece>(1, Vector2F{1, 1}));
        grid.CreateGrid(size.x, size.y);
        // Any size without cells is reported as 0 x 0, even when one side was positive, and the
        // error text below prints it that way.
        EXPECT_EQ(grid.Dimensions(), Vector2Int(0, 0));
        EXPECT_EQ(grid.OccupiedCellsCount(), 0);
        EXPECT_EQ(grid.Cell(0, 0), nullptr);
        EXPECT_FALSE(grid.Contains(0, 0));
        errors.clear();
        grid.SetMapObject({0, 0}, std::make_shared<Piece>(1, Vector2F{1, 1}));
        EXPECT_EQ(errors, std::vector<std::string>{"0, 0 onto 0 0"});
        EXPECT_EQ(grid.OccupiedCellsCount(), 0);
    }
}

TEST_F(CityGridTest, CellOriginsFollowTheTileSizeOfTheSettings) {
    test::FakeCityMapSettings settings(2.5f);
    // A separate grid, because the fixture's own is not given settings. They are set before
    // PostConstruct, and the grid is created last, once the tile size can be known.
    MCityGrid scaled;
    scaled.jCityMapSettings = &settings;
    scaled.PostConstruct();
    scaled.CreateGrid(4, 6);
    EXPECT_EQ(scaled.Cell(0, 0)->GlobalPosition, Vector2F(0.0f, 0.0f));
    // The origin is the cell index times the tile size: 3 * 2.5 = 7.5 and 5 * 2.5 = 12.5.
    EXPECT_EQ(scaled.Cell(3, 5)->GlobalPosition, Vector2F(7.5f, 12.5f));
    EXPECT_EQ(scaled.Cell(1, 2)->GlobalPosition, Vector2F(2.5f, 5.0f));
}

TEST_F(CityGridTest, ContainsTestsCellsAndWholeFootprints) {
    struct Case {
        Vector2Int position;
        Vector2Int dimension;
        bool inside;
    };
    // A footprint fits when position plus dimension is at most the size: 7 + 3 = 10 fits, 8 + 3 =
    // 11 does not.
    const std::vector<Case> cases = {
        {{8, 0}, {3, 3}, false},  {{7, 0}, {3, 3}, true},        {{0, 0}, {10, 10}, true},
        {{0, 0}, {11, 1}, false}, {{-1, 0}, {1, 1}, false},      {{0, 8}, {1, 3}, false},
        {{9, 9}, {1, 1}, true},   {{0, 0}, {INT_MAX, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.Contains(c.position, c.dimension), c.inside)
            << c.position.x << "," << c.position.y << " over " << c.dimension.x << "," << c.dimension.y;
    }
    EXPECT_TRUE(grid.Contains(0, 0));
    EXPECT_TRUE(grid.Contains(9, 9));
    EXPECT_FALSE(grid.Contains(10, 0));
    EXPECT_FALSE(grid.Contains(0, -1));

    auto piece = std::make_shared<Piece>(1, Vector2F{2, 3});
    // The position is cut to the cell (4, 5) first, so 2 x 3 covers columns 4 to 5 and rows 5 to
    // 7. Compared uncut, cell (4, 5) would lie before 4.6 and be refused.
    piece->position = {4.6f, 5.2f};
    EXPECT_TRUE(MCityGrid::CellContainsPoint(*piece, {4, 5}));
    EXPECT_TRUE(MCityGrid::CellContainsPoint(*piece, {5, 7}));
    EXPECT_FALSE(MCityGrid::CellContainsPoint(*piece, {6, 5}));
    EXPECT_FALSE(MCityGrid::CellContainsPoint(*piece, {4, 8}));
    EXPECT_FALSE(MCityGrid::CellContainsPoint(*piece, {3, 5}));
}

TEST_F(CityGridTest, MovingAndSingleCells) {
    auto piece = std::make_shared<Piece>(1, Vector2F{2, 2});
    grid.SetMapObject({0, 0}, piece);
    std::vector<std::pair<Vector2Int, Vector2Int>> moves;
    signals::ScopedConnection moved = movedSignal.AddListener(
        [&](Vector2Int from, Vector2Int to, const std::shared_ptr<IMapObject>& object) {
            EXPECT_EQ(object, piece);
            moves.emplace_back(from, to);
        });
    // A move empties the old footprint, takes the new one, updates the position and sends one move
    // signal with both positions.
    grid.MoveMapObject({0, 0}, {5, 6}, piece);
    EXPECT_EQ(CellsOf(piece), (Cells{{5, 6}, {5, 7}, {6, 6}, {6, 7}}));
    EXPECT_EQ(piece->position, Vector2F(5, 6));
    EXPECT_EQ(moves, (std::vector<std::pair<Vector2Int, Vector2Int>>{{{0, 0}, {5, 6}}}));

    changes.clear();
    auto platform = std::make_shared<Piece>(2, Vector2F{1, 1});
    grid.SetMapCell({1, 1}, platform);
    // A null object empties the cell. The change is still reported as Closed, as the expected list
    // below shows.
    grid.SetMapCell({5, 6}, nullptr);
    EXPECT_EQ(grid.Cell(1, 1)->Value, platform);
    EXPECT_EQ(grid.Cell(5, 6)->Value, nullptr);
    // The piece holds four cells, the platform adds one at (1, 1), and emptying (5, 6) takes one
    // away.
    EXPECT_EQ(grid.OccupiedCellsCount(), 4);
    // Outside the grid the call logs an error and sends no change, so the list below has two
    // entries and not three.
    grid.SetMapCell({-1, 3}, platform);
    EXPECT_EQ(errors, std::vector<std::string>{"-1, 3 onto 10 10"});
    EXPECT_EQ(changes, (std::vector<Change>{{{1, 1}, {1, 1}, CellTileType::Closed},
                                            {{5, 6}, {5, 6}, CellTileType::Closed}}));
}

TEST_F(CityGridTest, CacheAndRestoreBringBackTheOccupancy) {
    auto first = std::make_shared<Piece>(1, Vector2F{2, 2});
    auto second = std::make_shared<Piece>(2, Vector2F{1, 3});
    grid.SetMapObject({4, 4}, first);
    grid.SetMapObject({1, 0}, second);
    grid.CacheGrid();
    changes.clear();
    // Unlike removing an object, clearing the grid sends no change report.
    grid.ClearGrid();
    EXPECT_EQ(grid.OccupiedCellsCount(), 0);
    EXPECT_TRUE(changes.empty());
    // The object's own position is altered, and the other object is placed elsewhere, so that only
    // the cached cells can lead back to the old layout.
    first->position = {0, 0};
    grid.SetMapObject({8, 8}, second);

    // Returns each object once, although the cells that hold them number four and three.
    const std::vector<std::shared_ptr<IMapObject>> restored = grid.RestoreGrid();
    // Met column by column: the object of column 1 comes first.
    EXPECT_EQ(restored, (std::vector<std::shared_ptr<IMapObject>>{second, first}));
    EXPECT_EQ(CellsOf(first), (Cells{{4, 4}, {4, 5}, {5, 4}, {5, 5}}));
    EXPECT_EQ(CellsOf(second), (Cells{{1, 0}, {1, 1}, {1, 2}}));
    EXPECT_EQ(grid.OccupiedCellsCount(), 7);
}

TEST_F(CityGridTest, ListenersComeAndGoAlsoWhileTheyAreCalled) {
    int calls = 0;
    int self = 0;
    // The callback needs its own id, which is known only when this call returns, so the variable
    // is captured by reference and assigned here.
    self = grid.AddMapCellsChangedListener([&](Vector2Int, Vector2Int, CellTileType) {
        ++calls;
        grid.RemoveMapCellsChangedListener(self);
    });
    // Emptying an already empty cell still sends a report, which makes it a simple trigger.
    grid.SetMapCell({0, 0}, nullptr);
    grid.SetMapCell({0, 0}, nullptr);
    EXPECT_EQ(calls, 1);
    // The fixture's listener hears both calls: the removal during the first one must not make the
    // grid skip the others.
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(CityGridTest, TheBlockingTestCountsLockedCellsOutsideCellsAndOtherObjects) {
    struct Case {
        const char* name;
        std::function<void(CityGridTest&)> arrange;
        Vector2Int start;
        Vector2Int end;
        bool blocked;
    };
    // The end cell belongs to the range, so an object at (3, 3) blocks (0, 0) to (3, 3), while a
    // sector starting at column 4 does not. A cell outside the grid counts as blocked.
    const std::vector<Case> cases = {
        {"empty", [](CityGridTest&) {}, {0, 0}, {3, 3}, false},
        {"another object",
         [](CityGridTest& t) {
             t.grid.SetMapObject({3, 3}, std::make_shared<Piece>(5, Vector2F{1, 1}));
         },
         {0, 0},
         {3, 3},
         true},
        {"the excepted object",
         [](CityGridTest& t) {
             t.grid.SetMapObject({3, 3}, std::make_shared<Piece>(42, Vector2F{1, 1}));
         },
         {0, 0},
         {3, 3},
         false},
        {"tiles",
         [](CityGridTest& t) {
             t.grid.SetMapCell({1, 1}, std::make_shared<Piece>(5, Vector2F{1, 1}, MapObjectintTypes::Tiles));
         },
         {0, 0},
         {3, 3},
         false},
        {"a locked empty cell", [](CityGridTest& t) { t.map.Lock(3, 3, 2, 2); }, {0, 0}, {3, 3}, true},
        {"a locked sector beside the range",
         [](CityGridTest& t) { t.map.Lock(4, 0, 2, 2); },
         {0, 0},
         {3, 3},
         false},
        {"past the edge", [](CityGridTest&) {}, {8, 8}, {10, 9}, true},
        {"below the origin", [](CityGridTest&) {}, {-1, 0}, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.ClearGrid();
        map.subLockedMap->LockedSectors.clear();
        c.arrange(*this);
        // The last argument is the map id that is let through, which is why the piece with id 42
        // does not block and the one with id 5 does.
        EXPECT_EQ(grid.ContainsBlockingMapObjects(c.start, c.end, map, 42), c.blocked);
    }
}

TEST_F(CityGridTest, TheMergeAwareTestFindsTwinsAndConflicts) {
    // The object a case returns is used to build the expected reports, so a case must return null
    // when nothing is to be reported.
    struct Case {
        const char* name;
        // Puts what the rectangle (2, 2)..(3, 3) holds; returns the object that is reported.
        std::function<std::shared_ptr<IMapObject>(CityGridTest&)> arrange;
        bool conflict;
        bool reported;  // the object is reported (true, then as `value`); else (none, false)
        bool value;
        bool silent = false;  // no merge report at all
    };
    // Places a mergeable piece that covers exactly the tested rectangle and matches the key in
    // Context. Cases then spoil one condition at a time, which works because the grid holds the
    // same object.
    auto twin = [](CityGridTest& t) {
        auto object = std::make_shared<MergeablePiece>(5, Vector2F{2, 2});
        t.grid.SetMapObject({2, 2}, object);
        return object;
    };
    const std::vector<Case> cases = {
        {"empty", [](CityGridTest&) { return nullptr; }, false, false, false},
        {"a verified mergeable twin", twin, false, true, true},
        {"a twin whose merge is off",
         [&](CityGridTest& t) {
             auto object = twin(t);
             // An object that fails only a merge condition is a conflict, but it is still
             // reported, with false as the verdict.
             object->enabled = false;
             return object;
         },
         true, true, false},
        {"a twin of another level",
         [&](CityGridTest& t) {
             auto object = twin(t);
             object->key.Level = 2;
             return object;
         },
         true, true, false},
        {"a different building",
         [](CityGridTest& t) {
             auto object = std::make_shared<Piece>(5, Vector2F{1, 1});
             object->key = {8, 1, 0};
             t.grid.SetMapObject({3, 3}, object);
             return object;
         },
         true, true, false},
        {"a twin seen outside its footprint",
         [&](CityGridTest& t) {
             auto object = twin(t);
             // The cells still hold the object while its position says (6, 6), so the tested cells
             // lie outside the footprint it claims.
             object->position = {6, 6};
             return object;
         },
         true, true, false},
        {"an unverified twin",
         [&](CityGridTest& t) {
             auto object = twin(t);
             // An unverified object blocks without any merge report, not even the one that says
             // there is no candidate.
             object->verified = false;
             return object;
         },
         true, false, false, true},
        {"the merge service inactive",
         [&](CityGridTest& t) {
             t.mergeService.active = false;
             return twin(t);
         },
         true, false, false, true},
        {"no merge service",
         [&](CityGridTest& t) {
             // A missing merge service is allowed and acts like an inactive one: the twin is an
             // ordinary obstacle and nothing is reported.
             t.grid.fMergeService = nullptr;
             return twin(t);
         },
         true, false, false, true},
        {"a building on a platform",
         [](CityGridTest& t) {
             // The piece placed next has map id 5, so it counts as part of a platform and does not
             // stand in the way.
             t.platforms.ids.insert(5);
             t.grid.SetMapObject({2, 2}, std::make_shared<Piece>(5, Vector2F{2, 2}));
             return nullptr;
         },
         false, false, false},
        {"the building itself",
         [](CityGridTest& t) {
             // Map id 99 is the building that Context describes; its own old cells must not stop
             // it from being put down again.
             t.grid.SetMapObject({2, 2}, std::make_shared<Piece>(99, Vector2F{2, 2}));
             return nullptr;
         },
         false, false, false},
        {"tiles",
         [](CityGridTest& t) {
             t.grid.SetMapCell({2, 2}, std::make_shared<Piece>(5, Vector2F{1, 1}, MapObjectintTypes::Tiles));
             return nullptr;
         },
         false, false, false},
        {"a platform off its points",
         [](CityGridTest& t) {
             auto platform = std::make_shared<PlatformPiece>(5, Vector2F{2, 2});
             // Relative to (2, 2) this is cell (7, 7), outside the tested rectangle, so the
             // platform does not block it.
             platform->points = {{5, 5}};
             t.grid.SetMapObject({2, 2}, platform);
             return nullptr;
         },
         false, false, false},
        {"a platform on its points",
         [](CityGridTest& t) {
             auto platform = std::make_shared<PlatformPiece>(5, Vector2F{2, 2});
             platform->key = {8, 1, 0};
             // This point is cell (3, 3), inside the rectangle. The key makes the platform a
             // different building, so it is a conflict and not a twin.
             platform->points = {{1, 1}};
             t.grid.SetMapObject({2, 2}, platform);
             return platform;
         },
         true, true, false},
        {"a locked empty cell",
         [](CityGridTest& t) {
             t.map.Lock(3, 3, 1, 1);
             return nullptr;
         },
         true, false, false},
        {"a locked cell beside a twin",
         [&](CityGridTest& t) {
             // A locked empty cell is a conflict in the case before. Here a twin stands in the
             // same rectangle at (2, 3), and the answer is no conflict.
             t.map.Lock(3, 2, 1, 1);
             auto object = std::make_shared<MergeablePiece>(5, Vector2F{1, 1});
             t.grid.SetMapObject({2, 3}, object);
             return object;
         },
         false, true, true},
    };
    // The conflict answer must be the same with and without events; the flag may change only what
    // is sent.
    for (const bool sendEvent : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (sendEvent ? "" : ", no events"));
            grid.ClearGrid();
            map.subLockedMap->LockedSectors.clear();
            // Some cases switch the service off, remove it or fill the platform ids, so these are
            // put back before the next case is arranged.
            mergeService.active = true;
            grid.fMergeService = &mergeService;
            platforms.ids.clear();
            const std::shared_ptr<IMapObject> reported = c.arrange(*this);
            merges.clear();
            const bool conflict = grid.ContainsOtherMapObjects({2, 2}, {3, 3}, Context(), sendEvent);
            EXPECT_EQ(conflict, c.conflict);
            std::vector<MergeReport> expected;
            if (sendEvent && !c.silent) {
                if (c.reported) {
                    // With no object shown before, a found object is first announced with true,
                    // and the verdict follows as a second report. A twin thus gives true twice, a
                    // mismatch true and then false.
                    expected = {{reported, true}, {reported, c.value}};
                } else {
                    expected = {{nullptr, false}};
                }
            }
            EXPECT_EQ(merges, expected);
            // An empty rectangle forgets the report for the next case.
            grid.ContainsOtherMapObjects({8, 8}, {8, 8}, Context(), false);
        }
    }
}

TEST_F(CityGridTest, AMoveFromOneTwinToAnotherWithdrawsTheFirst) {
    auto first = std::make_shared<MergeablePiece>(5, Vector2F{1, 1});
    auto second = std::make_shared<MergeablePiece>(6, Vector2F{1, 1});
    grid.SetMapObject({1, 1}, first);
    grid.SetMapObject({5, 5}, second);
    EXPECT_FALSE(grid.ContainsOtherMapObjects({1, 1}, {1, 1}, Context(), true));
    EXPECT_FALSE(grid.ContainsOtherMapObjects({5, 5}, {5, 5}, Context(), true));
    EXPECT_FALSE(grid.ContainsOtherMapObjects({5, 5}, {5, 5}, Context(), true));
    // The first test sends two reports, the announcement and the verdict. Going over to the second
    // twin sends the withdrawal (null, false) and one verdict. Repeating the test on the same twin
    // sends just the verdict again, which makes five.
    const std::vector<MergeReport> expected = {
        {first, true}, {first, true}, {nullptr, false}, {second, true}, {second, true},
    };
    EXPECT_EQ(merges, expected);
    merges.clear();
    // Passes the given object and value straight on as a single report.
    grid.RefreshMergeBuildingState(second, false);
    EXPECT_EQ(merges, (std::vector<MergeReport>{{second, false}}));
}

// Silent tests (the placement searches, the overlay) leave the highlight the player sees alone:
// the next test that reports still withdraws the twin that was shown.
TEST_F(CityGridTest, ASilentTestDoesNotChangeWhichTwinTheNextReportWithdraws) {
    auto first = std::make_shared<MergeablePiece>(5, Vector2F{1, 1});
    auto second = std::make_shared<MergeablePiece>(6, Vector2F{1, 1});
    grid.SetMapObject({1, 1}, first);
    grid.SetMapObject({5, 5}, second);
    EXPECT_FALSE(grid.ContainsOtherMapObjects({1, 1}, {1, 1}, Context(), true));
    EXPECT_FALSE(grid.ContainsOtherMapObjects({5, 5}, {5, 5}, Context(), false));
    // With building 8 in the context the second piece is a conflict, so this covers a silent test
    // that fails as well as the silent one above that finds a twin.
    EXPECT_TRUE(grid.ContainsOtherMapObjects({4, 4}, {6, 6}, Context(99, {8, 0, 0}), false));
    EXPECT_FALSE(grid.ContainsOtherMapObjects({5, 5}, {5, 5}, Context(), true));
    // The withdrawal comes before the report of the second twin. Had a silent test replaced the
    // remembered twin, the first would have stayed highlighted and (null, false) would be absent
    // here.
    const std::vector<MergeReport> expected = {
        {first, true}, {first, true}, {nullptr, false}, {second, true}};
    EXPECT_EQ(merges, expected);
}

TEST_F(CityGridTest, CellsOutsideTheGridAreTakenForTheMergeAwareTest) {
    // One cell past the edge is enough: (9, 9) is free, but column 10 does not exist. In the last
    // check the range ends at (9, 9), the final cell of the grid, and fits.
    EXPECT_TRUE(grid.ContainsOtherMapObjects({9, 9}, {10, 9}, Context(), true));
    EXPECT_TRUE(grid.ContainsOtherMapObjects({-1, -1}, {-1, -1}, Context(), true));
    EXPECT_FALSE(grid.ContainsOtherMapObjects({8, 8}, {9, 9}, Context(), true));
}

}  // namespace city_grid_tests
}  // namespace fd
