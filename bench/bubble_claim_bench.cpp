#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "city/map/MapObjectPlacementService.h"
#include "data/settings/CityMapSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

// The first step of an orb's or a gift's placement: the empty cell nearest to the point the
// camera looks at, over the empty cells of a 200 x 200 sector (40,000 cells), the camera looking
// down over its middle.
void BM_NearestEmptyCellOf40000(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject& camera = engine.CreateGameObject("Camera");
    camera.GetTransform().SetPosition({100.0f, 30.0f, 60.0f});
    camera.GetTransform().SetRotation(engine::Quaternion::Euler(35.0f, 0.0f, 0.0f));
    CityMapSettings settings;
    MapObjectPlacementService placement;
    placement.jCityMapSettings = &settings;
    std::vector<engine::Vector2Int> cells;
    cells.reserve(200 * 200);
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < 200; ++y) {
            cells.push_back({x, y});
        }
    }
    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<engine::Vector2Int> nearest =
            placement.GetNearestEmptyCellToPoint(camera.GetTransform(), BusinessSectorsTypes::Town, cells);
        benchmark::DoNotOptimize(nearest);
        elapsed += std::chrono::steady_clock::now() - start;
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 1.0;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cells.size()));
}
BENCHMARK(BM_NearestEmptyCellOf40000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
