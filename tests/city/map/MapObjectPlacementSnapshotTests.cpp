/*
 * Checks that placement tests run on a snapshot of a sector give the answers of the live service,
 * and that searches on a worker pool stay ordered while the map changes. Random sectors feed both
 * sides: the state is built first, the snapshot is taken from it, and every origin is then
 * compared with nothing changed in between. A hand-filled snapshot covers the longest walk without
 * any map. The last test drives the pool, dispatcher and service together; answers reach its
 * callbacks through the frame ticks, so it must keep ticking until the queue is drained.
 */
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "MapObjectPlacementTestDoubles.h"
#include "city/map/SnapshotCellTests.h"
#include "platform/engine/FrameTime.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"

#include <gtest/gtest.h>

namespace fd {
namespace map_object_placement_snapshot_tests {

using engine::Vector2Int;
using test::PlacementWorld;

// Both ends are inclusive and low must not exceed high, which the distribution requires. Callers
// that subtract a size from a width must therefore keep the result at 0 or more.
int Between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// The draw is 1 to 100, so 0 percent never passes and 100 always does; at 80 the draws 1 to 80
// pass.
bool Chance(std::mt19937& random, int percent) {
    return Between(random, 1, 100) <= percent;
}

// A random sector: overlapping objects of several footprints and kinds (mergeable twins of two
// keys, unverified ones, platforms with points, objects standing in platform slots, tiles on
// single cells), locked sub-sectors reaching past the edge, blocked cells, locked locations,
// closed areas and drag limits.
struct RandomSector {
    // Needs width and height of at least 3: footprints go up to 3 cells, and the drag limits draw
    // from 3 up to the dimension. Each draw advances the shared generator, so adding or removing
    // one changes everything drawn after it.
    RandomSector(std::mt19937& random, int width, int height) : world(width, height) {
        const MapObjectId keys[] = {{7, 1, 0}, {8, 2, 0}};
        const int objects = Between(random, 0, 14);
        for (int i = 0; i < objects; ++i) {
            const Vector2Int size{Between(random, 1, 3), Between(random, 1, 3)};
            // Drawn after the size so that the footprint stays inside: with width 4 and size.x 3
            // the origin is 0 or 1. Nothing keeps two objects apart, hence the overlaps.
            const Vector2Int at{Between(random, 0, width - size.x), Between(random, 0, height - size.y)};
            // Ids run from 1 to at most 14, the range from which reservations and searches draw
            // theirs, so those may name a placed object or none.
            const int mapId = i + 1;
            std::shared_ptr<test::PlacedPiece> piece;
            // Of ten equally likely kinds, 0 to 3 are mergeable, 4 is a platform, 5 a tile and 6
            // to 9 plain pieces.
            const int kind = Between(random, 0, 9);
            if (kind <= 3) {
                auto twin = std::make_shared<test::MergeablePlacedPiece>(mapId, size);
                twin->enabled = Chance(random, 80);
                piece = twin;
            } else if (kind == 4) {
                auto platform = std::make_shared<test::PlatformPlacedPiece>(mapId, size);
                // Points are relative to the piece and stay within its footprint; the three may
                // coincide.
                for (int point = 0; point < 3; ++point) {
                    platform->points.push_back(
                        {Between(random, 0, size.x - 1), Between(random, 0, size.y - 1)});
                }
                piece = platform;
            } else if (kind == 5) {
                // A tile put straight on one cell.
                auto tile =
                    std::make_shared<test::PlacedPiece>(mapId, Vector2Int{1, 1}, MapObjectintTypes::Tiles);
                // This branch writes one cell directly, sets the position itself and then skips
                // the shared steps below, so a tile gets no drawn key, verified flag or platform
                // slot.
                tile->position = Vector2F(at);
                world.grid->SetMapCell(at, tile);
                continue;
            } else {
                piece = std::make_shared<test::PlacedPiece>(mapId, size);
            }
            // With only two keys, objects sharing one are common, which gives the merge rule
            // something to decide.
            piece->key = keys[Between(random, 0, 1)];
            piece->verified = Chance(random, 80);
            if (Chance(random, 15)) {
                world.platforms.ids.insert(mapId);
            }
            world.grid->SetMapObject(at, piece);
        }
        // The count is drawn once, in the initialiser, and counted down; drawn in the condition it
        // would change on every pass.
        for (int i = Between(random, 0, 2); i > 0; --i) {
            // An origin of -2 with width 1, or one equal to the sector's width, lies wholly
            // outside; other draws straddle the edge or fall inside.
            world.LockSubSector(Between(random, -2, width), Between(random, -2, height),
                                Between(random, 1, 5), Between(random, 1, 5));
        }
        for (int i = Between(random, 0, 6); i > 0; --i) {
            world.blocker.SetBlockedState(Id<IBusinessSector>(1),
                                          {Between(random, 0, width - 1), Between(random, 0, height - 1)},
                                          static_cast<BlockReason>(Between(random, 1, 6)), true);
        }
        world.merge.active = Chance(random, 70);
        if (Chance(random, 50)) {
            world.sectors.withAreas = true;
            world.sectors.closed =
                test::PlacementSectors::Rect{Between(random, 0, width - 1), Between(random, 0, height - 1),
                                             Between(random, 1, 4), Between(random, 1, 4)};
        }
        // The first two values are at most 3 and the last two at least 3, so the later pair never
        // falls below the earlier one, though they can be equal.
        if (Chance(random, 30)) {
            world.sectors.SetDragLimits(DragAreaLimits{static_cast<float>(Between(random, 0, 3)),
                                                       static_cast<float>(Between(random, 0, 3)),
                                                       static_cast<float>(Between(random, 3, width)),
                                                       static_cast<float>(Between(random, 3, height))});
        }
        for (int i = Between(random, 0, 3); i > 0; --i) {
            world.service.LockLocation({Between(random, -1, width - 1), Between(random, -1, height - 1)},
                                       {Between(random, 1, 3), Between(random, 1, 3)},
                                       BusinessSectorsTypes::Town);
        }
        // Reservations for objects, among them the one a search may name.
        for (int i = Between(random, 0, 3); i > 0; --i) {
            world.service.LockLocationFor(Id_IMapObject(Between(random, 1, 14)),
                                          {Between(random, -1, width - 1), Between(random, -1, height - 1)},
                                          {Between(random, 1, 3), Between(random, 1, 3)},
                                          BusinessSectorsTypes::Town);
        }
    }

    // Owns the map and the service, so references taken from it are valid only while the sector
    // lives.
    PlacementWorld world;
};

TEST(PlacementSnapshotTest, SnapshotTestsAnswerAsTheLiveTestsOnRandomSectors) {
    // One generator with a fixed seed runs through all rounds. A failing round therefore depends
    // on the draws of the rounds before it and cannot be repeated by running it alone.
    std::mt19937 random(20261228);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // At least 4, so every footprint of up to 3 cells fits somewhere and the ranges in
        // RandomSector stay ordered.
        const int width = Between(random, 4, 14);
        const int height = Between(random, 4, 14);
        RandomSector sector(random, width, height);
        MapObjectPlacementService& service = sector.world.service;
        SearchData search =
            service.GetSearchData(BusinessSectorsTypes::Town, {Between(random, 1, 3), Between(random, 1, 3)});
        if (Chance(random, 50)) {
            search.BuildingMapId = Id_IMapObject(Between(random, 1, 14));
        }
        // Level 0 counts as level 1, so {7, 0, 0} can merge with placed pieces keyed {7, 1, 0},
        // while {8, 2, 0} matches its twins exactly.
        search.MapObjectId = Chance(random, 50) ? MapObjectId{7, 0, 0} : MapObjectId{8, 2, 0};
        search.ObjectTypeId = search.MapObjectId.Id;
        if (Chance(random, 30)) {
            search.LocalGrid = service.CreateGrid(BusinessSectorsTypes::Town);
            search.LocalGrid->SetBlocked({Between(random, 0, width - 1), Between(random, 0, height - 1)},
                                         {2, 2}, true);
        }
        // Taken only after the search's id, key and local grid are set, and nothing is altered
        // afterwards; a later change would leave the two sides comparing different states.
        const PlacementSnapshot snapshot = service.TakeSnapshot(search);
        const Vector2Int size = search.BuildingDimension;
        ICityGrid& grid = sector.world.map->CityGrid();
        // Runs two cells past each edge, so footprints wholly outside, across the border and
        // inside are all compared.
        for (int x = -2; x <= width + 1; ++x) {
            for (int y = -2; y <= height + 1; ++y) {
                const Vector2Int origin{x, y};
                // The last cell is inclusive: origin 4 with size 3 ends at 6.
                const Vector2Int end{x + size.x - 1, y + size.y - 1};
                SCOPED_TRACE(::testing::Message() << "origin " << x << "," << y);
                // The object tests are compared before the combined ones, so a mismatch is
                // reported at the narrowest test that shows it. ASSERT ends the whole test there.
                ASSERT_EQ(SnapshotContainsOtherMapObjects(snapshot, origin, end),
                          grid.ContainsOtherMapObjects(origin, end, search, false));
                ASSERT_EQ(SnapshotContainsBlockingMapObjects(snapshot.Sector, origin, end,
                                                             search.BuildingMapId.Value()),
                          grid.ContainsBlockingMapObjects(origin, end, *sector.world.map,
                                                          search.BuildingMapId.Value()));
                ASSERT_EQ(SnapshotIsMovable(snapshot, origin), service.IsMovable(origin, search));
                ASSERT_EQ(SnapshotIsNotBlocked(snapshot, origin), service.IsNotBlocked(origin, search));
                ASSERT_EQ(SnapshotIsConstructable(snapshot, origin),
                          service.IsConstructable(origin, false, search));
            }
        }
        // And the whole search equals a ring walk over the live tests.
        const Vector2Int start{Between(random, -3, width + 2), Between(random, -3, height + 2)};
        const Vector2Int gridSize{width, height};
        // The expected side walks the same rings with the live test, so equality covers which cell
        // is chosen, not just whether one exists. The start may lie outside the grid, where the
        // walk clamps it.
        EXPECT_EQ(service.GetFirstConstructablePosition(start, search),
                  FindPosition(start, gridSize, size, {}, [&](Vector2Int cell) {
                      return service.IsConstructable(cell, false, search);
                  }));
        EXPECT_EQ(service.GetFirstNotBlockedPosition(start, search),
                  FindPosition(start, gridSize, size, {},
                               [&](Vector2Int cell) { return service.IsNotBlocked(cell, search); }));
    }
}

TEST(PlacementSnapshotTest, PreparedSnapshotWithoutAnEmptyOriginFindsNothingAndWalksToTheFarCorner) {
    // Every footprint usable and free of objects, but no origin cell empty: the worst case.
    PlacementSnapshot snapshot;
    snapshot.Size = {2, 2};
    SectorSnapshot& cells = snapshot.Sector;
    cells.Width = 40;
    cells.Height = 25;
    // Each per-cell array needs Width times Height entries, here 1000, because cells are addressed
    // through Index.
    const std::size_t count = 40 * 25;
    cells.ObjectAt.assign(count, SectorSnapshot::kEmpty);
    cells.LockedSubSector.assign(count, 0);
    cells.Reasons.assign(count, 0);
    // Kept apart from ObjectAt: no cell holds an object, yet none counts as an empty origin.
    // Constructable must fail everywhere while NotBlocked accepts the start at once.
    cells.EmptyCell.assign(count, 0);
    cells.PlatformPoint.assign(count, 0);
    EXPECT_EQ(FindPlacement(snapshot, {20, 12}, PlacementTest::Constructable, {}), std::nullopt);
    EXPECT_EQ(FindPlacement(snapshot, {20, 12}, PlacementTest::NotBlocked, {}), Vector2Int(20, 12));
    // The one empty origin in the far corner is found after the last ring that reaches it.
    cells.EmptyCell[cells.Index(38, 0)] = 1;
    cells.EmptyCell[cells.Index(39, 24)] = 1;  // its footprint leaves the grid: never a position
    // With a 2 x 2 footprint the last origin that fits is (38, 23), so the start (0, 23) is not
    // clamped. Reaching (38, 0) takes ring 38, the larger of 38 columns and 23 rows, within the
    // walk's limit of 40.
    EXPECT_EQ(FindPlacement(snapshot, {0, 23}, PlacementTest::Constructable, {}), Vector2Int(38, 0));
}

// Searches on a real pool while the main thread adds, moves and removes objects and locks and
// releases locations on the live map; every answer comes on the main thread, in request order.
TEST(PlacementConcurrencyTest, SearchesRunWhileTheMainThreadChangesTheMap) {
    // Declaration order matters: the dispatcher uses the hooks, and the service keeps pointers to
    // pool and dispatcher, so all three are declared before the world and destroyed after it.
    engine::ManualFrameHooks hooks;
    rx::MainThreadDispatcher dispatcher{hooks};
    tasks::WorkerPool pool{3};
    PlacementWorld world(60, 60);
    MapObjectPlacementService& service = world.service;
    service.jWorkerPool = &pool;
    service.jDispatcher = &dispatcher;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::mt19937 random(7);

    std::vector<std::shared_ptr<test::PlacedPiece>> placed;
    std::vector<int> answered;
    // Atomic because it is incremented exactly when a callback runs on some other thread.
    std::atomic<int> offMain{0};
    int asked = 0;
    for (int frame = 0; frame < 60; ++frame) {
        for (int i = 0; i < 3; ++i) {
            const int index = asked++;
            const SearchData search = service.GetSearchData(BusinessSectorsTypes::Town, {2, 2});
            // The index is captured by value, since the callback runs on a later tick when this
            // loop's variable is gone.
            service.GetFirstConstructablePositionAsync(
                {Between(random, 0, 59), Between(random, 0, 59)}, search, {},
                [&, index](std::optional<Vector2Int> cell) {
                    if (std::this_thread::get_id() != mainThread) {
                        ++offMain;
                    }
                    answered.push_back(index);
                    if (cell.has_value()) {
                        // These locks are never released, so room shrinks with each answer: 180
                        // searches take at most 720 of the 3600 cells. An empty answer still
                        // counts as answered.
                        service.LockLocation(*cell, {2, 2}, BusinessSectorsTypes::Town);
                    }
                });
        }
        // The main thread changes the map while the head search runs.
        for (int change = 0; change < 10; ++change) {
            const int what = Between(random, 0, 3);
            // An empty list forces an addition; otherwise picking a piece would ask for a number
            // between 0 and -1.
            if (what == 0 || placed.empty()) {
                // Ids stay unique while a frame makes at most 10 changes: frame 2, change 3 gives
                // 1023.
                auto piece =
                    std::make_shared<test::PlacedPiece>(1000 + frame * 10 + change, Vector2Int{2, 2});
                world.grid->SetMapObject({Between(random, 0, 58), Between(random, 0, 58)}, piece);
                placed.push_back(piece);
            } else if (what == 1) {
                auto& piece =
                    placed[static_cast<std::size_t>(Between(random, 0, static_cast<int>(placed.size()) - 1))];
                const Vector2Int from{piece->position.intX(), piece->position.intY()};
                world.grid->MoveMapObject(from, {Between(random, 0, 58), Between(random, 0, 58)}, piece);
            } else if (what == 2) {
                // Copying the shared pointer keeps the piece alive past pop_back; a reference
                // would dangle before the removal.
                const auto piece = placed.back();
                placed.pop_back();
                world.grid->RemoveMapObject({piece->position.intX(), piece->position.intY()}, piece);
            } else {
                const Vector2Int at{Between(random, 0, 58), Between(random, 0, 58)};
                // The pair leaves the hold count as it was, so a lock taken by an earlier answer
                // on the same cell survives.
                service.LockLocation(at, {1, 1}, BusinessSectorsTypes::Town);
                service.UnlockLocation(at, {1, 1}, BusinessSectorsTypes::Town);
                world.blocker.SetBlockedState(Id<IBusinessSector>(1), at, BlockReason::Connector,
                                              Chance(random, 50));
            }
        }
        // Ticks without waiting for the pool, so a search may still be running when the next frame
        // changes the map.
        hooks.Tick(1.0f / 60.0f);
    }
    // Each round lets the workers finish, then ticks to deliver answers. The limit of 400 turns a
    // lost answer into a failed assertion instead of an endless loop.
    for (int round = 0; round < 400 && static_cast<int>(answered.size()) < asked; ++round) {
        ASSERT_TRUE(pool.WaitIdleFor(std::chrono::seconds(10)));
        hooks.Tick(1.0f / 60.0f);
    }
    // Checked first because the loop below indexes every request's slot.
    ASSERT_EQ(static_cast<int>(answered.size()), asked);
    for (int i = 0; i < asked; ++i) {
        ASSERT_EQ(answered[static_cast<std::size_t>(i)], i);
    }
    EXPECT_EQ(offMain.load(), 0);
    EXPECT_EQ(service.QueuedSearches(), 0U);
}

}  // namespace map_object_placement_snapshot_tests
}  // namespace fd
