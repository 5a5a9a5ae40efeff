// The building shop indexing a catalogue answer of 2,000 entries (3 sectors, every category, two
// sub-categories each): the id table with the entries' catalogue places and every entry's
// discovery registration (its prototype's group of two conditions copied and given to the game's
// triggers service), then the category table with all sectors merged (goal 5 ms per answer). The
// answer is copied outside the timed part; each answer names new building ids, so that each
// registers as the first answer of a run does, and the triggers it made are dropped outside the
// timed part.
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "BenchGameContext.h"
#include "city/mapobjects/MMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/data/conditions/ConditionData.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ServerCommunicatorStub.h"
#include "support/MapObjectStubs.h"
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

// Every building id's level-0 prototype: one discoverable building whose group of two conditions (a
// house bought, a dwelling bought) the shop registers for each id.
class DiscoveryBenchCatalogue final : public test::StubMapObjectsData {
public:
    DiscoveryBenchCatalogue() {
        ConditionGroup group;
        group.Id = 1;
        for (const auto& [id, kind] : {std::pair{401, 100}, std::pair{402, 99}}) {
            ConditionData condition;
            condition.ConditionId = id;
            condition.ConditionType = static_cast<ConditionTypes>(kind);
            condition.ServerParams = {{"value_1", "1"}, {"value_2", "1"}};
            group.ConditionData.push_back(std::move(condition));
        }
        m_prototype->ConditionGroup().push_back(std::move(group));
    }
    Entry GetByBuildingIdAndLevel(int /*buildingId*/, int level) override {
        return level == 0 ? m_prototype : nullptr;
    }

private:
    std::shared_ptr<MMapObject> m_prototype = std::make_shared<MMapObject>();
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
    auto prototypes = std::make_shared<DiscoveryBenchCatalogue>();
    engine::Engine engine;
    testing::GameContextValues values;
    values.rebind = [prototypes](FarrowdaleGameContext& started) {
        started.GetInjectionBinder().Bind<IMapObjectsData>().ToValue(
            std::static_pointer_cast<IMapObjectsData>(prototypes));
    };
    bench::BenchGameContext context{engine, std::move(values)};
    ServerFacadeKeys::Bind(context.Binder()).ToValue(server);
    ITriggersService& triggers = *context.Binder().GetInstance<ITriggersService>();
    auto* shop =
        dynamic_cast<BuildingShopService*>(context.Binder().GetInstance<IBuildingShopService>().get());
    if (shop == nullptr) {
        state.SkipWithError("the shop is not bound");
        return;
    }
    shop->Init();
    const std::vector<BuildingSectorData> catalogue = MakeCatalogue(kEntries);

    std::chrono::steady_clock::duration elapsed{};
    int idOffset = 0;
    std::size_t registered = 0;
    for ([[maybe_unused]] auto _ : state) {
        shop->UpdateBuildingShopData();
        std::vector<BuildingSectorData> answer = catalogue;
        idOffset += 100'000;
        for (BuildingSectorData& sector : answer) {
            for (BuildingCategoryData& category : sector.CategoryData) {
                for (BuildingSubCategoryData& sub : category.SubCategoryData) {
                    for (std::shared_ptr<BuildingItemData>& entry : sub.BuildingItemsData) {
                        entry = std::make_shared<BuildingItemData>(*entry);
                        entry->Id += idOffset;
                    }
                }
            }
        }
        const auto callback = std::move(server->answer);
        const auto start = std::chrono::steady_clock::now();
        callback(std::move(answer));
        elapsed += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(shop->GetShopDataByCategory());
        if (ITriggersService::TriggerList* made = triggers.GetConditionsList(ConditionSource::BuildingShop)) {
            registered = made->size();
            made->clear();
        }
    }
    if (shop->GetShopDataByCategory().at(BuildingsCategories::Roads).BuildingItemsData.empty()) {
        state.SkipWithError("the catalogue was not indexed");
    }
    // The triggers of the last answer: two for each entry.
    state.counters["triggers"] = static_cast<double>(registered);
    if (registered == 0) {
        state.SkipWithError("no entry registered its discovery conditions");
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 5.0;
    shop->Dispose();
}
BENCHMARK(BM_BuildingShopIndexes2000Entries)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
