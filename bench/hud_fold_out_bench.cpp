// Two HUD walks that run over many entries. Construct mode pushed to 2,000 world buttons
// registered with the visible view service: goal one push under 0.5 ms, with no allocation
// (`allocations`, the total over all measured pushes). The buildings fold-out's badge walk over a
// catalogue of 2,000 entries of which only the last is available: goal one walk under 0.05 ms.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/ui/hud/IVisibleView.h"
#include "contracts/ui/hud/IVisibleViewService.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Label.h"
#include "ui/hud/VisibleViewService.h"
#include "ui/hud/panels/HudBuildingsPanelView.h"
#include "ui/hud/panels/HudNotificationButton.h"
#include "vocabulary/IGameService.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr double kPushGoalMilliseconds = 0.5;
constexpr double kBadgeGoalMilliseconds = 0.05;
// Also the size of the Town's catalogue, which is filled in blocks of 20, so it has to stay a
// multiple of 20: 2,000 gives 100 full blocks, while 2,010 would build 2,020 items and leave the
// one available entry (index 2,009) short of the end.
constexpr int kEntries = 2000;

// Does no drawing, so a push costs little more than reaching the view. A call that repeats the
// current value is counted too.
class CountingView final : public IVisibleView {
public:
    bool Visible() const override { return visible; }
    void SetVisible(bool value) override {
        visible = value;
        ++calls;
    }
    bool visible = true;
    std::int64_t calls = 0;
};

void BM_ConstructModeReachesTwoThousandWorldButtons(benchmark::State& state) {
    engine::ScopedLogCapture log;
    ioc::Context context;
    context.GetCommandBinder().BindSignal<SignalOnConstructControllerChangeState>();
    BindVisibleViewService(context.GetInjectionBinder());
    context.Start();
    auto service = context.GetInjectionBinder().GetInstance<IVisibleViewService>();
    // Init and Dispose are reached through IGameService; the cast to a reference throws
    // std::bad_cast if the bound service does not implement it.
    dynamic_cast<IGameService&>(*service).Init();
    // Sized once and never grown: the service is handed each element by reference, and a
    // reallocation would move them all.
    std::vector<CountingView> views(kEntries);
    for (CountingView& view : views) {
        service->Add(view);
    }
    auto& signal = context.GetInjectionBinder().Get<SignalOnConstructControllerChangeState>();
    double seconds = 0.0;
    std::int64_t pushes = 0;
    // Counting starts after the wiring and the 2,000 registrations, so what those allocate stays
    // out of the total.
    bench::StartCountingAllocations();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Push 0 sends true, push 1 false, push 2 true, so no two pushes in a row carry the same
        // value.
        signal.Dispatch(pushes % 2 == 0);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++pushes;
    }
    // Read before the counters are filled, since adding an entry to their map allocates; the right
    // side of the assignment is evaluated before the left.
    state.counters["allocations"] = static_cast<double>(bench::CountedAllocations());
    // Average in milliseconds: 1,000 pushes in 0.4 s give 0.4 * 1e3 / 1,000 = 0.4. With no push it
    // is 0 instead of a division by zero.
    state.counters["measured"] = pushes > 0 ? seconds * 1e3 / static_cast<double>(pushes) : 0.0;
    state.counters["goal"] = kPushGoalMilliseconds;
    benchmark::DoNotOptimize(views.back().calls);
    // Locals are destroyed in reverse order, so the views go before the service pointer and the
    // context; disposing here happens while every view still exists.
    dynamic_cast<IGameService&>(*service).Dispose();
}
BENCHMARK(BM_ConstructModeReachesTwoThousandWorldButtons);

// Returns its own vector by reference, so handing the catalogue to the panel copies nothing. A
// lookup by id finds nothing.
class CatalogueShop final : public IBuildingShopService {
public:
    const std::vector<BuildingSectorData>& CurrentBuildingSectorData() const override { return sectors; }
    const BuildingItemDataList* GetBuildingDataListById(int) const override { return nullptr; }
    bool BuildingShopUpdated() const override { return true; }
    std::vector<BuildingSectorData> sectors;
};

void BM_FoldOutBadgeWalkOverTwoThousandEntries(benchmark::State& state) {
    engine::ScopedLogCapture log;
    engine::Engine engine;
    CatalogueShop shop;
    // Three sectors; the Town's 2,000 entries, one sub-category of 20 per category, only the last
    // available, so the walk reads them all.
    for (const BusinessSectorsTypes type :
         {BusinessSectorsTypes::Town, BusinessSectorsTypes::HeavyIndustry, BusinessSectorsTypes::Farm}) {
        BuildingSectorData sector;
        sector.SectorType = type;
        const int entries = type == BusinessSectorsTypes::Town ? kEntries : 20;
        for (int i = 0; i < entries; i += 20) {
            BuildingCategoryData category;
            category.SubCategoryData.emplace_back();
            for (int j = 0; j < 20; ++j) {
                auto item = std::make_shared<BuildingItemData>();
                // True once in the whole catalogue: in the Town's last block i is 1,980, and j =
                // 19 gives 1,999 = 2,000 - 1. In the other two sectors it stays false.
                item->IsAvailable = type == BusinessSectorsTypes::Town && i + j == entries - 1;
                category.SubCategoryData.back().BuildingItemsData.push_back(std::move(item));
            }
            sector.CategoryData.push_back(std::move(category));
        }
        shop.sectors.push_back(std::move(sector));
    }
    engine::GameObject& root = engine.CreateGameObject("HudBuildingsPanel");
    auto& panel = root.AddComponent<HudBuildingsPanelView>();
    panel.jIBuildingShopService = &shop;
    for (const std::string_view name :
         {HudBuildingsPanelView::kCityShopNotification, HudBuildingsPanelView::kFarmShopNotification,
          HudBuildingsPanelView::kHeavyShopNotification}) {
        // Each badge hangs under the panel's object by a name the panel itself declares, and its
        // label child is in place before the button component is added.
        engine::GameObject& badge = engine.CreateGameObject(std::string(name), &root);
        engine.CreateGameObject(std::string(HudNotificationButton::kValue), &badge)
            .AddComponent<ui::TextLabel>();
        badge.AddComponent<HudNotificationButton>();
    }
    double seconds = 0.0;
    std::int64_t walks = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        panel.UpdateNotifications();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++walks;
    }
    state.counters["measured"] = walks > 0 ? seconds * 1e3 / static_cast<double>(walks) : 0.0;
    state.counters["goal"] = kBadgeGoalMilliseconds;
    benchmark::DoNotOptimize(panel.Badge(BusinessSectorsTypes::Town)->Value());
}
BENCHMARK(BM_FoldOutBadgeWalkOverTwoThousandEntries);

}  // namespace
}  // namespace fd
