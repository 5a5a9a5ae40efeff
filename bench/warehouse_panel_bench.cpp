// Redrawing the warehouse panel (budget 1 ms of game logic): a warehouse of 150 kinds of products
// on the game scene's UI and UI manager, with the panel's template and every binding of the game.
// The pools are warm: the panel is open, so its 150 cards were made once; each measured run is
// one UpdatePanel, as the panel's mediator runs it when the stock changes: the bar, the label,
// the cards back to their pool and 150 cards refilled, sorted by amount. `measured` is the
// milliseconds of one redraw, `goal` the milliseconds allowed.
#include <any>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BenchGameContext.h"
#include "app/root/GameSceneUi.h"
#include "city/mapobjects/ProductsData.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IWarehouseView.h"
#include "data/serialization/ConversionContext.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "ui/framework/RegistryPanelTemplates.h"
#include "ui/framework/UIManager.h"
#include "ui/panels/warehouse/WarehousePanelMediator.h"
#include "ui/panels/warehouse/WarehouseView.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kProducts = 150;
constexpr int kFirstProduct = 1001;
constexpr double kUpdateGoalMilliseconds = 1.0;

void FillWarehouseCatalogue(ProductsData& catalogue) {
    nlohmann::json products = nlohmann::json::array();
    for (int i = 0; i < kProducts; ++i) {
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

void BM_WarehouseUpdatePanelOf150Products(benchmark::State& state) {
    engine::Engine engine;
    assets::TemplateRegistry registry;
    RegisterWarehousePanel(registry);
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
    FillWarehouseCatalogue(*catalogue);
    IPlayerResources::ProductMap stock;
    for (int i = 0; i < kProducts; ++i) {
        stock.emplace_back(kFirstProduct + i, 1 + (i * 37) % 50);
    }
    binder.Get<IPlayerResources>().InitProducts(stock, 100'000);
    scene.Activate();
    binder.Get<ShowWindowSignal>().Dispatch(typeid(IWarehouseView), std::any());
    engine.Tick(1.0f / 60.0f);
    auto* view = dynamic_cast<WarehouseView*>(scene.uiManager->GetActiveView(typeid(IWarehouseView)));
    if (view == nullptr || view->Cards().size() != static_cast<std::size_t>(kProducts)) {
        state.SkipWithError("the warehouse panel did not open with its 150 cards");
        return;
    }

    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        view->UpdatePanel(false);
        elapsed += std::chrono::steady_clock::now() - start;
    }
    if (view->Cards().size() != static_cast<std::size_t>(kProducts)) {
        state.SkipWithError("the redraw lost cards");
        return;
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = kUpdateGoalMilliseconds;
}
BENCHMARK(BM_WarehouseUpdatePanelOf150Products)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
