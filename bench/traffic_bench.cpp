// The traffic's rebuild and the cars' path searches. The rebuild bakes 4 sector maps of
// 200 x 200 cells (a road every 6th row and column, a blocked tile now and then) into one
// navigation map with its road islands, as the worker does: goal 20 ms. A car's search runs
// between two far corners of that map: 50 searches have a goal of 5 ms.
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/engine/Vector2Int.h"
#include "roads/traffic/AStarNavigationMap.h"
#include "roads/traffic/SectorRoadsSnapshot.h"
#include "roads/traffic/TrafficBake.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

using engine::Vector2Int;

constexpr int kTrafficSectorSize = 200;

std::vector<SectorRoadsSnapshot> MakeTrafficSectors() {
    const BusinessSectorsTypes kinds[] = {BusinessSectorsTypes::Town, BusinessSectorsTypes::Farm,
                                          BusinessSectorsTypes::HeavyIndustry, BusinessSectorsTypes::Global};
    std::vector<SectorRoadsSnapshot> sectors;
    for (int i = 0; i < 4; ++i) {
        SectorRoadsSnapshot roads;
        roads.sector = kinds[i];
        roads.width = kTrafficSectorSize;
        roads.height = kTrafficSectorSize;
        roads.offset = {(i % 2) * kTrafficSectorSize, (i / 2) * kTrafficSectorSize};
        const auto cells = static_cast<std::size_t>(kTrafficSectorSize * kTrafficSectorSize);
        roads.freeRoad.assign(cells, 0);
        roads.values.assign(cells, SectorRoadsSnapshot::kBlocked);
        for (int y = 0; y < kTrafficSectorSize; ++y) {
            for (int x = 0; x < kTrafficSectorSize; ++x) {
                const bool road = (x % 6 == 0 || y % 6 == 0) && (x * 7 + y * 13) % 97 != 0;
                if (road) {
                    roads.freeRoad[roads.IndexOf({x, y})] = 1;
                    roads.values[roads.IndexOf({x, y})] = SectorRoadsSnapshot::kFree;
                }
            }
        }
        sectors.push_back(std::move(roads));
    }
    return sectors;
}

void BM_TrafficRebuild(benchmark::State& state) {
    const std::vector<SectorRoadsSnapshot> sectors = MakeTrafficSectors();
    std::chrono::steady_clock::duration elapsed{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TrafficBakeResult result = BakeTraffic(sectors);
        elapsed += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(result.map.get());
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 20.0;
}
BENCHMARK(BM_TrafficRebuild)->Unit(benchmark::kMillisecond);

void BM_CarPathSearches(benchmark::State& state) {
    TrafficBakeResult baked = BakeTraffic(MakeTrafficSectors());
    // Pairs of road cells up to about 60 cells apart (the search stops after 2000 expansions).
    std::vector<std::pair<Vector2Int, Vector2Int>> searches;
    for (int i = 0; i < 50; ++i) {
        const int x = 6 * ((i * 11) % 60);
        const int y = 6 * ((i * 17) % 60);
        searches.push_back({{x, y}, {x + 30, y + 24}});
    }
    std::chrono::steady_clock::duration elapsed{};
    std::size_t cells = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const auto& [from, to] : searches) {
            cells += baked.map->FindPath(from, to).size();
        }
        elapsed += std::chrono::steady_clock::now() - start;
    }
    benchmark::DoNotOptimize(cells);
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 5.0;
}
BENCHMARK(BM_CarPathSearches)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
