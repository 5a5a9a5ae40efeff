// The triggers at the numbers a grown city's owners file them: one dispatch of a signal that a
// thousand active triggers hear and each judges with a trivial test, and five thousand triggers
// made and activated through the service, as the tutorial, the clouds and the quests make theirs
// at start-up. The kind is the energy kind, which reads the energy held at each report.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "BenchGameContext.h"
#include "contracts/data/conditions/ConditionData.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/ITriggersService.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"
#include "triggers/ConditionTrigger.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kHaveEnergy = 114;

// A condition that waits for more energy than the player will hold.
ConditionData Waiting(int id) {
    ConditionData data;
    data.ConditionId = id;
    data.ConditionType = static_cast<ConditionTypes>(kHaveEnergy);
    data.ServerParams.push_back({"value_1", "1000000"});
    return data;
}

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration total, std::int64_t iterations) {
    return std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(iterations);
}

// Goal: one dispatch reaching 1,000 active triggers, none of which fires, under 50 µs. `measured`
// is the time of one dispatch in microseconds.
void BM_DispatchReachingThousandTriggers(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext game(engine);
    ITriggersService& triggers = game.Binder().Get<ITriggersService>();
    SignalEnergyCurrencyUpdate& update = game.Binder().Get<SignalEnergyCurrencyUpdate>();
    int fired = 0;
    const signals::ScopedConnection firings = game.Binder().Get<ConditionTriggeredSignal>().AddListener(
        [&fired](const std::shared_ptr<IConditionTrigger>& /*trigger*/) { ++fired; });
    for (int id = 0; id < 1'000; ++id) {
        ConditionData data = Waiting(id);
        if (triggers.CreateConditionTrigger(data, ConditionSource::Tutorial) == nullptr) {
            state.SkipWithError("the energy kind made no trigger");
            return;
        }
    }
    triggers.ActivateHintTriggers(ConditionSource::Tutorial);
    Clock::duration total{};
    for ([[maybe_unused]] auto _ : state) {
        const Clock::time_point start = Clock::now();
        update.Dispatch();
        total += Clock::now() - start;
    }
    if (fired != 0) {
        state.SkipWithError("a trigger fired");
        return;
    }
    state.counters["measured"] = Microseconds(total, state.iterations());
    state.counters["goal"] = 50.0;
}
BENCHMARK(BM_DispatchReachingThousandTriggers)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Goal: 5,000 triggers made through the service and activated under 50 ms. `measured` is the time
// of the 5,000 in milliseconds; their deactivation between rounds is not timed.
void BM_FiveThousandTriggersMadeAndActivated(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext game(engine);
    ITriggersService& triggers = game.Binder().Get<ITriggersService>();
    Clock::duration total{};
    for ([[maybe_unused]] auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (int id = 0; id < 5'000; ++id) {
            ConditionData data = Waiting(id);
            const std::shared_ptr<IConditionTrigger> trigger =
                triggers.CreateConditionTrigger(data, ConditionSource::Clouds);
            if (trigger == nullptr) {
                state.SkipWithError("the energy kind made no trigger");
                return;
            }
            trigger->Activate();
        }
        total += Clock::now() - start;
        state.PauseTiming();
        triggers.DeactivateHintTriggers(ConditionSource::Clouds);
        state.ResumeTiming();
    }
    state.counters["measured"] =
        std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(state.iterations());
    state.counters["goal"] = 50.0;
}
BENCHMARK(BM_FiveThousandTriggersMadeAndActivated)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace fd
