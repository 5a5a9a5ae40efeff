// One second of the game clock with the city services running (budget 0.1 ms of game logic): the
// city hall's taxes accrue (their timer ticks and the count changes every other second) and the
// status effects wait for the earliest of their effects' ends, both over the context's own clock
// and services; each measured frame is one second of frame time, so the clock ticks once.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "BenchGameContext.h"
#include "city/production/CityStatusEffectService.h"
#include "city/production/CityTaxesService.h"
#include "city/production/ICityTaxesService.h"
#include "contracts/city/map/CityRecords.h"
#include "contracts/city/production/CityServiceRecords.h"
#include "contracts/city/production/ICityStatusEffectService.h"
#include "contracts/server/ICityServicesEndpoints.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ITimerManager.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/FrameClock.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr std::int64_t kServerTime = 1'700'000'000;

// Answers the status effects and the taxes at once; the food supply and the gifts send nothing.
class CityServicesAtOnce final : public ICityServicesEndpoints {
public:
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
        done({{1, 1, kServerTime + 1'000'000}, {2, 2, kServerTime + 900'000}});
    }
    void LoadAvailableCitizensGifts(std::function<void(std::vector<std::shared_ptr<CitizenGift>>)>) override {
    }
    void ClaimCitizenGift(int, std::function<void()>) override {}
    void GetTaxesInfo(std::function<void(CityTaxes)> done) override {
        CityTaxes taxes;
        taxes.CurrentCoins = 10;
        taxes.CoinsPerSecond = 0.5f;
        taxes.LeftCityHallTime = 1e7f;
        done(taxes);
    }
    void CollectTaxes(std::function<void(int, CityTaxes)>) override {}
};

void BM_ServerClockSecondWithCityServices(benchmark::State& state) {
    engine::Engine engine;
    fd::testing::FrameClock clock(engine);
    CityServicesAtOnce server;
    bench::BenchGameContext context{engine};
    ioc::InjectionBinder& binder = context.Binder();
    binder.Bind<IClockEnvironment>().ToValue(static_cast<IClockEnvironment&>(clock));
    binder.Bind<ICityServicesEndpoints>().ToValue(static_cast<ICityServicesEndpoints&>(server));
    binder.Get<ITimerManager>().Init(kServerTime);

    auto& effects = dynamic_cast<CityStatusEffectService&>(binder.Get<ICityStatusEffectService>());
    auto& taxes = dynamic_cast<CityTaxesService&>(binder.Get<ICityTaxesService>());
    effects.Init();
    taxes.Init();
    taxes.LoadNewTaxes({});
    if (effects.EffectTimer() == nullptr || !taxes.IsAccruing()) {
        state.SkipWithError("the effect timer or the taxes accrual did not start");
        return;
    }
    const int before = taxes.CityTaxes()->CurrentCoins;

    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(1.0f);
        elapsed += std::chrono::steady_clock::now() - start;
    }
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

}  // namespace
}  // namespace fd
