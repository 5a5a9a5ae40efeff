/*
 * Times CalculateBlockedCells on a synthetic square grid. MakeTown sizes the per-cell arrays,
 * marks the locked edges, then puts down walled pockets and random objects through Place, which
 * keeps the object list and the cell-to-object grid in step. The benchmark builds one town before
 * its loop and reads it unchanged in each iteration, so setup stays out of the timing.
 */
#include <cstdint>
#include <random>
#include <vector>

#include "city/map/BlockService.h"
#include "city/map/SectorSnapshot.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

using engine::Vector2Int;

// A Town grid of `size` x `size` cells: about one object per 25 cells (a fifth of them wide, most
// unmovable), a walled pocket every 20 cells in both directions, locked sectors along two edges and
// scattered cliff cells.
struct Town {
    SectorSnapshot snapshot;
    BlockedCellsInput input;
};

// Adds the object only if its whole footprint is inside the grid and empty. The test finishes
// before the first write, so a refused object leaves the snapshot untouched.
void Place(SectorSnapshot& snapshot, Vector2Int origin, Vector2Int footprint, bool blockPath) {
    SnapshotObject object;
    object.Origin = origin;
    object.Footprint = footprint;
    object.BlockPath = blockPath;
    // Taken before the push, so it is the position the object is about to get in Objects.
    const auto index = static_cast<std::int32_t>(snapshot.Objects.size());
    for (int x = origin.x; x < origin.x + footprint.x; ++x) {
        for (int y = origin.y; y < origin.y + footprint.y; ++y) {
            if (!snapshot.Contains(x, y) ||
                snapshot.ObjectAt[snapshot.Index(x, y)] != SectorSnapshot::kEmpty) {
                return;
            }
        }
    }
    snapshot.Objects.push_back(object);
    for (int x = origin.x; x < origin.x + footprint.x; ++x) {
        for (int y = origin.y; y < origin.y + footprint.y; ++y) {
            snapshot.ObjectAt[snapshot.Index(x, y)] = index;
        }
    }
}

Town MakeTown(int size) {
    Town town;
    SectorSnapshot& s = town.snapshot;
    s.Width = size;
    s.Height = size;
    const auto cells = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    // The arrays need their full size before the first Place call, which reads and writes ObjectAt
    // by index.
    s.ObjectAt.assign(cells, SectorSnapshot::kEmpty);
    s.LockedSubSector.assign(cells, 0);
    s.Reasons.assign(cells, 0);
    s.PlatformPoint.assign(cells, 0);
    town.input.StaticCells.assign(cells, 0);
    town.input.Target = {size / 2, size / 2};

    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            if (x >= size - 10 || y >= size - 10) {
                s.LockedSubSector[s.Index(x, y)] = 1;
            }
        }
    }
    // Each pocket is a 3 x 3 ring of path-blocking objects around an empty centre, laid before the
    // random objects so that none can break a wall.
    for (int px = 5; px + 3 < size - 10; px += 20) {
        for (int py = 5; py + 3 < size - 10; py += 20) {
            for (int i = 0; i < 3; ++i) {
                Place(s, {px + i, py}, {1, 1}, true);
                Place(s, {px + i, py + 2}, {1, 1}, true);
            }
            Place(s, {px, py + 1}, {1, 1}, true);
            Place(s, {px + 2, py + 1}, {1, 1}, true);
        }
    }
    // Seeding with the size gives the same town on each run of that size.
    std::mt19937 random(static_cast<unsigned>(size));
    std::uniform_int_distribution<int> cell(0, size - 1);
    std::uniform_int_distribution<int> kind(0, 9);
    // These are attempts: size 100 makes 400, and those that overlap or stick out are dropped.
    for (std::size_t i = 0; i < cells / 25; ++i) {
        const int roll = kind(random);
        const Vector2Int footprint = roll < 2   ? Vector2Int{3, 3}
                                     : roll < 3 ? Vector2Int{2, 2}
                                                : Vector2Int{1, 1};
        // Rolls 8 and 9 leave the path open, and both are 1 x 1, so wider objects always block.
        Place(s, {cell(random), cell(random)}, footprint, roll < 8);
    }
    for (std::size_t i = 0; i < cells / 100; ++i) {
        town.input.StaticCells[s.Index(cell(random), cell(random))] = 1;
    }
    return town;
}

// One blocked-cell pass over a prepared snapshot of a `range(0)`-wide Town grid.
void BM_BlockedCellsPass(benchmark::State& state) {
    const Town town = MakeTown(static_cast<int>(state.range(0)));
    for ([[maybe_unused]] auto _ : state) {
        std::vector<std::uint8_t> blocked = CalculateBlockedCells(town.snapshot, town.input);
        benchmark::DoNotOptimize(blocked.data());
    }
    // Counts cells, 10,000 a pass at width 100, so rates compare across sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_BlockedCellsPass)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
