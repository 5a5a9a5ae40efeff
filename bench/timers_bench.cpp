// One second of the game clock with 2,000 running game action timers (budget 0.2 ms): the timer
// service restores 2,000 running timers, as the player's answer of "/v1/user/timers" lists them,
// over the context's own clock; each measured frame is one second of frame time, so the clock
// ticks once and every timer counts down by one second. None of them ends in the run.
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "BenchGameContext.h"
#include "city/map/TimerService.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/city/map/TimersData.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ITimerManager.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ServerCommunicatorStub.h"
#include "support/FrameClock.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr int kTimers = 2'000;
constexpr std::int64_t kServerTime = 1'700'000'000;

class ReadyModel final : public IGameLoadingModel {
public:
    const rx::ReactiveProperty<GameLoadingState>& LoadingState() const override { return state; }
    rx::ReactiveProperty<GameLoadingState> state{GameLoadingState::GameReady};
};

// Answers the running timers at once: kTimers of them, each for a map object of its own, ending
// long after the run.
class RunningTimers final : public test::ServerCommunicatorStub {
public:
    void GetActualTimers(std::function<void(std::vector<ActiveTimersData>)> callback) override {
        std::vector<ActiveTimersData> timers;
        timers.reserve(kTimers);
        for (int index = 0; index < kTimers; ++index) {
            timers.push_back({index + 1, 1 + index % 4, TimerType::BuildingRewardTimer, index + 1,
                              kServerTime + 1'000'000 + index});
        }
        callback(std::move(timers));
    }
};

void BM_ServerClockSecondWith2000Timers(benchmark::State& state) {
    engine::Engine engine;
    fd::testing::FrameClock clock(engine);
    ReadyModel loading;
    RunningTimers server;
    bench::BenchGameContext context{engine};
    ioc::InjectionBinder& binder = context.Binder();
    binder.Bind<IClockEnvironment>().ToValue(static_cast<IClockEnvironment&>(clock));
    binder.Bind<IGameLoadingModel>().ToValue(static_cast<IGameLoadingModel&>(loading));
    binder.Get<ITimerManager>().Init(kServerTime);

    TimerService timers;
    binder.InjectInto(timers);
    timers.jServerCommunicator = &server;
    timers.Init();
    bool loaded = false;
    timers.GetTimersData([&loaded] { loaded = true; });
    const auto& registered = timers.ActiveTimers();
    if (!loaded || registered.empty() ||
        registered.begin()->second.size() != static_cast<std::size_t>(kTimers)) {
        state.SkipWithError("the running timers were not restored");
        return;
    }
    const std::shared_ptr<ITimer> first = timers.GetActiveTimer(TimerType::BuildingRewardTimer, 1);
    const float before = first->TimeLeft();

    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(1.0f);
        elapsed += std::chrono::steady_clock::now() - start;
    }
    if (state.iterations() > 0 && !(first->TimeLeft() < before)) {
        state.SkipWithError("the clock did not count the timers down");
    }
    timers.Dispose();
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 0.2;
}
BENCHMARK(BM_ServerClockSecondWith2000Timers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fd
