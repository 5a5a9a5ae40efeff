#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "MapObjectPlacementTestDoubles.h"
#include "city/map/PlacementGrid.h"
#include "city/map/SnapshotCellTests.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"

#include <gtest/gtest.h>

namespace fd {
namespace map_object_placement_service_tests {

using engine::Vector2Int;
using test::PlacedPiece;
using test::PlacementWorld;
using Cell = std::optional<Vector2Int>;

// The candidates a ring walk offers, in order, with every test failing.
std::vector<Vector2Int> Candidates(Vector2Int start, Vector2Int grid, Vector2Int size, std::size_t limit) {
    std::vector<Vector2Int> seen;
    FindPosition(start, grid, size, {}, [&](Vector2Int cell) {
        seen.push_back(cell);
        return false;
    });
    if (seen.size() > limit) {
        seen.resize(limit);
    }
    return seen;
}

TEST(PlacementGridTest, HoldsAreCountedPerCellAndOnlyInsideCellsChange) {
    PlacementGrid grid(4, 3);
    grid.SetBlocked({1, 1}, {2, 2}, true);
    grid.SetBlocked({2, 1}, {5, 5}, true);  // reaches past the edge: the inside cells only
    EXPECT_EQ(grid.Holds({1, 1}), 1);
    EXPECT_EQ(grid.Holds({2, 1}), 2);
    EXPECT_EQ(grid.Holds({3, 2}), 1);
    EXPECT_EQ(grid.Holds({5, 5}), 0);
    grid.SetBlocked({1, 1}, {2, 2}, false);
    EXPECT_FALSE(grid.IsBlocked(Vector2Int{1, 1}));
    EXPECT_TRUE(grid.IsBlocked(Vector2Int{2, 1})) << "the other reservation still holds the shared cell";
    grid.SetBlocked({2, 1}, {5, 5}, false);
    grid.SetBlocked({2, 1}, {5, 5}, false);  // one release too many does not go below free
    EXPECT_EQ(grid.Holds({2, 1}), 0);
    grid.SetBlocked({2, 1}, {1, 1}, true);
    EXPECT_TRUE(grid.IsBlocked(Vector2Int{2, 1}));
    // A rectangle test sees only its inside cells; one missing the grid is free.
    EXPECT_TRUE(grid.IsBlocked({-3, -3}, {6, 5}));
    EXPECT_FALSE(grid.IsBlocked({-3, -3}, {2, 2}));
    EXPECT_FALSE(grid.IsBlocked({2, 1}, {0, 0}));
    EXPECT_TRUE(grid.IsInsideBounds({3, 2}));
    EXPECT_FALSE(grid.IsInsideBounds({4, 2}));
    EXPECT_FALSE(grid.IsPositionInsideBounds({0, -1}));
}

// Holds for an object block every test but that object's own, and each party's holds are counted
// apart: no release takes a hold that was taken another way.
TEST(PlacementGridTest, HoldsForAnObjectStandInEveryWayButItsOwnAndOnlyItsReleaseFreesThem) {
    PlacementGrid grid(4, 4);
    grid.Hold({1, 1}, {2, 2}, 7);
    grid.SetBlocked({2, 2}, {1, 1}, true);
    grid.Hold({2, 1}, {1, 1}, 8);
    EXPECT_FALSE(grid.IsBlockedFor({1, 1}, {1, 2}, 7)) << "held for 7 alone";
    EXPECT_TRUE(grid.IsBlockedFor({1, 1}, {2, 2}, 7)) << "the anonymous hold and 8's";
    EXPECT_TRUE(grid.IsBlockedFor({1, 1}, {1, 1}, 8));
    EXPECT_TRUE(grid.IsBlockedFor({1, 1}, {1, 1}, SearchData::kNoId));
    EXPECT_TRUE(grid.IsBlocked({1, 2}, {1, 1}));
    EXPECT_EQ(grid.Holds({2, 1}), 2);

    grid.SetBlocked({1, 1}, {2, 2}, false);  // only the anonymous hold on (2, 2) goes
    EXPECT_EQ(grid.Holds({1, 1}), 1);
    EXPECT_EQ(grid.Holds({2, 1}), 2);
    EXPECT_EQ(grid.Holds({2, 2}), 1);
    EXPECT_EQ(grid.HoldsFor({2, 2}, 7), 1);
    grid.Release({1, 1}, {2, 2}, 8);  // 8 held (2, 1) only
    EXPECT_EQ(grid.Holds({2, 1}), 1);
    EXPECT_EQ(grid.HoldsFor({2, 1}, 7), 1);
    EXPECT_FALSE(grid.IsBlockedFor({1, 1}, {2, 2}, 7));
    EXPECT_EQ(grid.CellsHeldFor(7).size(), 4u);
    grid.Release({1, 1}, {2, 2}, 7);
    grid.Release({1, 1}, {2, 2}, 7);  // one release too many changes nothing
    EXPECT_FALSE(grid.IsBlocked({0, 0}, {4, 4}));
    EXPECT_TRUE(grid.CellsHeldFor(7).empty());
}

TEST(PlacementRingTest, StartIsClampedIntoTheGridForTheFootprint) {
    struct Case {
        Vector2Int start;
        Vector2Int grid;
        Vector2Int size;
        Vector2Int first;
    };
    const std::vector<Case> cases = {
        {{-5, 40}, {30, 30}, {2, 2}, {0, 28}},
        {{50, -3}, {30, 20}, {3, 1}, {27, 0}},
        {{10, 10}, {30, 30}, {2, 2}, {10, 10}},
        {{29, 29}, {30, 30}, {1, 1}, {29, 29}},
        // A footprint wider than the grid clamps below 0, and fails there.
        {{5, 5}, {30, 30}, {40, 2}, {-10, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start.x << "," << c.start.y);
        const auto seen = Candidates(c.start, c.grid, c.size, 1);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), c.first);
    }
}

TEST(PlacementRingTest, RingOneAroundTenTenComesInColumnThenRowOrder) {
    const auto seen = Candidates({10, 10}, {30, 30}, {1, 1}, 11);
    const std::vector<Vector2Int> expected = {{10, 10}, {9, 9}, {11, 9}, {9, 10}, {11, 10}, {9, 11},
                                              {11, 11}, {9, 9}, {9, 11}, {10, 9}, {10, 11}};
    EXPECT_EQ(seen, expected);
}

TEST(PlacementRingTest, WalkEndsAfterTheLargerDimensionAndCancellationEndsItAtTheNextRing) {
    // Rings of a 30 x 20 grid: the walk stops after ring 30, whatever the footprint.
    int lastRingSeen = 0;
    const Cell none = FindPosition({0, 0}, {30, 20}, {31, 5}, {}, [&](Vector2Int cell) {
        const int ring = std::max(std::abs(cell.x - (30 - 31)), std::abs(cell.y));
        lastRingSeen = std::max(lastRingSeen, ring);
        return false;
    });
    EXPECT_FALSE(none.has_value());
    EXPECT_EQ(lastRingSeen, 30);

    struct Case {
        int cancelAtCandidate;
        std::size_t tested;  // the candidates of the rings begun before the cancellation
    };
    // Ring 0 has 1 candidate, ring i has 2 (2i + 1) + 2 (2i) of them.
    const std::vector<Case> cases = {{1, 1}, {2, 11}, {11, 11}, {12, 11 + 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancelAtCandidate);
        tasks::CancellationSource source;
        std::size_t tested = 0;
        const Cell found = FindPosition({10, 10}, {30, 30}, {1, 1}, source.Token(), [&](Vector2Int) {
            if (static_cast<int>(++tested) == c.cancelAtCandidate) {
                source.Cancel();
            }
            return false;
        });
        EXPECT_FALSE(found.has_value());
        EXPECT_EQ(tested, c.tested);
    }
}

class PlacementServiceTest : public ::testing::Test {
protected:
    PlacementWorld world;
    MapObjectPlacementService& service = world.service;
};

TEST_F(PlacementServiceTest, FootprintLargerThanTheGridFindsNothing) {
    for (const Vector2Int size : {Vector2Int{31, 2}, Vector2Int{2, 31}, Vector2Int{40, 40}}) {
        const SearchData search = service.GetSearchData(BusinessSectorsTypes::Town, size);
        EXPECT_FALSE(service.GetFirstConstructablePosition({3, 3}, search).has_value());
        EXPECT_FALSE(service.GetFirstNotBlockedPosition({3, 3}, search).has_value());
    }
}

TEST_F(PlacementServiceTest, LockedLocationRefusesEveryFootprintReachingIntoIt) {
    service.LockLocation({5, 5}, {1, 1}, BusinessSectorsTypes::Town);
    const SearchData search = service.GetSearchData(BusinessSectorsTypes::Town, {2, 2});
    struct Case {
        Vector2Int origin;
        bool free;
    };
    const std::vector<Case> cases = {
        {{4, 4}, false},  // only its top-right cell is the locked one
        {{5, 4}, false}, {{4, 5}, false}, {{5, 5}, false}, {{3, 3}, true}, {{6, 6}, true}, {{6, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.origin.x << "," << c.origin.y);
        EXPECT_EQ(service.IsNotLocked(c.origin, {2, 2}, BusinessSectorsTypes::Town), c.free);
        EXPECT_EQ(service.IsMovable(c.origin, search), c.free);
        EXPECT_EQ(service.IsConstructable(c.origin, false, search), c.free);
        EXPECT_EQ(SnapshotIsConstructable(service.TakeSnapshot(search), c.origin), c.free);
    }
    // A footprint reaching out of the locked-location grid is refused; without a grid all is free.
    EXPECT_FALSE(service.IsNotLocked({29, 0}, {2, 2}, BusinessSectorsTypes::Town));
    EXPECT_TRUE(service.IsNotLocked({29, 0}, {2, 2}, BusinessSectorsTypes::Farm));
    // The search from the cell below the lock steps around it.
    const Cell found = service.GetFirstConstructablePosition({4, 4}, search);
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(service.IsNotLocked(*found, {2, 2}, BusinessSectorsTypes::Town));
}

// Several positions found at once lock each before the next search, as one search after another
// with a lock between does, and stop when the sector runs out of room.
TEST_F(PlacementServiceTest, PositionsFoundAtOnceMatchSearchesOneAfterAnother) {
    for (int index = 0; index < 40; ++index) {
        world.Place(Vector2Int{(index * 7) % 30, (index * 11) % 30}, 100 + index, Vector2Int{1, 1});
    }
    const SearchData search = service.GetSearchData(BusinessSectorsTypes::Town, {2, 2});
    const std::vector<Vector2Int> atOnce =
        service.LockConstructableCameraPositions({12, 12}, search, 3, {2, 2});
    for (const Vector2Int cell : atOnce) {
        service.UnlockLocation(cell, {2, 2}, BusinessSectorsTypes::Town);
    }
    IMapObjectPlacementService& plain = service;
    const std::vector<Vector2Int> oneByOne =
        plain.IMapObjectPlacementService::LockConstructableCameraPositions({12, 12}, search, 3, {2, 2});
    ASSERT_EQ(atOnce.size(), 3u);
    EXPECT_EQ(atOnce, oneByOne);
    for (const Vector2Int cell : oneByOne) {
        EXPECT_FALSE(service.IsNotLocked(cell, {2, 2}, BusinessSectorsTypes::Town)) << "left locked";
        service.UnlockLocation(cell, {2, 2}, BusinessSectorsTypes::Town);
    }

    // Room for two only: the third search finds nothing.
    service.LockLocation({0, 0}, {30, 30}, BusinessSectorsTypes::Town);
    service.UnlockLocation({4, 4}, {2, 2}, BusinessSectorsTypes::Town);
    service.UnlockLocation({20, 22}, {2, 2}, BusinessSectorsTypes::Town);
    const std::vector<Vector2Int> two = service.LockConstructableCameraPositions({0, 0}, search, 3, {2, 2});
    EXPECT_EQ(two.size(), 2u);
    EXPECT_TRUE(std::find(two.begin(), two.end(), Vector2Int{4, 4}) != two.end());
    EXPECT_TRUE(std::find(two.begin(), two.end(), Vector2Int{20, 22}) != two.end());
}

TEST_F(PlacementServiceTest, TwoLockersAndOneUnlockLeaveTheSharedCellsLockedAndEachIsAnnounced) {
    std::vector<std::pair<Vector2Int, Vector2Int>> locks;
    std::vector<std::pair<Vector2Int, Vector2Int>> unlocks;
    world.locked.AddListener([&](Vector2Int at, Vector2Int size) { locks.emplace_back(at, size); }).Forget();
    world.unlocked.AddListener([&](Vector2Int at, Vector2Int size) { unlocks.emplace_back(at, size); })
        .Forget();

    service.LockLocation({2, 2}, {2, 2}, BusinessSectorsTypes::Town);
    service.LockLocation({3, 3}, {2, 2}, BusinessSectorsTypes::Town);
    service.UnlockLocation({2, 2}, {2, 2}, BusinessSectorsTypes::Town);
    EXPECT_TRUE(service.IsNotLocked({2, 2}, {1, 1}, BusinessSectorsTypes::Town));
    EXPECT_FALSE(service.IsNotLocked({3, 3}, {1, 1}, BusinessSectorsTypes::Town))
        << "the second caller's cell";
    EXPECT_FALSE(service.IsNotLocked({4, 4}, {1, 1}, BusinessSectorsTypes::Town));
    service.UnlockLocation({3, 3}, {2, 2}, BusinessSectorsTypes::Town);
    EXPECT_TRUE(service.IsNotLocked({2, 2}, {3, 3}, BusinessSectorsTypes::Town));

    using Pairs = std::vector<std::pair<Vector2Int, Vector2Int>>;
    EXPECT_EQ(locks, (Pairs{{{2, 2}, {2, 2}}, {{3, 3}, {2, 2}}}));
    EXPECT_EQ(unlocks, (Pairs{{{2, 2}, {2, 2}}, {{3, 3}, {2, 2}}}));
    ASSERT_NE(service.GetGrid(BusinessSectorsTypes::Town), nullptr);
    EXPECT_EQ(service.GetGrid(BusinessSectorsTypes::Town)->Width(), 30);
    EXPECT_EQ(service.GetGrid(BusinessSectorsTypes::Farm), nullptr) << "a sector without a map gets none";
}

// A reservation for an object (a lifted building's own place) keeps every other search out, on the
// main thread and in a snapshot alike, but not the object's own; an anonymous unlock does not free
// it, and its own release leaves another party's reservation on a shared cell.
TEST_F(PlacementServiceTest, AReservationForAnObjectStandsInEveryWayButThatObjectsOwn) {
    const auto house = world.Place({4, 4}, 12, Vector2Int{2, 2});
    service.LockLocationFor(Id_IMapObject(12), {4, 4}, {2, 2}, BusinessSectorsTypes::Town);
    const SearchData own = service.GetSearchData(*house);
    const SearchData other = service.GetSearchData(BusinessSectorsTypes::Town, {2, 2});
    EXPECT_FALSE(service.IsNotLocked({4, 4}, {2, 2}, BusinessSectorsTypes::Town));
    EXPECT_TRUE(service.IsMovable({4, 4}, own));
    EXPECT_EQ(service.GetFirstNotBlockedPosition({4, 4}, own), Cell(Vector2Int{4, 4}));
    EXPECT_TRUE(SnapshotIsNotBlocked(service.TakeSnapshot(own), {4, 4}));
    EXPECT_FALSE(service.IsMovable({5, 5}, other));
    EXPECT_FALSE(SnapshotIsMovable(service.TakeSnapshot(other), {5, 5}));

    service.UnlockLocation({4, 4}, {2, 2}, BusinessSectorsTypes::Town);
    EXPECT_FALSE(service.IsMovable({5, 5}, other)) << "an anonymous unlock is not the object's";
    service.LockLocation({5, 5}, {1, 1}, BusinessSectorsTypes::Town);
    EXPECT_FALSE(service.IsMovable({4, 4}, own)) << "another party's reservation stands in its way";
    EXPECT_FALSE(SnapshotIsMovable(service.TakeSnapshot(own), {4, 4}));
    service.UnlockLocationFor(Id_IMapObject(12), {4, 4}, {2, 2}, BusinessSectorsTypes::Town);
    EXPECT_TRUE(service.IsNotLocked({4, 4}, {1, 1}, BusinessSectorsTypes::Town));
    EXPECT_FALSE(service.IsNotLocked({5, 5}, {1, 1}, BusinessSectorsTypes::Town)) << "the other party's";
    service.UnlockLocation({5, 5}, {1, 1}, BusinessSectorsTypes::Town);
    EXPECT_TRUE(service.IsNotLocked({4, 4}, {2, 2}, BusinessSectorsTypes::Town));
}

TEST_F(PlacementServiceTest, SearchDataOfAnObjectNamesItsMapKeyAndSizeAndItNeverStandsInItsOwnWay) {
    const auto house = world.Place<test::MergeablePlacedPiece>({4, 4}, 12, Vector2Int{2, 3});
    house->key = MapObjectId{31, 2, 5};
    const SearchData search = service.GetSearchData(*house);
    EXPECT_EQ(search.CityMap, world.map.get());
    EXPECT_EQ(search.BuildingMapId, Id_IMapObject(12));
    EXPECT_EQ(search.ObjectTypeId, 31);
    EXPECT_EQ(search.MapObjectId, (MapObjectId{31, 2, 5}));
    EXPECT_EQ(search.BuildingDimension, (Vector2Int{2, 3}));
    // Moving it: its own cells do not block it; another object's do.
    EXPECT_EQ(service.GetFirstNotBlockedPosition({4, 4}, search), Cell(Vector2Int{4, 4}));
    const SearchData other = service.GetSearchData(BusinessSectorsTypes::Town, {2, 3});
    EXPECT_FALSE(service.IsNotBlocked({4, 4}, other));
    EXPECT_FALSE(service.IsNotBlocked({3, 2}, other));
    EXPECT_TRUE(service.IsNotBlocked({6, 4}, other));
}

TEST_F(PlacementServiceTest, AreasDragLimitsLocalGridAndBlockerNarrowTheSearch) {
    world.sectors.withAreas = true;
    world.sectors.closed = test::PlacementSectors::Rect{0, 0, 10, 30};  // x below 10 is closed
    world.sectors.SetDragLimits(DragAreaLimits{0.0f, 0.0f, 20.0f, 30.0f});
    world.blocker.SetBlockedState(Id<IBusinessSector>(1), {10, 0}, BlockReason::CliffBlocker, true);
    SearchData search = service.GetSearchData(BusinessSectorsTypes::Town, {2, 2});
    search.LocalGrid = service.CreateGrid(BusinessSectorsTypes::Town);
    search.LocalGrid->SetBlocked({11, 0}, {2, 1}, true);
    const Cell found = service.GetFirstConstructablePosition({0, 0}, search);
    // Ring by ring from (0, 0): the closed columns, the blocked (10, 0) and the local cells (11..12,
    // 0) leave (10, 1) as the first candidate of ring 10 that passes.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, (Vector2Int{10, 1}));
    // Beyond the drag limits nothing goes.
    EXPECT_FALSE(service.IsMovable({19, 5}, search));
    EXPECT_TRUE(service.IsMovable({18, 5}, search));
    // Of the areas' own type the closed columns are open.
    world.sectors.allowedType = 44;
    search.ObjectTypeId = 44;
    EXPECT_EQ(service.GetFirstConstructablePosition({0, 0}, search), Cell(Vector2Int{0, 0}));
}

TEST_F(PlacementServiceTest, ConstructableNeedsAnEmptyOriginAndAcceptsAMergeTwinBeside) {
    const auto twin = world.Place<test::MergeablePlacedPiece>({6, 5}, 3, Vector2Int{1, 1});
    auto wanted = std::make_shared<test::MergeablePlacedPiece>(-4, Vector2Int{2, 1});
    twin->key = MapObjectId{9, 1, 0};
    wanted->key = MapObjectId{9, 0, 0};  // level 0 counts as level 1
    SearchData search = service.GetSearchData(*wanted);
    EXPECT_TRUE(service.IsConstructable({5, 5}, false, search))
        << "the twin on the second cell is a merge target";
    EXPECT_FALSE(service.IsConstructable({6, 5}, false, search)) << "the origin must be empty";
    EXPECT_FALSE(service.IsNotBlocked({5, 5}, search));
    world.merge.active = false;
    EXPECT_FALSE(service.IsConstructable({5, 5}, false, search));
}

TEST_F(PlacementServiceTest, NearestCellToThePointAheadOfTheTransformWinsAndTiesKeepTheEarlierCell) {
    engine::Engine engine;
    engine::Transform& transform = engine.CreateGameObject("eye").GetTransform();
    // Looking along +z from height 10: the point is 20 ahead, at (0, 10, 20).
    transform.SetPosition({0.0f, 10.0f, 0.0f});
    struct Case {
        std::vector<Vector2Int> cells;
        Cell nearest;
    };
    // Cells of scale 1: centre z of (0, 19) is 19.5, of (0, 20) 20.5 (a tie: the earlier wins).
    const std::vector<Case> cases = {
        {{}, std::nullopt},
        {{{5, 5}}, Vector2Int{5, 5}},
        {{{5, 5}, {0, 19}, {3, 19}}, Vector2Int{0, 19}},
        {{{0, 20}, {0, 19}}, Vector2Int{0, 20}},
        {{{-1, 19}, {0, 19}}, Vector2Int{-1, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells.size());
        EXPECT_EQ(service.GetNearestEmptyCellToPoint(transform, BusinessSectorsTypes::Town, c.cells),
                  c.nearest);
    }
}

// The searches on a worker pool, answered through the dispatcher of the test's frames.
class PlacementAsyncTest : public PlacementServiceTest {
protected:
    PlacementAsyncTest() {
        service.jWorkerPool = &pool;
        service.jDispatcher = &dispatcher;
    }

    // Lets the pool and the dispatcher run until `done` or a bounded number of rounds.
    ::testing::AssertionResult Settle(const std::function<bool()>& done) {
        for (int round = 0; round < 50 && !done(); ++round) {
            if (!pool.WaitIdleFor(std::chrono::seconds(10))) {
                return ::testing::AssertionFailure() << "the pool did not finish";
            }
            hooks.Tick(1.0f / 60.0f);
        }
        return done() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "not done";
    }

    engine::ManualFrameHooks hooks;
    rx::MainThreadDispatcher dispatcher{hooks};
    tasks::WorkerPool pool{2};
};

TEST_F(PlacementAsyncTest, ThreeSearchesOfOneFrameAnswerInOrderAndEachSeesTheLockOfTheOneBefore) {
    const SearchData search = service.GetSearchData(BusinessSectorsTypes::Town, {2, 2});
    std::vector<std::pair<int, Vector2Int>> answers;
    for (int i = 0; i < 3; ++i) {
        service.GetFirstConstructablePositionAsync({0, 0}, search, {}, [&, i](Cell cell) {
            ASSERT_TRUE(cell.has_value());
            answers.emplace_back(i, *cell);
            service.LockLocation(*cell, {2, 2}, BusinessSectorsTypes::Town);
        });
    }
    EXPECT_EQ(service.QueuedSearches(), 3U);
    EXPECT_TRUE(answers.empty()) << "answers come on a later frame";
    ASSERT_TRUE(Settle([&] { return answers.size() == 3; }));
    ASSERT_EQ(answers.size(), 3U);
    EXPECT_EQ(answers[0], std::make_pair(0, Vector2Int{0, 0}));
    EXPECT_EQ(answers[1], std::make_pair(1, Vector2Int{2, 0}));
    EXPECT_EQ(answers[2], std::make_pair(2, Vector2Int{2, 2}));
    EXPECT_EQ(service.QueuedSearches(), 0U);
}

// The main thread goes on while a search runs on a worker: a cell it reserves meanwhile is not
// handed out.
TEST_F(PlacementAsyncTest, ACellTakenWhileTheWorkerSearchedIsNotHandedOut) {
    const SearchData search = service.GetSearchData(BusinessSectorsTypes::Town, {2, 2});
    std::vector<Cell> answers;
    service.GetFirstConstructablePositionAsync({0, 0}, search, {},
                                               [&](Cell cell) { answers.push_back(cell); });
    // The snapshot is taken; the worker will find (0, 0). Before its answer is applied, the main
    // thread reserves that place.
    service.LockLocation({0, 0}, {2, 2}, BusinessSectorsTypes::Town);
    ASSERT_TRUE(Settle([&] { return !answers.empty(); }));
    ASSERT_TRUE(answers.front().has_value());
    EXPECT_NE(*answers.front(), (Vector2Int{0, 0}));
    EXPECT_TRUE(service.IsConstructable(*answers.front(), false, search));
}

TEST_F(PlacementAsyncTest, EveryRequestLeavesTheQueueHoweverItEnds) {
    const SearchData search = service.GetSearchData(BusinessSectorsTypes::Town, {1, 1});
    const SearchData tooBig = service.GetSearchData(BusinessSectorsTypes::Town, {31, 31});
    tasks::CancellationSource cancelled;
    std::vector<std::pair<int, Cell>> answers;
    const auto record = [&answers](int i) {
        return [&answers, i](Cell cell) { answers.emplace_back(i, cell); };
    };
    service.GetFirstConstructablePositionAsync({1, 1}, search, {}, record(0));
    service.GetFirstNotBlockedPositionAsync({1, 1}, search, cancelled.Token(), record(1));
    service.GetFirstConstructablePositionAsync({1, 1}, tooBig, {}, record(2));
    service.GetFirstNotBlockedPositionAsync({4, 1}, search, {}, [&](Cell cell) {
        answers.emplace_back(3, cell);
        throw std::runtime_error("caller's failure");
    });
    service.GetFirstConstructablePositionAsync({7, 7}, search, {}, record(4));
    cancelled.Cancel();
    ASSERT_TRUE(Settle([&] { return answers.size() == 5; }));
    using Answers = std::vector<std::pair<int, Cell>>;
    EXPECT_EQ(answers, (Answers{{0, Vector2Int{1, 1}},
                                {1, std::nullopt},
                                {2, std::nullopt},
                                {3, Vector2Int{4, 1}},
                                {4, Vector2Int{7, 7}}}));
    EXPECT_EQ(service.QueuedSearches(), 0U);
}

TEST_F(PlacementAsyncTest, CameraStartReplacesTheGivenStartWhenTheCameraSeesTheGround) {
    // Everything around the given start (0, 0) is taken for six rings.
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) {
            world.blocker.SetBlockedState(Id<IBusinessSector>(1), {x, y}, BlockReason::UnplayableArea, true);
        }
    }
    const SearchData search = service.GetSearchData(BusinessSectorsTypes::Town, {1, 1});
    struct Case {
        bool cameraBound;
        Cell cameraCell;
        Vector2Int expected;
    };
    const std::vector<Case> cases = {
        {false, Vector2Int{20, 20}, {6, 0}},  // unbound: the given start stays
        {true, std::nullopt, {6, 0}},         // the camera does not see the ground
        {true, Vector2Int{20, 20}, {20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cameraBound);
        service.cameraView = c.cameraBound ? &world.camera : nullptr;
        world.camera.cell = c.cameraCell;
        Cell answer;
        bool answered = false;
        service.GetConstructableCameraPositionAsync({0, 0}, search, {}, [&](Cell cell) {
            answer = cell;
            answered = true;
        });
        ASSERT_TRUE(Settle([&] { return answered; }));
        EXPECT_EQ(answer, Cell(c.expected));
        EXPECT_EQ(service.GetConstructableCameraPosition({0, 0}, search), Cell(c.expected));
    }
}

TEST_F(PlacementAsyncTest, HasConstructionPositionLooksAroundTheCameraNotTheGivenStart) {
    // Only the cell (25, 25) is open; every other cell is blocked by the grid blocker.
    for (int x = 0; x < 30; ++x) {
        for (int y = 0; y < 30; ++y) {
            if (x != 25 || y != 25) {
                world.blocker.SetBlockedState(Id<IBusinessSector>(1), {x, y}, BlockReason::CliffBlocker,
                                              true);
            }
        }
    }
    world.camera.cell = Vector2Int{25, 25};
    service.cameraView = &world.camera;
    tasks::CancellationSource source;
    struct Case {
        bool cancel;
        bool found;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        std::optional<bool> answer;
        if (c.cancel) {
            source.Cancel();
        }
        service.HasConstructionPositionAsync(nullptr, BusinessSectorsTypes::Town, std::nullopt, std::nullopt,
                                             source.Token(), [&](bool found) { answer = found; });
        ASSERT_TRUE(Settle([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.found);
    }
    // Without an object or a sector there is nothing to look for.
    std::optional<bool> nothing;
    service.HasConstructionPositionAsync(nullptr, std::nullopt, std::nullopt, std::nullopt, {},
                                         [&](bool found) { nothing = found; });
    EXPECT_EQ(nothing, std::optional<bool>(false));
    // The synchronous form has no camera: around (0, 0) the one open cell is still found by the
    // whole walk.
    EXPECT_TRUE(
        service.HasConstructionPosition(nullptr, BusinessSectorsTypes::Town, Vector2Int{1, 1}, std::nullopt));
    EXPECT_FALSE(
        service.HasConstructionPosition(nullptr, BusinessSectorsTypes::Town, Vector2Int{2, 1}, std::nullopt));
}

}  // namespace map_object_placement_service_tests
}  // namespace fd
