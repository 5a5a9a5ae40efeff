// The two searches of a split drop on a Town sector of 128 x 128 cells (its real grid and placement
// service): a building of 2 x 2 dropped on the splitter looks twice for a constructable cell
// outward from the ground cell under the camera's centre, each found cell locked before the second
// search so that it is passed over, through the call the split drop makes.
// - With room near the camera (5,000 buildings spread over the sector, the cells around the camera
//   free): budget 1 ms for both searches.
// - The worst case, a sector whose every cell is taken: both searches walk every ring and find
//   nothing. Budget 10 ms.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <vector>

#include "city/map/MapObjectPlacementTestDoubles.h"
#include "contracts/city/map/SearchData.h"
#include "platform/engine/Vector2Int.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kSide = 128;
constexpr engine::Vector2Int kFootprint{2, 2};
constexpr engine::Vector2Int kCameraCell{64, 64};
constexpr int kSearches = 2;

class SplitSearches {
public:
    SplitSearches() {
        m_world.camera.cell = kCameraCell;
        m_world.service.cameraView = &m_world.camera;
    }

    // 5,000 buildings of one cell over the sector, none within 6 cells of the camera's centre.
    void Spread() {
        int placed = 0;
        for (int y = 0; y < kSide && placed < 5000; ++y) {
            for (int x = y % 3; x < kSide && placed < 5000; x += 3) {
                if (std::abs(x - kCameraCell.x) <= 6 && std::abs(y - kCameraCell.y) <= 6) {
                    continue;
                }
                Place({x, y});
                ++placed;
            }
        }
    }
    void FillAll() {
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                Place({x, y});
            }
        }
    }

    // The drop's two searches; returns how many cells were found (and locked).
    int Run(std::vector<engine::Vector2Int>& found) {
        const SearchData searchData = m_world.service.GetSearchData(BusinessSectorsTypes::Town, kFootprint);
        found = m_world.service.LockConstructableCameraPositions({0, 0}, searchData, kSearches, kFootprint);
        return static_cast<int>(found.size());
    }
    void Unlock(const std::vector<engine::Vector2Int>& found) {
        for (const engine::Vector2Int cell : found) {
            m_world.service.UnlockLocation(cell, kFootprint, BusinessSectorsTypes::Town);
        }
    }

private:
    void Place(engine::Vector2Int cell) {
        auto piece = m_world.Place(cell, 100 + m_next++, engine::Vector2Int{1, 1});
        piece->position = Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y));
        m_world.map->GetMapObjects().push_back(piece);
    }

    test::PlacementWorld m_world{kSide, kSide};
    int m_next = 0;
};

void Measure(benchmark::State& state, SplitSearches& searches, int expectedFound, double goalMs) {
    std::vector<engine::Vector2Int> found;
    if (searches.Run(found) != expectedFound) {
        state.SkipWithError("the searches did not find what the case expects");
        return;
    }
    searches.Unlock(found);
    std::chrono::steady_clock::duration elapsed{};
    double worst = 0.0;
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(searches.Run(found));
        const auto took = std::chrono::steady_clock::now() - start;
        elapsed += took;
        worst = std::max(worst, std::chrono::duration<double, std::milli>(took).count());
        state.PauseTiming();
        searches.Unlock(found);
        state.ResumeTiming();
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = goalMs;
    state.counters["worst"] = worst;
}

void BM_SplitSearchesRoomNearTheCamera(benchmark::State& state) {
    SplitSearches searches;
    searches.Spread();
    Measure(state, searches, kSearches, 1.0);
}
BENCHMARK(BM_SplitSearchesRoomNearTheCamera)->Unit(benchmark::kMicrosecond);

void BM_SplitSearchesNoRoomAnywhere(benchmark::State& state) {
    SplitSearches searches;
    searches.FillAll();
    Measure(state, searches, 0, 10.0);
}
BENCHMARK(BM_SplitSearchesNoRoomAnywhere)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
