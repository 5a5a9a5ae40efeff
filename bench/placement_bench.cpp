#include <cstdint>
#include <optional>

#include "city/map/SnapshotCellTests.h"
#include "contracts/city/map/SearchData.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

// The worst case of a constructable search on a Town grid of range(0) x range(0) cells: every
// footprint is usable and holds no other object, but no origin cell is empty, so every ring is
// walked to the end and every candidate runs every test, the empty-cell test last.
PlacementSnapshot NoPositionAnywhere(int side) {
    PlacementSnapshot snapshot;
    snapshot.Size = {2, 2};
    snapshot.BuildingMapId = SearchData::kNoId;
    SectorSnapshot& cells = snapshot.Sector;
    cells.Width = side;
    cells.Height = side;
    const auto count = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
    cells.ObjectAt.assign(count, SectorSnapshot::kEmpty);
    cells.LockedSubSector.assign(count, 0);
    cells.Reasons.assign(count, 0);
    cells.EmptyCell.assign(count, 0);
    cells.PlatformPoint.assign(count, 0);
    CellMask free;
    free.Width = side;
    free.Height = side;
    free.Taken.assign(count, 0);
    snapshot.Locked = free;
    snapshot.Local = free;
    return snapshot;
}

void BM_PlacementSearchNoPosition(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const PlacementSnapshot snapshot = NoPositionAnywhere(side);
    for ([[maybe_unused]] auto _ : state) {
        const std::optional<engine::Vector2Int> found =
            FindPlacement(snapshot, {side / 2, side / 2}, PlacementTest::Constructable, {});
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(side) * side);
}
BENCHMARK(BM_PlacementSearchNoPosition)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
