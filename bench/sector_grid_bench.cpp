#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/Texture.h"
#include "views/map/overlays/GridOccupancy.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

// A 100 x 100 sector with 2,000 objects of one to three cells a side (overlaps allowed, as a
// sector being dragged through holds them), locked sectors along two edges, 1,500 blocked cells
// and a 2 x 2 building being placed: what the placement grid gathers when it is switched on.
GridOccupancySources FullSector() {
    constexpr int kSide = 100;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> cell(0, kSide - 1);
    std::uniform_int_distribution<int> side(1, 3);
    GridOccupancySources sources;
    sources.width = kSide;
    sources.height = kSide;
    for (int i = 0; i < 2000; ++i) {
        sources.covers.push_back({{cell(random), cell(random)}, {side(random), side(random)}});
    }
    for (int i = 0; i < 10; ++i) {
        sources.covers.push_back({{i * 10, 90}, {10, 10}});
        sources.covers.push_back({{90, i * 10}, {10, 10}});
    }
    for (int i = 0; i < 1500; ++i) {
        sources.blocked.push_back({cell(random), cell(random)});
    }
    sources.target = {{50, 50}, {2, 2}};
    return sources;
}

// Times `pass` (one occupancy pass and texture write over the full sector) per run, in ms.
template <typename Pass>
void MeasureOccupancy(benchmark::State& state, const Pass& pass) {
    const GridOccupancySources sources = FullSector();
    double seconds = 0.0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine::RuntimeTexture texture(sources.width, sources.height, engine::TextureFormat::R8);
        pass(sources, texture);
        benchmark::DoNotOptimize(texture.GetPixel(0, 0));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    state.counters["measured"] = runs > 0 ? seconds * 1e3 / static_cast<double>(runs) : 0.0;
    state.counters["goal"] = 2.0;
}

// `measured`: milliseconds of the pass when the grid is switched on, with the count bitmap;
// `goal`: 2 ms.
void BM_SectorGridOccupancyBitmap(benchmark::State& state) {
    MeasureOccupancy(state, [](const GridOccupancySources& sources, engine::RuntimeTexture& texture) {
        GridOccupancy(sources).WriteTo(texture);
    });
}
BENCHMARK(BM_SectorGridOccupancyBitmap);

// The same with the plain list form ("not yet in the list" checks, removal per cell), beside the
// bitmap in the same run; `goal` is the bitmap's.
void BM_SectorGridOccupancyList(benchmark::State& state) {
    MeasureOccupancy(state, [](const GridOccupancySources& sources, engine::RuntimeTexture& texture) {
        WriteOccupiedCells(texture, OccupiedCellsList(sources));
    });
}
BENCHMARK(BM_SectorGridOccupancyList);

}  // namespace
}  // namespace fd
