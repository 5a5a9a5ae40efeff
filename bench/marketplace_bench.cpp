// The marketplace's catalogue: a load of 500 offers in 5 categories, 200 of them behind an unlock
// condition (a coin amount the player never holds), with their triggers made and activated through
// the game's triggers service, as every start and refresh does; and the free offers over 300 offers
// and 300 use entries, which the HUD button and the panel's tabs ask on every purchase and unlock.
// Goals: the load under 10 ms, the free offers under 0.2 ms. `measured` is the milliseconds of one
// run, `goal` the milliseconds allowed.
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "BenchGameContext.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "trade/marketplace/MarketplaceModels.h"
#include "trade/marketplace/MarketplaceService.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kCategories = 5;

std::shared_ptr<IMarketplaceData> MarketplaceCatalogue(int offers, int withConditions) {
    std::vector<std::vector<std::shared_ptr<IBaseMarketplaceItem>>> children(kCategories);
    for (int id = 1; id <= offers; ++id) {
        MarketplaceItem::Fields fields;
        fields.id = id;
        fields.buildingId = 21;
        fields.buildingLevel = 1;
        fields.amount = 1;
        fields.limit = 3;
        if (id % 2 == 0) {
            fields.price.emplace_back(WorthType::Soft, 0, 40);
        }
        if (id <= withConditions) {
            fields.conditions.emplace_back(
                id, static_cast<ConditionTypes>(68), ConditionSource{},
                std::vector<SerializebleKeyValuePair>{{"value_1", "568"}, {"value_2", "100000000"}});
        }
        children[static_cast<std::size_t>(id % kCategories)].push_back(
            std::make_shared<MarketplaceItem>(std::move(fields)));
    }
    std::vector<std::shared_ptr<IMarketplaceCategory>> categories;
    for (int c = 0; c < kCategories; ++c) {
        categories.push_back(std::make_shared<MarketplaceCategory>(
            c + 1, "CATEGORY", std::move(children[static_cast<std::size_t>(c)])));
    }
    return std::make_shared<MarketplaceData>(1'700'003'600, std::vector<WorthData>{}, std::move(categories));
}

void SetMarketplaceCounters(benchmark::State& state, std::chrono::steady_clock::duration total, double goal) {
    const double runs = static_cast<double>(state.iterations());
    state.counters["measured"] =
        runs > 0 ? std::chrono::duration<double, std::milli>(total).count() / runs : 0.0;
    state.counters["goal"] = goal;
}

void BM_MarketplaceLoadWithTriggers(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext game(engine);
    MarketplaceService& service = game.Binder().Get<MarketplaceService>();
    const std::shared_ptr<IMarketplaceData> data = MarketplaceCatalogue(500, 200);

    using Clock = std::chrono::steady_clock;
    Clock::duration total{};
    for ([[maybe_unused]] auto _ : state) {
        const Clock::time_point start = Clock::now();
        service.SetData(data, {});
        total += Clock::now() - start;
    }
    if (service.ItemsById().size() != 500 || service.GetItems().size() != kCategories) {
        state.SkipWithError("the catalogue was not loaded as the game loads it");
        return;
    }
    SetMarketplaceCounters(state, total, 10.0);
}
BENCHMARK(BM_MarketplaceLoadWithTriggers)->Unit(benchmark::kMillisecond);

void BM_MarketplaceFreeItems(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext game(engine);
    MarketplaceService& service = game.Binder().Get<MarketplaceService>();
    std::vector<std::shared_ptr<IMarketplaceUserData>> uses;
    for (int id = 1; id <= 300; ++id) {
        uses.push_back(std::make_shared<MarketplaceUserData>(id, id % 4));
    }
    service.SetData(MarketplaceCatalogue(300, 0), std::move(uses));

    using Clock = std::chrono::steady_clock;
    Clock::duration total{};
    std::size_t categories = 0;
    for ([[maybe_unused]] auto _ : state) {
        const Clock::time_point start = Clock::now();
        categories = service.GetFreeItems().size();
        total += Clock::now() - start;
        benchmark::DoNotOptimize(categories);
    }
    if (categories == 0) {
        state.SkipWithError("no free offer: the query measured less than the game asks");
        return;
    }
    SetMarketplaceCounters(state, total, 0.2);
}
BENCHMARK(BM_MarketplaceFreeItems)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
