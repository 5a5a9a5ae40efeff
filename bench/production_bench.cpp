// One second of the game clock in a grown city's production (budget 1 ms): 1,000 production slots
// running their server-time timers and 200 generator houses waiting for their wishes to ripen, all
// made by the game's own context; each measured frame is one second of frame time, so the clock
// ticks once, every slot counts down by one second and every wait moves on. Nothing ends in the run.
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "BenchGameContext.h"
#include "city/mapobjects/generators/GeneratorBuilding.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "city/mapobjects/production/ProducingItemData.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ITimerManager.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/FrameClock.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kSlots = 1'000;
constexpr int kGenerators = 200;
constexpr std::int64_t kServerTime = 1'700'000'000;

class ReadyModel final : public IGameLoadingModel {
public:
    const rx::ReactiveProperty<GameLoadingState>& LoadingState() const override { return state; }
    rx::ReactiveProperty<GameLoadingState> state{GameLoadingState::GameReady};
};

void BM_GameClockSecondWith1000SlotsAnd200GeneratorWaits(benchmark::State& state) {
    engine::Engine engine;
    fd::testing::FrameClock clock(engine);
    ReadyModel loading;
    bench::BenchGameContext context{engine};
    ioc::InjectionBinder& binder = context.Binder();
    binder.Bind<IClockEnvironment>().ToValue(static_cast<IClockEnvironment&>(clock));
    binder.Bind<IGameLoadingModel>().ToValue(static_cast<IGameLoadingModel&>(loading));
    binder.Get<ITimerManager>().Init(kServerTime);

    // Slots of different lengths, none ending in the run.
    std::vector<std::shared_ptr<IProduceSlot>> slots;
    slots.reserve(kSlots);
    for (int index = 0; index < kSlots; ++index) {
        std::shared_ptr<IProduceSlot> slot = binder.GetInstance<IProduceSlot>();
        const float seconds = 1'000'000.0f + static_cast<float>(index);
        slot->StartProduceGood(
            std::make_shared<ProducingItemData>(ProducingItemData::ProductAmounts{}, 1, 1, seconds), seconds);
        slot->MakeFirstFakeTick();
        slots.push_back(std::move(slot));
    }
    std::vector<std::shared_ptr<IGeneratorHouseMapObject>> generators;
    generators.reserve(kGenerators);
    for (int index = 0; index < kGenerators; ++index) {
        std::shared_ptr<IGeneratorHouseMapObject> house = binder.GetInstance<IGeneratorHouseMapObject>();
        if (auto* generator = dynamic_cast<GeneratorBuilding*>(house.get())) {
            generator->UpdateGeneratorReadyTimer(kServerTime + 1'000'000 + index);
        }
        generators.push_back(std::move(house));
    }
    const auto waiting = [&generators] {
        for (const auto& house : generators) {
            const auto* generator = dynamic_cast<const GeneratorBuilding*>(house.get());
            if (generator == nullptr || !generator->IsWaiting()) {
                return false;
            }
        }
        return true;
    };
    if (!slots.front()->IsTimerRunning() || !slots.back()->IsTimerRunning() || !waiting()) {
        state.SkipWithError("the slots or the generator waits did not start");
        return;
    }
    engine.Tick(1.0f);
    const float before = slots.front()->CurrentProducingTime();

    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(1.0f);
        elapsed += std::chrono::steady_clock::now() - start;
    }
    if (state.iterations() > 0 && !(slots.front()->CurrentProducingTime() < before)) {
        state.SkipWithError("the clock did not count the slots down");
    }
    if (!waiting()) {
        state.SkipWithError("a generator wait ended in the run");
    }
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 1.0;
}
BENCHMARK(BM_GameClockSecondWith1000SlotsAnd200GeneratorWaits)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
