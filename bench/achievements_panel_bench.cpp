// The achievements panel's filter and order over 300 entries in 60 chains of five, as the panel
// redraws them on every unlock, progress report and claim; a fifth of the conditions need a count
// of 0, which orders by the NaN-safe progress key.
#include <chrono>
#include <memory>
#include <vector>

#include "support/AchievementEntries.h"
#include "ui/panels/achievements/AchievementPanelOrder.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kGroups = 60;
constexpr int kPerGroup = 5;

IUserAchievementsData::Groups Entries() {
    IUserAchievementsData::Groups groups;
    int id = 0;
    for (int g = 0; g < kGroups; ++g) {
        IUserAchievementsData::EntryList group;
        for (int i = 0; i < kPerGroup; ++i, ++id) {
            const int needed = id % 5 == 0 ? 0 : 10 + id % 7;
            // Earlier links of a chain are done, a few claimable.
            const bool earned = i < (g % kPerGroup);
            group.push_back(test::AchievementEntry(id, earned, earned && (id % 3 != 0), g, id % 13, needed));
        }
        groups.emplace_back(g, std::move(group));
    }
    return groups;
}

// `measured`: milliseconds of one filter and order of the 300 entries; `goal`: 0.5 ms.
void BM_AchievementsPanelFilterAndOrder(benchmark::State& state) {
    const IUserAchievementsData::Groups groups = Entries();
    double total = 0.0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::shared_ptr<IUserAchievement>> shown = FilterUserAchievements(groups);
        SortUserAchievement(shown);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++runs;
        benchmark::DoNotOptimize(shown.data());
    }
    state.counters["measured"] = runs > 0 ? total / static_cast<double>(runs) : 0.0;
    state.counters["goal"] = 0.5;
}
BENCHMARK(BM_AchievementsPanelFilterAndOrder)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
