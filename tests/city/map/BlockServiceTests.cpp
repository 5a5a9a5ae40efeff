/*
 * Checks how blocked cells on a city sector grid are computed and published, first as a pure
 * function and then through the service that keeps the result up to date. The pure part compares
 * CalculateBlockedCells with a slow recursive oracle on random grids and with hand-placed objects.
 * The service part runs BlockService inside a fixture that owns the engine, dispatcher, worker
 * pool, signals and blocker, with raw pointers wired into the service. Map changes go to the grid
 * first, then a signal or a wait asks for a pass, and ticking the engine lets the result arrive on
 * the main thread. Tests count finished passes and read the held cells, the reported state changes
 * and the log.
 */
#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "city/map/BlockService.h"
#include "city/map/CitySectors.h"
#include "city/map/GridBlockerService.h"
#include "city/map/MCityGrid.h"
#include "city/map/MUserCity.h"
#include "city/map/SectorSnapshot.h"
#include "city/mapobjects/MapBuilding.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/debug/IDebugConsoleCommands.h"
#include "core/logging/Logging.h"
#include "data/prefs/GamePrefs.h"
#include "data/resources/ScriptableObjectsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"
#include "support/CityMapStubs.h"

#include <gtest/gtest.h>

namespace fd {
namespace block_service_tests {

using engine::Vector2Int;

// The per-cell rule as a depth-first flood from each cell with a visited array of its own: slow,
// but plainly right, so the breadth-first pass is checked against it.
class FloodOracle {
public:
    // Both arguments are kept as references, so they must outlive the oracle. A temporary oracle
    // that is run in the same expression, as in the random test, meets this.
    FloodOracle(const SectorSnapshot& snapshot, const BlockedCellsInput& input) : s(snapshot), in(input) {}

    // Each cell is decided on its own, which costs one whole flood per cell. The order of the
    // rules matters: the target is skipped first and stays 0 even when it is static or locked,
    // then static and locked cells become 1 whatever the skip switch says, and the flood decides
    // what is left.
    std::vector<std::uint8_t> Run() {
        std::vector<std::uint8_t> blocked(s.ObjectAt.size(), 0);
        for (int x = 0; x < s.Width; ++x) {
            for (int y = 0; y < s.Height; ++y) {
                const Vector2Int cell{x, y};
                const std::size_t at = s.Index(cell);
                if (cell == in.Target) {
                    continue;
                }
                if (IsStatic(at) || s.LockedSubSector[at] != 0) {
                    blocked[at] = 1;
                } else if (in.SkipBlockedChecks) {
                    blocked[at] = 0;
                } else {
                    // A fresh array per cell is needed because marks left by an earlier flood
                    // would close off routes that this cell may still use.
                    std::vector<std::uint8_t> visited(s.ObjectAt.size(), 0);
                    blocked[at] = HasPath(cell, visited) ? 0 : 1;
                }
            }
        }
        return blocked;
    }

private:
    // An input without static cells leaves the vector empty, so the size test makes every cell
    // count as not static instead of reading past the end.
    bool IsStatic(std::size_t at) const { return at < in.StaticCells.size() && in.StaticCells[at] != 0; }
    // Tells whether the flood may enter a cell. With obstacles disabled even static and locked
    // cells let a path through, although Run still marks those cells themselves as blocked. The
    // cell must lie in the grid, because its index is used unchecked; HasPath tests that before it
    // calls.
    bool Blocks(Vector2Int cell) const {
        if (in.DisableObstacles) {
            return false;
        }
        const std::size_t at = s.Index(cell);
        const SnapshotObject* object = s.ObjectOn(cell);
        return IsStatic(at) || s.LockedSubSector[at] != 0 || (object != nullptr && object->BlockPath);
    }
    // Recursive search for the target that shares one visited array along the whole flood, so each
    // cell is entered at most once and the depth stays within the number of cells. It returns true
    // as soon as one branch reaches the target.
    bool HasPath(Vector2Int cell, std::vector<std::uint8_t>& visited) const {
        visited[s.Index(cell)] = 1;
        std::vector<Vector2Int> start{cell};
        const SnapshotObject* object = s.ObjectOn(cell);
        // A wide object's origin speaks for the whole object: its search leaves from all border
        // cells. With origin (3, 3) and footprint 3 x 3 that is eight start cells, all but (4, 4).
        // The same holds when the flood passes through the origin of a wide object that does not
        // block.
        if (object != nullptr && object->Footprint.x > 1 && object->Origin == cell) {
            start.clear();
            for (int x = object->Origin.x; x < object->Origin.x + object->Footprint.x; ++x) {
                for (int y = object->Origin.y; y < object->Origin.y + object->Footprint.y; ++y) {
                    if (x == object->Origin.x || x == object->Origin.x + object->Footprint.x - 1 ||
                        y == object->Origin.y || y == object->Origin.y + object->Footprint.y - 1) {
                        start.push_back({x, y});
                    }
                }
            }
        }
        for (const Vector2Int from : start) {
            for (const Vector2Int direction :
                 {Vector2Int{-1, 0}, Vector2Int{1, 0}, Vector2Int{0, -1}, Vector2Int{0, 1}}) {
                const Vector2Int next = from + direction;
                // Start cells of a footprint that hangs over the edge can lie outside the grid
                // themselves. They are never used as an index; just their neighbours are, after
                // this bounds test.
                if (!s.Contains(next) || visited[s.Index(next)] != 0) {
                    continue;
                }
                // The target is tested before Blocks, so an object, lock or static mark on the
                // target does not stop a path from ending there. A target outside the grid fails
                // the bounds test above and is therefore never found.
                if (next == in.Target) {
                    return true;
                }
                if (Blocks(next)) {
                    // Marking the obstacle as visited saves testing it again when the flood meets
                    // it from another side.
                    visited[s.Index(next)] = 1;
                    continue;
                }
                if (HasPath(next, visited)) {
                    return true;
                }
            }
        }
        return false;
    }

    const SectorSnapshot& s;
    const BlockedCellsInput& in;
};

// The per-cell vectors must all hold width times height entries, since one index from the snapshot
// is used for each of them. The result has no objects, locks or reasons, so a test adds just what
// it needs.
SectorSnapshot EmptySnapshot(int width, int height) {
    SectorSnapshot snapshot;
    snapshot.Width = width;
    snapshot.Height = height;
    const auto cells = static_cast<std::size_t>(width * height);
    snapshot.ObjectAt.assign(cells, SectorSnapshot::kEmpty);
    snapshot.LockedSubSector.assign(cells, 0);
    snapshot.Reasons.assign(cells, 0);
    snapshot.PlatformPoint.assign(cells, 0);
    return snapshot;
}

// Puts an object on the in-grid cells of its footprint that are still free.
void Place(SectorSnapshot& snapshot, Vector2Int origin, Vector2Int footprint, bool blockPath) {
    SnapshotObject object;
    object.MapId = static_cast<int>(snapshot.Objects.size()) + 1;
    object.Origin = origin;
    object.Footprint = footprint;
    object.BlockPath = blockPath;
    // Taken before the push, so it is the position the new object is about to get in the list; the
    // map id is one higher and starts at 1.
    const auto index = static_cast<std::int32_t>(snapshot.Objects.size());
    snapshot.Objects.push_back(object);
    for (int x = origin.x; x < origin.x + footprint.x; ++x) {
        for (int y = origin.y; y < origin.y + footprint.y; ++y) {
            if (snapshot.Contains(x, y) &&
                snapshot.ObjectAt[snapshot.Index(x, y)] == SectorSnapshot::kEmpty) {
                snapshot.ObjectAt[snapshot.Index(x, y)] = index;
            }
        }
    }
}

// Draws the grid for failure messages with '#' for a non-zero cell. Rows run from the highest y
// down, so y grows upwards in the text and the last line is row 0.
std::string Picture(const SectorSnapshot& snapshot, const std::vector<std::uint8_t>& cells) {
    std::string text;
    for (int y = snapshot.Height - 1; y >= 0; --y) {
        for (int x = 0; x < snapshot.Width; ++x) {
            text += cells[snapshot.Index(x, y)] != 0 ? '#' : '.';
        }
        text += '\n';
    }
    return text;
}

TEST(BlockedCellsPassTest, EqualsThePerCellFloodOnRandomGrids) {
    // The seed is fixed, so with the same standard library a failing round number leads to the
    // same grid on the next run.
    std::mt19937 random(20261228);
    const auto roll = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int width = roll(2, 14);
        const int height = roll(2, 14);
        SectorSnapshot snapshot = EmptySnapshot(width, height);
        // Wide and single objects, some reaching past the grid's edges.
        const int objects = roll(0, width * height / 3);
        for (int i = 0; i < objects; ++i) {
            const bool wide = roll(0, 3) == 0;
            const Vector2Int footprint =
                wide ? Vector2Int{roll(2, 4), roll(1, 4)} : Vector2Int{1, roll(1, 2)};
            // An origin of -1 puts the first column or row outside the grid, and two objects out
            // of three block the path on average.
            Place(snapshot, {roll(-1, width - 1), roll(-1, height - 1)}, footprint, roll(0, 2) != 0);
        }
        // Locked sub-sectors as rectangles.
        for (int i = roll(0, 2); i > 0; --i) {
            const int x0 = roll(0, width - 1);
            const int y0 = roll(0, height - 1);
            // The limits are rolled anew at each check, so the columns of one patch can differ in
            // height. Each limit is at least one past the start, so at least one cell is locked,
            // and a patch spans no more than four cells either way.
            for (int x = x0; x < std::min(width, x0 + roll(1, 4)); ++x) {
                for (int y = y0; y < std::min(height, y0 + roll(1, 4)); ++y) {
                    snapshot.LockedSubSector[snapshot.Index(x, y)] = 1;
                }
            }
        }
        BlockedCellsInput input;
        input.StaticCells.assign(snapshot.ObjectAt.size(), 0);
        // About one cell in ten is static, on top of whatever object or lock it already has, so
        // the rules also meet in combination.
        for (std::uint8_t& cell : input.StaticCells) {
            cell = roll(0, 9) == 0 ? 1 : 0;
        }
        // The target may stand on a blocking cell, and rarely lies outside the grid.
        input.Target =
            roll(0, 19) == 0 ? Vector2Int{width, 0} : Vector2Int{roll(0, width - 1), roll(0, height - 1)};
        input.DisableObstacles = roll(0, 9) == 0;
        input.SkipBlockedChecks = roll(0, 9) == 0;

        const std::vector<std::uint8_t> expected = FloodOracle(snapshot, input).Run();
        const std::vector<std::uint8_t> actual = CalculateBlockedCells(snapshot, input);
        // Stops at the first differing grid, since the two pictures of one round are enough to see
        // which cells disagree.
        ASSERT_EQ(actual, expected) << "expected\n"
                                    << Picture(snapshot, expected) << "actual\n"
                                    << Picture(snapshot, actual);
    }
}

TEST(BlockedCellsPassTest, WideObjectsStartFromTheirBorderAndTheTargetNeverBlocks) {
    struct Case {
        const char* name;
        Vector2Int origin;
        Vector2Int footprint;
        std::vector<Vector2Int> free;
        std::vector<Vector2Int> blocked;
    };
    const std::vector<Case> cases{
        // The origin reaches out through the whole border; the centre has only the object around it.
        {"3 x 3 in open ground",
         {3, 3},
         {3, 3},
         {{3, 3}, {4, 3}, {5, 3}, {3, 4}, {5, 4}, {3, 5}, {4, 5}, {5, 5}},
         {{4, 4}}},
        // Only a wide object's origin starts from its border: a one-column object's centre does not.
        {"1 x 3 column", {3, 3}, {1, 3}, {{3, 3}, {3, 5}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectorSnapshot snapshot = EmptySnapshot(9, 9);
        Place(snapshot, c.origin, c.footprint, true);
        BlockedCellsInput input;
        // The input keeps its default target and has no static cells, so the result depends on the
        // placed object alone. In the 3 x 3 case (4, 4) has four blocking neighbours and becomes
        // 1, while (4, 3) steps out to (4, 2) and stays 0.
        const std::vector<std::uint8_t> cells = CalculateBlockedCells(snapshot, input);
        for (const Vector2Int cell : c.free) {
            EXPECT_EQ(cells[snapshot.Index(cell)], 0) << cell.x << "," << cell.y;
        }
        for (const Vector2Int cell : c.blocked) {
            EXPECT_EQ(cells[snapshot.Index(cell)], 1) << cell.x << "," << cell.y;
        }
    }

    // A cell beside an unmovable target reaches it, though the target itself blocks a path.
    SectorSnapshot snapshot = EmptySnapshot(5, 5);
    // The first object stands on the target itself. The other three close the left, right and
    // lower sides of (2, 1), which leaves (2, 2) above it as the one way out.
    for (const Vector2Int cell : {Vector2Int{2, 2}, Vector2Int{1, 1}, Vector2Int{3, 1}, Vector2Int{2, 0}}) {
        Place(snapshot, cell, {1, 1}, true);
    }
    BlockedCellsInput input;
    input.Target = {2, 2};
    const std::vector<std::uint8_t> cells = CalculateBlockedCells(snapshot, input);
    EXPECT_EQ(cells[snapshot.Index(2, 1)], 0) << "touches the target";
    EXPECT_EQ(cells[snapshot.Index(2, 2)], 0) << "the target";
    input.StaticCells.assign(snapshot.ObjectAt.size(), 0);
    // A static mark is judged before any path is looked for, so touching the target no longer
    // helps this cell.
    input.StaticCells[snapshot.Index(2, 1)] = 1;
    EXPECT_EQ(CalculateBlockedCells(snapshot, input)[snapshot.Index(2, 1)], 1) << "unless it is static";
}

// A sector map over a real grid whose grid can break, so that a pass fails.
class GridMap final : public test::StubCityMap {
public:
    // The grid and the sub-sector map are set here because the service reads the sector's kind,
    // its cells and its locks through the map interface.
    GridMap(BusinessSectorsTypes kind, int width, int height) {
        sector = kind;
        grid->CreateGrid(width, height);
        subLockedMap = std::make_shared<CitySubLockedMap>();
    }
    ICityGrid& CityGrid() override { return Grid(); }
    const ICityGrid& CityGrid() const override { return Grid(); }
    using StubCityMap::GetMapObject;
    // Asks the grid directly and so keeps working while the map is broken; only access through
    // Grid() throws. The base class's other overloads stay visible through the using line above,
    // as this override would hide them otherwise.
    std::shared_ptr<IMapObject> GetMapObject(Vector2F position) const override {
        return grid->GetMapObject(position);
    }

    // Both CityGrid overloads come through here, so setting the flag makes the next grid access
    // throw, on whichever thread it happens.
    ICityGrid& Grid() const {
        if (broken) {
            throw std::runtime_error("the grid is gone");
        }
        return *grid;
    }

    std::shared_ptr<MCityGrid> grid = std::make_shared<MCityGrid>();
    bool broken = false;
};

// Area data held in memory. Loading does nothing and does not call its callback, so a test has to
// fill the sectors before the service is started.
class FakeAreas final : public ICityAreaData {
public:
    const std::vector<std::shared_ptr<ISectorArea>>& Areas() const override { return areas; }
    const std::vector<std::shared_ptr<LockedSector>>& Sectors() const override { return sectors; }
    const std::string& DataHash() const override { return hash; }
    void DataHash(std::string value) override { hash = std::move(value); }
    void LoadData(IServerCommunicator&, ILocalDataManager&, LoadedCallback) override {}

    // Adds a locked rectangle for one sector kind. It reaches the area data but not the map's own
    // locked sub-sectors; a test that needs both must add the same sector there too.
    void Add(BusinessSectorsTypes kind, int x, int y, int width, int height) {
        auto sector = std::make_shared<LockedSector>();
        sector->BusinessSectorIdValue = Id<IBusinessSector>(static_cast<int>(kind));
        sector->X = x;
        sector->Y = y;
        sector->Width = width;
        sector->Height = height;
        sectors.push_back(sector);
    }

    std::vector<std::shared_ptr<ISectorArea>> areas;
    std::vector<std::shared_ptr<LockedSector>> sectors;
    std::string hash;
};

// Builds a building without putting it on a grid. Most tests pass unmovable as true, since such
// objects form the walls that cut cells off.
std::shared_ptr<MapBuilding> Building(int mapId, Vector2Int at, Vector2Int size, bool unmovable,
                                      BusinessSectorsTypes kind = BusinessSectorsTypes::Town) {
    auto building = std::make_shared<MapBuilding>();
    building->MapID(Id_IMapObject(mapId));
    building->MapPosition(Vector2F(at.x, at.y));
    building->Dimensions(Vector2F(size.x, size.y));
    building->IsMovable(!unmovable);
    building->SectorId(Id<IBusinessSector>(static_cast<int>(kind)));
    return building;
}

const Id<IBusinessSector> kTown{static_cast<int>(BusinessSectorsTypes::Town)};

class BlockServiceTest : public ::testing::Test {
protected:
    // Counts the passes that finished and were announced. The first computation inside Init is not
    // announced, so the count is still 0 right after Start.
    BlockServiceTest() {
        executed.AddListener([this] { ++passes; }).Forget();
    }
    // Channels are opened for each test so that the messages looked up through the log capture are
    // really written, and closed again afterwards so that other tests start without them.
    void SetUp() override { Logging::ActiveChannels(LoggingChannel::All); }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    // Writes to the town's grid without dispatching a signal. The service learns of the object
    // from its first computation or from the next pass that something else asks for.
    std::shared_ptr<MapBuilding> Put(int mapId, Vector2Int at, Vector2Int size = {1, 1},
                                     bool unmovable = true) {
        auto building = Building(mapId, at, size, unmovable);
        town->grid->SetMapObject(at, building);
        return building;
    }
    // The four side neighbours of `cell` as unmovable objects.
    std::vector<std::shared_ptr<MapBuilding>> WallAround(Vector2Int cell) {
        std::vector<std::shared_ptr<MapBuilding>> wall;
        // Ids become 101 to 104 in the order left, right, below, above, so wall[1] is the
        // neighbour on the right. The enclosed-cell test relies on that order.
        int id = 100;
        for (const Vector2Int side :
             {Vector2Int{-1, 0}, Vector2Int{1, 0}, Vector2Int{0, -1}, Vector2Int{0, 1}}) {
            wall.push_back(Put(++id, cell + side));
        }
        return wall;
    }

    // Gives the service the fixture's city, areas, grid blocker, preferences, settings assets (an
    // empty store: no cloud or cliff configs), frames, workers and signals.
    void Wire(BlockService& target) {
        // The service receives plain pointers to fixture members, so it must not outlive the
        // fixture. The debug console is left out here, and the one test that needs it sets it by
        // hand.
        target.jGridBlockerService = &blocker;
        target.jGamePrefs = &prefs;
        target.jScriptableObjects = &scriptableObjects;
        target.jUserCity = &city;
        target.jCityAreaData = &areas;
        target.jFrameHooks = &engine;
        target.jWorkerPool = &pool;
        target.jDispatcher = &dispatcher;
        target.jSignalOnMapObjectRemoved = &removed;
        target.jMapObjectAddedSignal = &added;
        target.jSignalOnSubSectorsUpdated = &subSectors;
        target.jSignalOnRecaclutationExecuted = &executed;
    }
    // The listener is added before Init so that reports from the first computation are recorded as
    // well.
    void Start() {
        service = std::make_unique<BlockService>();
        Wire(*service);
        service->OnCellStateChanged()
            .AddListener([this](Id<IBusinessSector>, Vector2Int cell, bool blocked) {
                told.push_back({cell, blocked});
            })
            .Forget();
        // The town is added just when the city has no maps. A test that replaces the town must
        // clear the list first, or the service would go on with the old map; later starts in the
        // same test reuse the map already listed.
        if (city.CityMaps().empty()) {
            city.CityMaps().push_back(town);
        }
        service->Init();
        service->PostInit();
    }
    // Frames with the workers' jobs finished before each one, so that results arrive in order.
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            // A job started during one tick is thus finished before the next, which makes the
            // number of frames a test needs repeatable. The concurrency test ticks the engine
            // directly to avoid this order.
            pool.WaitIdle();
            engine.Tick(0.016f);
        }
    }
    // Looks for one given reason, so a cell held for another reason gives false. IsBlocked on the
    // blocker is used where no reason at all may remain.
    bool Held(Vector2Int cell, BlockReason reason) const {
        return blocker.GetBlockedState(kTown, cell, {reason});
    }

    struct Told {
        Vector2Int cell;
        bool blocked;
    };

    // Members are built in this order and destroyed in reverse. The engine comes first because the
    // dispatcher is constructed from it.
    engine::Engine engine;
    rx::MainThreadDispatcher dispatcher{engine};
    tasks::WorkerPool pool{2};
    GridBlockerService blocker;
    MUserCity city;
    FakeAreas areas;
    GamePrefs prefs;
    ScriptableObjectsManager scriptableObjects;
    SignalOnMapObjectRemoved removed;
    MapObjectAddedSignal added;
    SignalOnSubSectorsUpdated subSectors;
    SignalOnRecaclutationExecuted executed;
    std::shared_ptr<GridMap> town = std::make_shared<GridMap>(BusinessSectorsTypes::Town, 8, 8);
    int passes = 0;
    std::vector<Told> told;
    // Declared last, so it is destroyed first, while the signals, blocker, workers and engine it
    // points to still exist.
    std::unique_ptr<BlockService> service;
};

TEST_F(BlockServiceTest, AnEnclosedCellIsBlockedAndFreedOneFrameAfterAWallIsRemoved) {
    struct Case {
        const char* name;
        bool occupied;  // a movable building stands in the pocket
    };
    for (const Case& c : {Case{"free pocket", false}, Case{"occupied pocket", true}}) {
        SCOPED_TRACE(c.name);
        town = std::make_shared<GridMap>(BusinessSectorsTypes::Town, 8, 8);
        // Without this, Start would find the previous case's map in the list and not add the new
        // town.
        city.CityMaps().clear();
        told.clear();
        passes = 0;
        const Vector2Int pocket{4, 4};
        auto wall = WallAround(pocket);
        if (c.occupied) {
            Put(50, pocket, {1, 1}, false);
        }
        Start();

        // No frame has run yet, so the first computation is finished by the time Start returns.
        EXPECT_TRUE(service->IsCellBlocked(BusinessSectorsTypes::Town, pocket));
        EXPECT_FALSE(service->IsCellBlocked(BusinessSectorsTypes::Town, {3, 4})) << "the wall reaches out";
        // A free pocket is held in the grid blocker. With a building on it nothing is held and the
        // change goes out through the signal instead, which gives one report.
        EXPECT_EQ(Held(pocket, BlockReason::UnmovableBlockPath), !c.occupied);
        ASSERT_EQ(told.size(), c.occupied ? 1u : 0u) << "an occupied cell reports instead of being held";

        // The object leaves the grid before the signal goes out, so the pass that the signal asks
        // for sees the gap at (5, 4).
        town->grid->RemoveMapObject({5, 4}, wall[1]);
        removed.Dispatch(wall[1]);
        EXPECT_TRUE(service->IsCellBlocked(BusinessSectorsTypes::Town, pocket))
            << "not before the next frame";
        RunFrames(3);
        EXPECT_FALSE(service->IsCellBlocked(BusinessSectorsTypes::Town, pocket));
        EXPECT_FALSE(blocker.IsBlocked(kTown, pocket)) << "the hold is released";
        EXPECT_EQ(passes, 1);
        if (c.occupied) {
            ASSERT_EQ(told.size(), 2u);
            EXPECT_EQ(told[1].cell, pocket);
            EXPECT_FALSE(told[1].blocked);
        }
        // The old service must be gone before the next case dispatches on the shared signals, or
        // it would answer them too and spoil the pass count.
        service.reset();
    }
}

TEST_F(BlockServiceTest, TheTargetComesFromTheFirstFreeCellBesideTheLockedSectors) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> sectors;  // kind, x, y, width, height
        Vector2Int target;
    };
    // Sector rows hold plain integers, so the kinds are converted once here.
    const int townId = static_cast<int>(BusinessSectorsTypes::Town);
    const int farmId = static_cast<int>(BusinessSectorsTypes::Farm);
    const std::vector<Case> cases{
        {"no locked sectors", {}, {0, 0}},
        {"another sector's only", {{farmId, 0, 0, 6, 6}}, {0, 0}},
        {"first free cell of column 0", {{townId, 0, 0, 1, 2}, {townId, 4, 5, 1, 1}}, {0, 2}},
        // The scan stops before the box's last column and row; a target left under a locked
        // sector would cut off the whole sector, so the first free cell of the grid is taken.
        {"the box scan finds nothing and (0, 0) is locked", {{townId, 0, 0, 2, 5}}, {0, 5}},
        {"the box scan is empty and (0, 0) is free", {{townId, 0, 1, 1, 3}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        areas.sectors.clear();
        town->subLockedMap->LockedSectors.clear();
        // Area sectors supply the box from which the target is sought. Rows of another kind go
        // into the area data alone, so the town has to ignore them.
        for (const auto& s : c.sectors) {
            areas.Add(static_cast<BusinessSectorsTypes>(s[0]), s[1], s[2], s[3], s[4]);
            if (s[0] == townId) {
                // The map's locked sub-sectors are the same sectors.
                auto entry = std::make_shared<CityLockedSector>();
                entry->LockedSector = areas.sectors.back();
                town->subLockedMap->LockedSectors.push_back(entry);
            }
        }
        Start();
        // In the 2 x 5 case the box scan covers column 0 up to y = 3, all of it locked. The search
        // of the whole grid also goes column by column, which gives (0, 5) and not (2, 0).
        EXPECT_EQ(service->TargetPosition(BusinessSectorsTypes::Town), c.target);
        // The far corner is free and unlocked in every case, so it would turn blocked if the
        // chosen target were cut off from open ground.
        EXPECT_FALSE(service->IsCellBlocked(BusinessSectorsTypes::Town, {7, 7})) << "open ground reaches it";
        service.reset();
    }
}

TEST_F(BlockServiceTest, RequestsInOneFrameFoldAndAWaitDuringAPassWaitsForTheNextOne) {
    Start();
    // Two kinds of request are mixed, five of each, to show that they fold into the same pending
    // pass.
    for (int i = 0; i < 5; ++i) {
        service->NeedRecalculateGrid();
        subSectors.Dispatch();
    }
    removed.Dispatch(Building(9, {1, 1}, {1, 1}, false));  // movable: no request
    RunFrames(4);
    EXPECT_EQ(passes, 1) << "ten requests with a frame wait, one pass";

    int firstAt = -1;
    int secondAt = -1;
    // Starts the second pass at once. The next wait arrives while that pass is still under way,
    // and its result may miss newer changes, so a third pass has to follow.
    service->WaitRecalculate([&] { firstAt = passes; });
    EXPECT_EQ(firstAt, -1) << "the pass runs on a worker";
    service->WaitRecalculate([&] { secondAt = passes; });
    RunFrames(5);
    EXPECT_EQ(passes, 3) << "the second wait asked for a further full pass";
    EXPECT_EQ(secondAt, 3);
    // The callback stores the pass count at the moment it runs. A value of 3 therefore shows that
    // the first waiter was held back until the added pass was done too.
    EXPECT_EQ(firstAt, 3) << "waiters resume when the loop ends";
}

TEST_F(BlockServiceTest, AFailedPassStillEndsItsWaitersAndTheNextRequestStartsAgain) {
    Start();
    // Set after Start, because the first computation needs a working grid.
    town->broken = true;
    int finished = 0;
    engine::ScopedLogCapture log;
    service->WaitRecalculate([&] { ++finished; });
    RunFrames(2);
    // The waiter is called although the pass failed, while the pass count stays at 0 since nothing
    // was applied or announced. Callers waiting for a pass cannot hang on an error.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(passes, 0);
    const auto messages = log.PlainMessages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
        return m.find("the grid is gone") != std::string::npos;
    }));

    // The failed loop has already ended, as the finished count shows, so the repaired grid is
    // first read by the request below.
    town->broken = false;
    service->WaitRecalculate([&] { ++finished; });
    RunFrames(3);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(passes, 1) << "one pass, not the failed loop's leftovers too";
}

TEST_F(BlockServiceTest, CliffDataGoesByKindAndOtherKindsAreLoggedAndIgnored) {
    auto farm = std::make_shared<GridMap>(BusinessSectorsTypes::Farm, 6, 6);
    city.CityMaps() = {town, farm};
    // A walled pocket in the farm: never path-blocked there.
    farm->grid->SetMapObject({1, 2}, Building(1, {1, 2}, {1, 1}, true, BusinessSectorsTypes::Farm));
    farm->grid->SetMapObject({3, 2}, Building(2, {3, 2}, {1, 1}, true, BusinessSectorsTypes::Farm));
    farm->grid->SetMapObject({2, 1}, Building(3, {2, 1}, {1, 1}, true, BusinessSectorsTypes::Farm));
    farm->grid->SetMapObject({2, 3}, Building(4, {2, 3}, {1, 1}, true, BusinessSectorsTypes::Farm));
    std::vector<CliffSectorData> cliffs(3);
    cliffs[0].BusinessSectorsTypes = BusinessSectorsTypes::Town;
    // One record per outcome: an unexpected kind, two static kinds, a connector that is held but
    // not static, and a position beyond the 8 x 8 town.
    cliffs[0].CliffData = {{3, 4, BlockReason::LockedArea},
                           {1, 1, BlockReason::CliffBlocker},
                           {2, 1, BlockReason::UnplayableArea},
                           {3, 1, BlockReason::Connector},
                           {20, 1, BlockReason::CliffBlocker}};
    cliffs[1].BusinessSectorsTypes = BusinessSectorsTypes::Farm;
    cliffs[1].CliffData = {{0, 5, BlockReason::CliffBlocker}};
    cliffs[2].BusinessSectorsTypes = BusinessSectorsTypes::Global;
    cliffs[2].CliffData = {{0, 0, BlockReason::LockedArea}};
    engine::ScopedLogCapture log;
    // This first service just reads the records, so the messages can be counted before Init adds
    // anything. The unexpected kind listed under Global leaves no message, hence a count of 1.
    service = std::make_unique<BlockService>();
    Wire(*service);
    service->InitCliffsData(cliffs);
    const auto messages = log.PlainMessages();
    ASSERT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& m) {
                                return m.find("unexpected type of cliff") != std::string::npos;
                            }),
              1)
        << "another sector's records are skipped silently";
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
        return m.find("unexpected type of cliff LockedArea x3 y4") != std::string::npos;
    }));
    service.reset();

    service = std::make_unique<BlockService>();
    Wire(*service);
    // The records must be handed over before Init, whose first computation then treats the cliff
    // and unplayable cells as static.
    service->InitCliffsData(cliffs);
    service->Init();
    EXPECT_TRUE(Held({1, 1}, BlockReason::CliffBlocker));
    EXPECT_TRUE(Held({2, 1}, BlockReason::UnplayableArea));
    EXPECT_TRUE(Held({3, 1}, BlockReason::Connector));
    EXPECT_FALSE(blocker.IsBlocked(kTown, {3, 4})) << "the record of another kind is ignored";
    EXPECT_TRUE(service->IsCellBlocked(BusinessSectorsTypes::Town, {1, 1}));
    EXPECT_TRUE(service->IsCellBlocked(BusinessSectorsTypes::Town, {2, 1}));
    EXPECT_FALSE(service->IsCellBlocked(BusinessSectorsTypes::Town, {3, 1})) << "connectors are not static";
    EXPECT_FALSE(service->IsCellBlocked(BusinessSectorsTypes::Town, {20, 1})) << "outside the grid";

    const Id<IBusinessSector> farmId{static_cast<int>(BusinessSectorsTypes::Farm)};
    EXPECT_TRUE(blocker.GetBlockedState(farmId, {0, 5}, {BlockReason::CliffBlocker}));
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) {
            // This includes (0, 5), which the blocker holds for its cliff while the service still
            // reports it as not blocked. A kind without a map also answers false for each
            // position.
            EXPECT_FALSE(service->IsCellBlocked(BusinessSectorsTypes::Farm, {x, y})) << x << "," << y;
            EXPECT_FALSE(service->IsCellBlocked(BusinessSectorsTypes::HeavyIndustry, {x, y}));
        }
    }
    EXPECT_FALSE(blocker.IsBlocked(farmId, {2, 2})) << "the farm's pocket is not held";
    EXPECT_EQ(service->GetMap(BusinessSectorsTypes::HeavyIndustry), nullptr) << "no map: skipped";
    EXPECT_EQ(service->GetMap(BusinessSectorsTypes::Farm), farm);
    EXPECT_EQ(service->GetGrid(BusinessSectorsTypes::Global), nullptr);
}

TEST_F(BlockServiceTest, AnUnmovableObjectAddedOnHeldCellsReleasesThem) {
    WallAround({4, 4});
    Start();
    ASSERT_TRUE(Held({4, 4}, BlockReason::UnmovableBlockPath));
    auto filler = Building(60, {4, 4}, {1, 1}, true);
    // The grid already contains the object when the signal arrives. The hold is then dropped
    // inside the dispatch, without a frame or a pass.
    town->grid->SetMapObject({4, 4}, filler);
    bool completed = false;
    added.Dispatch({4, 4}, filler, [&completed] { completed = true; });
    EXPECT_FALSE(Held({4, 4}, BlockReason::UnmovableBlockPath));
    EXPECT_FALSE(completed) << "the completion is not the service's to call";
    EXPECT_EQ(passes, 0) << "no recalculation";

    // The second call must not add a second hold, since a single release has to free the cell
    // again.
    service->SetBlocked(BusinessSectorsTypes::Town, {0, 7}, true);
    service->SetBlocked(BusinessSectorsTypes::Town, {0, 7}, true);
    service->SetBlocked(BusinessSectorsTypes::Town, {0, 7}, false);
    EXPECT_FALSE(blocker.IsBlocked(kTown, {0, 7})) << "the service holds a cell once";

    service->Dispose();
    // Removing this unmovable object would ask for a pass if the service were still subscribed, as
    // the enclosed-cell test shows.
    removed.Dispatch(filler);
    RunFrames(3);
    EXPECT_EQ(passes, 0) << "disposed: no longer listening";
}

// Debug console whose blocked-check answer can be changed during a test. The service consults it
// again for later passes, so a change has no effect on results already applied.
class SkipSwitch final : public IDebugConsoleCommands {
public:
    bool ShouldSkipPopulationChecks() const override { return false; }
    bool ShouldSkipBlockedChecks() const override { return skip; }
    bool skip = false;
};

TEST_F(BlockServiceTest, TheDebugSwitchFreesCutOffCellsFromTheNextPassButNotStaticOnes) {
    SkipSwitch debug;
    WallAround({4, 4});
    std::vector<CliffSectorData> cliffs(1);
    cliffs[0].BusinessSectorsTypes = BusinessSectorsTypes::Town;
    cliffs[0].CliffData = {{0, 7, BlockReason::CliffBlocker}};
    service = std::make_unique<BlockService>();
    Wire(*service);
    service->InitCliffsData(cliffs);
    // Has to be set before Init. Start is not used because the cliff records also need to reach
    // the service before its first computation.
    service->jDebugConsoleCommands = &debug;
    city.CityMaps().push_back(town);
    service->Init();
    ASSERT_TRUE(service->IsCellBlocked(BusinessSectorsTypes::Town, {4, 4}));

    debug.skip = true;
    bool finished = false;
    // Flipping the switch asks for nothing by itself, so a pass is requested here. That pass frees
    // the pocket at (4, 4), which is merely cut off, and releases its hold.
    service->WaitRecalculate([&finished] { finished = true; });
    RunFrames(3);
    ASSERT_TRUE(finished);
    EXPECT_FALSE(service->IsCellBlocked(BusinessSectorsTypes::Town, {4, 4}));
    EXPECT_FALSE(Held({4, 4}, BlockReason::UnmovableBlockPath));
    EXPECT_TRUE(service->IsCellBlocked(BusinessSectorsTypes::Town, {0, 7})) << "a cliff stays blocked";
    EXPECT_TRUE(Held({0, 7}, BlockReason::CliffBlocker));
}

// Passes run on real workers while the main thread adds, moves and removes objects and locks
// sub-sectors on the live map; every result is applied on the main thread, and the last pass
// equals a fresh computation of the final map.
TEST_F(BlockServiceTest, ConcurrencyPassesOnWorkersWhileTheMainThreadChangesTheMap) {
    town = std::make_shared<GridMap>(BusinessSectorsTypes::Town, 24, 24);
    city.CityMaps().clear();
    Start();
    const std::thread::id main = std::this_thread::get_id();
    bool offMain = false;
    // Any report from another thread turns the flag on for good. The plain bool is enough as long
    // as reports do come on the main thread, which is what the test checks.
    service->OnCellStateChanged()
        .AddListener(
            [&](Id<IBusinessSector>, Vector2Int, bool) { offMain |= std::this_thread::get_id() != main; })
        .Forget();
    executed.AddListener([&] { offMain |= std::this_thread::get_id() != main; }).Forget();

    std::mt19937 random(7);
    const auto roll = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<std::shared_ptr<MapBuilding>> placed;
    for (int step = 0; step < 300; ++step) {
        const int action = roll(0, 9);
        // Half of the steps add an object, and an empty list forces an addition so that the move
        // and remove branches have something to pick.
        if (action < 5 || placed.empty()) {
            // Origins stay within 1 to 22, so even a two-cell footprint ends at x = 23, inside the
            // 24 x 24 grid. Just the origin cell is checked for being free; the second cell may
            // already be taken.
            const Vector2Int at{roll(1, 22), roll(1, 22)};
            if (town->grid->GetMapObject(Vector2F(at.x, at.y)) == nullptr) {
                auto building = Building(1000 + step, at, {roll(1, 2), 1}, roll(0, 3) != 0);
                town->grid->SetMapObject(at, building);
                placed.push_back(building);
            }
        } else if (action < 7) {
            auto& building = placed[static_cast<std::size_t>(roll(0, static_cast<int>(placed.size()) - 1))];
            // Read before the move, because the grid needs the cell the building comes from. Moves
            // and additions dispatch no signal here, so the service sees them with a later pass.
            const Vector2Int from{building->MapPosition().intX(), building->MapPosition().intY()};
            town->grid->MoveMapObject(from, {roll(1, 22), roll(1, 22)}, building);
        } else if (action < 9) {
            const auto index = static_cast<std::size_t>(roll(0, static_cast<int>(placed.size()) - 1));
            // A copy of the pointer, not a reference into the list: the erase below would leave a
            // reference naming another entry or none, while the signal still needs this building.
            const auto building = placed[index];
            town->grid->RemoveMapObject({building->MapPosition().intX(), building->MapPosition().intY()},
                                        building);
            placed.erase(placed.begin() + static_cast<std::ptrdiff_t>(index));
            removed.Dispatch(building);
        } else {
            auto sector = std::make_shared<LockedSector>();
            // Corners up to 20 with a size of 3 keep the locked square within the grid.
            sector->X = roll(0, 20);
            sector->Y = roll(0, 20);
            sector->Width = 3;
            sector->Height = 3;
            auto entry = std::make_shared<CityLockedSector>();
            entry->LockedSector = sector;
            town->subLockedMap->LockedSectors.push_back(entry);
            subSectors.Dispatch();
        }
        if (step % 7 == 0) {
            // Asks for a pass every seventh step, which covers stretches without a removal or a
            // lock. There is nothing to call back, so the callback is empty.
            service->WaitRecalculate(nullptr);
        }
        engine.Tick(0.016f);  // no waiting: passes overlap the changes above
    }
    int finished = 0;
    // Needed after the last change: a running pass may have read an older map, and this wait ends
    // after a pass that has seen the final one.
    service->WaitRecalculate([&finished] { ++finished; });
    // The frame limit turns a waiter that is never called into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 200 && finished == 0; ++i) {
        RunFrames(1);
    }
    ASSERT_EQ(finished, 1);
    EXPECT_FALSE(offMain);

    // The main thread no longer changes the map, so a snapshot taken now matches what the last
    // pass read. The comparison uses a default input, which fits because this test sets no area
    // sectors, cliffs or debug switch.
    const SectorSnapshot snapshot = TakeSectorSnapshot(*town, {});
    BlockedCellsInput input;
    const std::vector<std::uint8_t> expected = CalculateBlockedCells(snapshot, input);
    const BlockService::BlockedGrid* grid = service->GetGrid(BusinessSectorsTypes::Town);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Cells, expected);
    for (int x = 0; x < snapshot.Width; ++x) {
        for (int y = 0; y < snapshot.Height; ++y) {
            const bool free = snapshot.ObjectOn({x, y}) == nullptr;
            // Holds are compared on free, unlocked cells alone. An occupied cell is reported
            // through the signal and not held, so a blocked value there would not appear in the
            // blocker.
            if (free && snapshot.LockedSubSector[snapshot.Index(x, y)] == 0) {
                EXPECT_EQ(Held({x, y}, BlockReason::UnmovableBlockPath), expected[snapshot.Index(x, y)] != 0)
                    << x << "," << y;
            }
        }
    }
}

}  // namespace block_service_tests
}  // namespace fd
