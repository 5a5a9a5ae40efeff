// One second of the game clock with the city services running (budget 0.1 ms of game logic): the
// city hall's taxes accrue (their timer ticks and the count changes every other second) and the
// status effects wait for the earliest of their effects' ends, both over the context's own clock
// and services; each measured frame is one second of frame time, so the clock ticks once. The
// second benchmark adds the food supply's buff (its timer recomputes the bar's amount each second)
// with the food supply panel open on the game's UI manager, which follows the amount.
#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchGameContext.h"
#include "app/root/GameSceneUi.h"
#include "city/mapobjects/FoodSupplyBuilding.h"
#include "city/production/CityStatusEffectService.h"
#include "city/production/CityTaxesService.h"
#include "city/production/FoodSupplyService.h"
#include "city/production/panels/FoodSupplyPanelTemplates.h"
#include "city/production/panels/FoodSupplyPanelView.h"
#include "contracts/city/map/CityRecords.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/production/CityServiceRecords.h"
#include "contracts/city/production/ICityStatusEffectService.h"
#include "contracts/city/production/ICityTaxesService.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/server/ICityServicesEndpoints.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ITimerManager.h"
#include "data/foodsupply/FoodSupplyCityInfo.h"
#include "data/foodsupply/FoodSupplyData.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/FrameClock.h"
#include "ui/framework/RegistryPanelTemplates.h"
#include "ui/framework/UIManager.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr std::int64_t kServerTime = 1'700'000'000;

// Answers the status effects and the taxes at once; the food supply and the gifts send nothing.
class CityServicesAtOnce : public ICityServicesEndpoints {
public:
    // The callback is dropped, so a caller waiting for the answer gets none. The derived class
    // below replaces this getter and the next two, the ones that supply the food supply's data.
    void GetFoodSupplyCityInfo(std::function<void(FoodSupplyCityInfo)>) override {}
    void GetFoodSupplyData(std::function<void(FoodSupplyData)>) override {}
    void GetTutorialFoodSupplyData(std::function<void(FoodSupplyData)>) override {}
    void CookFoodSupplyProducts(int, std::function<void(FoodSupplyData)>) override {}
    void CookTutorialFoodSupplyProducts(int, std::function<void(FoodSupplyData)>) override {}
    void FoodSupplyFeedingProducts(int, const SlotMeals&, std::function<void(FoodSupplyCityInfo)>) override {}
    void UnlockFoodSupplySlot(int, int, std::function<void(FoodSupplyData)>) override {}
    void GetStatusEffectsBalanceData(
        std::function<void(std::vector<CityStatusEffectSettings>)> done) override {
        done({{1, StatusEffect::ProductionSpeed, StatusEffectInfluence::Increase, 10.0f},
              {2, StatusEffect::TaxIncome, StatusEffectInfluence::Increase, 5.0f}});
    }
    void GetCityStatusEffects(std::function<void(std::vector<CityStatusEffect>)> done) override {
        // The second effect ends first, 900,000 seconds after the start against 1,000,000, so the
        // earliest end is not simply the first in the list. At one second per measured frame,
        // neither is reached before 900,000 frames.
        done({{1, 1, kServerTime + 1'000'000}, {2, 2, kServerTime + 900'000}});
    }
    void LoadAvailableCitizensGifts(std::function<void(std::vector<std::shared_ptr<CitizenGift>>)>) override {
    }
    void ClaimCitizenGift(int, std::function<void()>) override {}
    void GetTaxesInfo(std::function<void(CityTaxes)> done) override {
        CityTaxes taxes;
        taxes.CurrentCoins = 10;
        // Half a coin a second makes a whole coin every two seconds: from 10 coins, two ticks lead
        // to 11.
        taxes.CoinsPerSecond = 0.5f;
        taxes.LeftCityHallTime = 1e7f;
        done(taxes);
    }
    void CollectTaxes(std::function<void(int, CityTaxes)>) override {}
};

void BM_ServerClockSecondWithCityServices(benchmark::State& state) {
    engine::Engine engine;
    fd::testing::FrameClock clock(engine);
    // The clock and the server are bound by reference and declared before the context, so they are
    // destroyed after it.
    CityServicesAtOnce server;
    bench::BenchGameContext context{engine};
    ioc::InjectionBinder& binder = context.Binder();
    binder.Bind<IClockEnvironment>().ToValue(static_cast<IClockEnvironment&>(clock));
    binder.Bind<ICityServicesEndpoints>().ToValue(static_cast<ICityServicesEndpoints&>(server));
    binder.Get<ITimerManager>().Init(kServerTime);

    // The casts give access to the state checked below. A reference cast throws std::bad_cast if
    // the context binds another class, so a different implementation is not measured by mistake.
    auto& effects = dynamic_cast<CityStatusEffectService&>(binder.Get<ICityStatusEffectService>());
    auto& taxes = dynamic_cast<CityTaxesService&>(binder.Get<ICityTaxesService>());
    effects.Init();
    taxes.Init();
    taxes.LoadNewTaxes({});
    // With no timer running, the loop would time a nearly idle clock and report a low figure that
    // means nothing.
    if (effects.EffectTimer() == nullptr || !taxes.IsAccruing()) {
        state.SkipWithError("the effect timer or the taxes accrual did not start");
        return;
    }
    const int before = taxes.CityTaxes()->CurrentCoins;

    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(1.0f);
        // Only the tick lies between the two clock readings, so the counter leaves out the loop's
        // own overhead, which the library's time columns include.
        elapsed += std::chrono::steady_clock::now() - start;
    }
    // A single tick adds only half a coin and need not change the whole count, so the check starts
    // at two iterations.
    if (state.iterations() > 1 && !(taxes.CityTaxes()->CurrentCoins > before)) {
        state.SkipWithError("the taxes did not accrue");
    }
    taxes.Dispose();
    effects.Dispose();
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 0.1;
}
BENCHMARK(BM_ServerClockSecondWithCityServices)->Unit(benchmark::kMillisecond);

// The same with the food supply: a full bar whose buff ends in ten hours, and two slots.
class CityServicesWithBuff final : public CityServicesAtOnce {
public:
    // The bar starts full, 100 of 100, with its end exactly one duration ahead. It therefore has
    // room to fall, which the check after the second benchmark's loop relies on.
    void GetFoodSupplyCityInfo(std::function<void(FoodSupplyCityInfo)> done) override {
        FoodSupplyCityInfo info;
        info.statusBarData.caloriesValue = 100;
        info.statusBarData.maxCalories = 100;
        info.statusBarData.statusEffectDuration = 36'000;
        info.statusBarData.statusEffectEndTimeStamp = kServerTime + 36'000;
        for (const int percent : {30, 60, 100}) {
            AdditionalReward reward;
            reward.openFromPercent = percent;
            reward.reward.softCurrencyCount = percent;
            info.statusBarData.additionalRewards.push_back(reward);
        }
        done(info);
    }
    void GetFoodSupplyData(std::function<void(FoodSupplyData)> done) override { done(Data()); }
    void GetTutorialFoodSupplyData(std::function<void(FoodSupplyData)> done) override { done(Data()); }

private:
    // Builds a new value on each call, so the ordinary and the tutorial request get equal answers.
    static FoodSupplyData Data() {
        FoodSupplyData data;
        data.AvailableProducts.push_back({1, 20, {{1, 2}}});
        data.FeedingSlots.push_back({1, 1.0f, false, {}, 0});
        data.FeedingSlots.push_back({2, 1.5f, false, {}, 0});
        return data;
    }
};

void BM_ServerClockSecondWithCityServicesAndFoodSupplyPanel(benchmark::State& state) {
    engine::Engine engine;
    fd::testing::FrameClock clock(engine);
    CityServicesWithBuff server;
    // The game scene's UI with the panel's template: made switched off and its UI manager handed
    // to the context, as the game root does.
    assets::TemplateRegistry registry;
    // The registry and the templates over it are declared before the scene and stay alive while
    // the panel is in use. The panel's template has to be registered before the window is asked
    // for.
    RegisterFoodSupplyPanelTemplate(registry);
    RegistryPanelTemplates templates(registry);
    const GameSceneUi scene = BuildGameSceneUi(engine, templates);
    UIManager& manager = *scene.uiManager;
    testing::GameContextValues values;
    // The pointer is set before the values are moved into the context, which takes them at
    // construction.
    values.uiManager = &manager;
    bench::BenchGameContext context{engine, std::move(values)};
    ioc::InjectionBinder& binder = context.Binder();
    binder.Bind<IClockEnvironment>().ToValue(static_cast<IClockEnvironment&>(clock));
    binder.Bind<ICityServicesEndpoints>().ToValue(static_cast<ICityServicesEndpoints&>(server));
    binder.Get<ITimerManager>().Init(kServerTime);
    scene.Activate();

    auto& effects = dynamic_cast<CityStatusEffectService&>(binder.Get<ICityStatusEffectService>());
    auto& taxes = dynamic_cast<CityTaxesService&>(binder.Get<ICityTaxesService>());
    auto& foodSupply = dynamic_cast<FoodSupplyService&>(binder.Get<IFoodSupplyService>());
    effects.Init();
    taxes.Init();
    taxes.LoadNewTaxes({});
    foodSupply.Init();
    auto building = std::make_shared<FoodSupplyBuilding>();
    building->MapID(Id_IMapObject(205));
    // std::any gives its content back only under the exact type stored, so the building is cast to
    // a pointer to IMapBuilding first. Stored as a FoodSupplyBuilding pointer, it would not be
    // found by a reader asking for the interface.
    binder.Get<ShowWindowSignal>().Dispatch(typeid(IFoodSupplyPanelView),
                                            std::any(std::static_pointer_cast<IMapBuilding>(building)));
    // A frame of zero length lets the UI run once before the active view is read, without moving
    // the game clock.
    engine.Tick(0.0f);
    auto* panel = dynamic_cast<FoodSupplyPanelView*>(manager.GetActiveView(typeid(IFoodSupplyPanelView)));
    if (effects.EffectTimer() == nullptr || !taxes.IsAccruing() ||
        foodSupply.StatusEffectEndTimer() == nullptr || panel == nullptr) {
        state.SkipWithError("the effect timer, the taxes accrual, the buff or the panel did not start");
        return;
    }
    const float barBefore = panel->ProgressBarValue();

    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(1.0f);
        elapsed += std::chrono::steady_clock::now() - start;
    }
    // The bar must end lower than it was before the loop. This shows that the panel was following
    // the buff during the measured frames and not just standing open.
    if (state.iterations() > 1 && !(panel->ProgressBarValue() < barBefore)) {
        state.SkipWithError("the panel's bar did not follow the buff");
    }
    // The services are stopped in the reverse order of their Init calls, while the context they
    // came from still exists.
    foodSupply.Dispose();
    taxes.Dispose();
    effects.Dispose();
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 0.1;
}
BENCHMARK(BM_ServerClockSecondWithCityServicesAndFoodSupplyPanel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
