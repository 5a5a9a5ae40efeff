// The building shop indexing a catalogue answer of 2,000 entries (3 sectors, every category, two
// sub-categories each): the id table with the entries' catalogue places, then the category table
// with all sectors merged (goal 5 ms per answer). The answer is copied outside the timed part.
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "BenchGameContext.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ServerCommunicatorStub.h"
#include "ui/panels/shop/BuildingShopService.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

// Keeps the last building catalogue request for the benchmark to answer.
class CatalogueServer final : public test::ServerCommunicatorStub {
public:
    void GetBuildingsShopData(std::function<void(std::vector<BuildingSectorData>)> callback) override {
        answer = std::move(callback);
    }
    std::function<void(std::vector<BuildingSectorData>)> answer;
};

std::vector<BuildingSectorData> MakeCatalogue(int entries) {
    const BusinessSectorsTypes sectors[] = {BusinessSectorsTypes::Town, BusinessSectorsTypes::HeavyIndustry,
                                            BusinessSectorsTypes::Farm};
    constexpr int kCategories = 17;  // HQs to Roads
    constexpr int kSubCategories = 2;
    std::vector<BuildingSectorData> catalogue;
    for (const BusinessSectorsTypes type : sectors) {
        BuildingSectorData sector;
        sector.SectorType = type;
        for (int category = 1; category <= kCategories; ++category) {
            BuildingCategoryData record;
            record.CategoryType = static_cast<BuildingsCategories>(category);
            record.IsNew = category % 3 == 0;
            for (int sub = 1; sub <= kSubCategories; ++sub) {
                BuildingSubCategoryData subRecord;
                subRecord.SubCategoryType = static_cast<BuildingSubCategories>(sub);
                record.SubCategoryData.push_back(std::move(subRecord));
            }
            sector.CategoryData.push_back(std::move(record));
        }
        catalogue.push_back(std::move(sector));
    }
    // Spread the entries round the sub-categories; a third of the ids are sold in two sectors.
    const int slots = static_cast<int>(catalogue.size()) * kCategories * kSubCategories;
    for (int i = 0; i < entries; ++i) {
        const int slot = i % slots;
        BuildingSectorData& sector =
            catalogue[static_cast<std::size_t>(slot / (kCategories * kSubCategories))];
        BuildingCategoryData& category =
            sector.CategoryData[static_cast<std::size_t>(slot / kSubCategories % kCategories)];
        auto entry = std::make_shared<BuildingItemData>();
        entry->Id = i % 3 == 0 ? i / 3 : 1000 + i;
        entry->Instance = std::make_shared<BuildingInstanceData>();
        entry->Instance->Price.SoftPrice = 100 + i;
        entry->Instance->Price.PriceType = PriceType::Soft;
        category.SubCategoryData[static_cast<std::size_t>(slot % kSubCategories)].BuildingItemsData.push_back(
            std::move(entry));
    }
    return catalogue;
}

void BM_BuildingShopIndexes2000Entries(benchmark::State& state) {
    constexpr int kEntries = 2000;
    auto server = std::make_shared<CatalogueServer>();
    engine::Engine engine;
    bench::BenchGameContext context{engine};
    ServerFacadeKeys::Bind(context.Binder()).ToValue(server);
    auto* shop =
        dynamic_cast<BuildingShopService*>(context.Binder().GetInstance<IBuildingShopService>().get());
    if (shop == nullptr) {
        state.SkipWithError("the shop is not bound");
        return;
    }
    shop->Init();
    const std::vector<BuildingSectorData> catalogue = MakeCatalogue(kEntries);

    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        shop->UpdateBuildingShopData();
        std::vector<BuildingSectorData> answer = catalogue;
        const auto callback = std::move(server->answer);
        const auto start = std::chrono::steady_clock::now();
        callback(std::move(answer));
        elapsed += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(shop->GetShopDataByCategory());
    }
    if (shop->GetShopDataByCategory().at(BuildingsCategories::Roads).BuildingItemsData.empty()) {
        state.SkipWithError("the catalogue was not indexed");
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 5.0;
    shop->Dispose();
}
BENCHMARK(BM_BuildingShopIndexes2000Entries)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
