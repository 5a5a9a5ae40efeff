// Opening the factory panel (budget 2 ms of game logic): a factory of ten recipes and six unlocked
// slots (two running, one finished, three empty) on the game scene's UI and UI manager, with the
// panel's template and every binding of the game. The pools are warm: the panel
// was opened and closed once before the measured runs, so its view is cached and the six slot
// views wait in the shared slot pool. Each measured run dispatches ShowWindowSignal with the
// factory, as the factory's view does, and runs the frame that follows; the close after it is not
// measured. `measured` is the milliseconds of one opening, `goal` the milliseconds allowed.
#include <any>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BenchGameContext.h"
#include "app/root/GameSceneUi.h"
#include "city/mapobjects/ProductsData.h"
#include "city/mapobjects/production/FactoryObject.h"
#include "city/mapobjects/production/ProduceSlot.h"
#include "city/mapobjects/production/ProducingItemData.h"
#include "city/production/panels/FactoryPanelViews.h"
#include "city/production/panels/ProductionPanelTemplates.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "data/serialization/ConversionContext.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/framework/RegistryPanelTemplates.h"
#include "ui/framework/UIManager.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kRecipes = 10;
constexpr int kSlots = 6;
constexpr int kFirstProduct = 101;
constexpr double kOpenGoalMilliseconds = 2.0;

// Products kFirstProduct.. of no unlock level, each made from one or two of the one before it.
void FillCatalogue(ProductsData& catalogue) {
    nlohmann::json products = nlohmann::json::array();
    for (int i = 0; i < kRecipes + 1; ++i) {
        products.push_back({{"id", kFirstProduct + i},
                            {"name", "good" + std::to_string(i)},
                            {"player_level", 0},
                            {"hard_price", 1},
                            {"level", 1}});
    }
    ConversionContext conversion;
    catalogue.ReadJson(nlohmann::json{{"products", products}}, conversion);
    catalogue.OnUpdateProductsFromServer();
}

std::shared_ptr<FactoryObject> TenRecipeFactory() {
    nlohmann::json recipes = nlohmann::json::array();
    for (int i = 1; i <= kRecipes; ++i) {
        recipes.push_back({{"incoming_goods", {{std::to_string(kFirstProduct + i - 1), 1 + i % 2}}},
                           {"out_coming_good", kFirstProduct + i},
                           {"amount", 1},
                           {"producing_time", 60 * i}});
    }
    auto factory = std::make_shared<FactoryObject>();
    ConversionContext conversion;
    factory->ReadJson(
        nlohmann::json{{"building_id", 3},
                       {"building_level", 1},
                       {"building_logic_type", 2},
                       {"building_map_id", 230},
                       {"business_sector_id", 1},
                       {"slots_available", kSlots},
                       {"rules", {{"slot_hard_cost", 8}, {"available_producing_goods", recipes}}}},
        conversion);
    std::vector<std::shared_ptr<IProduceSlot>> slots;
    for (int i = 0; i < kSlots; ++i) {
        auto slot = std::make_shared<ProduceSlot>();
        slot->SlotId(Id<IProduceSlot>(i + 1));
        slot->IsUnlocked(true);
        if (i < 3) {
            slot->Id(500 + i);
            slot->ItemDataIsProducing(factory->AvailableProducingGoods()[static_cast<std::size_t>(i)]);
            slot->CurrentProducingTime(i == 2 ? 0.0f : 30.0f * static_cast<float>(i + 1));
            slot->IsFinishedProduceConfirm(i == 2);
        }
        slots.push_back(std::move(slot));
    }
    factory->CurrentProduceSlots(std::move(slots));
    return factory;
}

void BM_FactoryPanelOpenWithWarmPools(benchmark::State& state) {
    engine::Engine engine;
    assets::TemplateRegistry registry;
    RegisterProductionPanelTemplates(registry);
    RegistryPanelTemplates templates(registry);
    const GameSceneUi scene = BuildGameSceneUi(engine, templates);
    testing::GameContextValues values;
    values.uiManager = scene.uiManager;
    bench::BenchGameContext context{engine, std::move(values)};
    ioc::InjectionBinder& binder = context.Binder();
    auto* catalogue = dynamic_cast<ProductsData*>(&binder.Get<IProductsData>());
    if (catalogue == nullptr) {
        state.SkipWithError("the game's product catalogue is not the products data");
        return;
    }
    FillCatalogue(*catalogue);
    scene.Activate();
    UIManager& manager = *scene.uiManager;

    const std::shared_ptr<FactoryObject> factory = TenRecipeFactory();
    const std::any shown(std::static_pointer_cast<IMapBuilding>(factory));
    ShowWindowSignal& show = binder.Get<ShowWindowSignal>();
    HideWindowSignal& hide = binder.Get<HideWindowSignal>();
    const auto open = [&] {
        show.Dispatch(typeid(IFactoryPanelView), shown);
        engine.Tick(1.0f / 60.0f);
    };
    const auto close = [&] {
        hide.Dispatch(typeid(IFactoryPanelView));
        engine.Tick(1.0f / 60.0f);
    };
    // Warms the view cache and the slot pool.
    open();
    close();

    std::chrono::steady_clock::duration elapsed{};
    bool opened = true;
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        open();
        elapsed += std::chrono::steady_clock::now() - start;
        state.PauseTiming();
        const auto* panel = dynamic_cast<FactoryPanelView*>(manager.GetActiveView(typeid(IFactoryPanelView)));
        opened = opened && panel != nullptr && panel->ProduceSlotViews().size() == kSlots;
        close();
        state.ResumeTiming();
    }
    if (!opened) {
        state.SkipWithError("the panel did not open with its six slot views");
        return;
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = kOpenGoalMilliseconds;
}
BENCHMARK(BM_FactoryPanelOpenWithWarmPools)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
