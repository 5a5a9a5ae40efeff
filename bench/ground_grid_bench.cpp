#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "views/map/overlays/GroundGrid.h"
#include "views/map/overlays/SectorGridVew.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

// `measured`: milliseconds of one build-mode repaint of a 100 x 100 sector's ground (every cell
// closed, then twenty locked sectors of 10 x 10 along two edges drawn again); `goal`: 2 ms.
void BM_GroundGridBuildModeRepaint(benchmark::State& state) {
    engine::Engine engine;
    auto& map = engine.CreateGameObject("Ground").AddComponent<TileMapMulti>();
    map.TilesPerGridX = 100;
    map.TilesPerGridY = 100;
    map.GridMaterial = std::make_shared<engine::Material>("Ground", "Ground");
    map.BuildTileMap();
    double seconds = 0.0;
    std::int64_t runs = 0;
    int tile = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        map.UpdateGrid(engine::Vector2Int{0, 0}, engine::Vector2Int{100, 100}, 0, tile);
        for (int i = 0; i < 10; ++i) {
            map.UpdateGrid(engine::Vector2Int{i * 10, 90}, engine::Vector2Int{i * 10 + 10, 100}, 1, 1);
            map.UpdateGrid(engine::Vector2Int{90, i * 10}, engine::Vector2Int{100, i * 10 + 10}, 1, 1);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
        tile = 1 - tile;
    }
    benchmark::DoNotOptimize(map.GetChunk({0, 0})->UvUploads());
    state.counters["measured"] = runs > 0 ? seconds * 1e3 / static_cast<double>(runs) : 0.0;
    state.counters["goal"] = 2.0;
}
BENCHMARK(BM_GroundGridBuildModeRepaint);

// `measured`: milliseconds of one rebuild of the dark overlay's texture over a 100 x 100 sector with
// 1,000 lit cells (what a region added or removed in dark mode redraws); `goal`: 0.5 ms.
void BM_DarkOverlayRebuild(benchmark::State& state) {
    std::vector<engine::Vector2Int> lit;
    for (int i = 0; i < 1000; ++i) {
        lit.push_back({(i * 37) % 100, (i * 53) % 100});
    }
    double seconds = 0.0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const engine::TexturePtr texture = BuildDarkOverlayTexture(100, 100, lit);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
        benchmark::DoNotOptimize(texture->GetPixel(0, 0));
    }
    state.counters["measured"] = runs > 0 ? seconds * 1e3 / static_cast<double>(runs) : 0.0;
    state.counters["goal"] = 0.5;
}
BENCHMARK(BM_DarkOverlayRebuild);

}  // namespace
}  // namespace fd
