// The live event's running costs: one second of the game clock with the event's countdowns (the
// HUD countdown and the day timer of the service, and 18 day countdowns with their texts as the
// event panel keeps them: 20 timers; budget 0.05 ms), and a seven-day event record read on a worker
// (5 ms) and handed back on the main thread (0.5 ms).
#include <chrono>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BenchGameContext.h"
#include "contracts/app/startup/SignalTheEventDataIsLoaded.h"
#include "contracts/store/ITheEventService.h"
#include "core/clock/IClockEnvironment.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/utilities/UiUtilities.h"
#include "data/serialization/JsonStringSerializer.h"
#include "data/serialization/StringSerializerJson.h"
#include "platform/engine/Engine.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tasks/WorkerPool.h"
#include "store/BaseEventData.h"
#include "store/BaseEventDataJson.h"
#include "store/StoreSignals.h"
#include "support/FrameClock.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr std::int64_t kEventBenchTime = 1'700'000'000;
constexpr int kPanelCountdowns = 18;

// A running seven-day event of the size the server sends: every day with its two rewards.
nlohmann::json SevenDayEvent() {
    nlohmann::json days = nlohmann::json::array();
    nlohmann::json stages = nlohmann::json::array();
    for (int day = 1; day <= 7; ++day) {
        const nlohmann::json items = nlohmann::json::array({{{"type", 20}, {"id", 0}, {"amount", 100 * day}},
                                                            {{"type", 24}, {"id", 0}, {"amount", 10}},
                                                            {{"type", 22}, {"id", day}, {"amount", 2}}});
        days.push_back({{"common",
                         {{"reward_id", 100 + day},
                          {"ui_type", day},
                          {"amount", 1},
                          {"loot_box_type", 1},
                          {"is_collected", day < 3},
                          {"reward", items}}},
                        {"premium",
                         {{"reward_id", 200 + day},
                          {"ui_type", day + 7},
                          {"amount", 1},
                          {"loot_box_type", 2},
                          {"is_collected", false},
                          {"reward", items}}}});
        stages.push_back({{"is_completed", day < 4}, {"is_claimed", day < 3}});
    }
    return {{"name", "Harvest fair"},
            {"current_day", 3},
            {"unlock_level", 0},
            {"building_stage_id", 1},
            {"main_building_id", 90},
            {"start_date", kEventBenchTime - 2 * 86400},
            {"finish_date", kEventBenchTime + 5 * 86400},
            {"date_after_end", kEventBenchTime + 7 * 86400},
            {"show_end_only_once", true},
            {"daily_reward", days},
            {"building_stage", stages}};
}

void BM_LiveEventClockSecondWith20Countdowns(benchmark::State& state) {
    engine::Engine engine;
    fd::testing::FrameClock clock(engine, static_cast<double>(kEventBenchTime));
    bench::BenchGameContext context{engine};
    ioc::InjectionBinder& binder = context.Binder();
    binder.Bind<IClockEnvironment>().ToValue(static_cast<IClockEnvironment&>(clock));
    auto& timers = binder.Get<ITimerManager>();
    timers.Init(kEventBenchTime);

    const std::shared_ptr<ITheEventService> service = binder.GetInstance<ITheEventService>();
    binder.Get<SignalTheEventDataIsLoaded>().Dispatch(
        std::make_shared<BaseEventData>(SevenDayEvent().get<BaseEventData>()));
    service->Init();
    int hudTexts = 0;
    signals::ScopedConnection hud =
        binder.Get<SignalSetEventTimerOnHud>().AddListener([&hudTexts](const std::string&) { ++hudTexts; });
    binder.Get<SignalHudIsInitialized>().Dispatch();
    if (!service->MainStateOfEvent() || hudTexts != 1) {
        state.SkipWithError("the event did not start its countdowns");
        return;
    }
    std::vector<std::string> texts(kPanelCountdowns);
    std::vector<std::shared_ptr<ITimer>> countdowns;
    for (int index = 0; index < kPanelCountdowns; ++index) {
        const float seconds = 86400.0f * static_cast<float>(1 + index % 7);
        countdowns.push_back(timers.StartServerTimerForDuration(
            seconds, [] {},
            [&texts, index, seconds](float passed) {
                texts[static_cast<std::size_t>(index)] =
                    UiUtilities::GetFormattedTimeFromSecondsShorted(static_cast<int>(seconds - passed));
            }));
    }

    std::chrono::steady_clock::duration elapsed{};
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(1.0f);
        elapsed += std::chrono::steady_clock::now() - start;
    }
    if (state.iterations() > 0 && (hudTexts < 2 || texts[0].empty())) {
        state.SkipWithError("the countdowns did not tick");
    }
    for (const auto& countdown : countdowns) {
        countdown->CancelTimer(false);
    }
    service->Dispose();
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    state.counters["measured"] = state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal"] = 0.05;
}
BENCHMARK(BM_LiveEventClockSecondWith20Countdowns)->Unit(benchmark::kMillisecond);

// The record's read on a worker (`measured`, from the call until the result could be delivered)
// and its hand-back at the tick (`deliver_ms`, goal 0.5 ms).
void BM_LiveEventRecordReadOnAWorker(benchmark::State& state) {
    tasks::WorkerPool workers(1);
    JsonStringSerializer serializer;
    serializer.jWorkerPool = &workers;
    IStringSerializer& converter = serializer;
    const std::string text = SevenDayEvent().dump();
    using Clock = std::chrono::steady_clock;
    Clock::duration ready{};
    Clock::duration deliver{};
    int read = 0;
    const std::function<void(BaseEventData)> callback = [&read](BaseEventData data) {
        read += IsValidEventData(&data) ? 1 : 0;
    };
    for ([[maybe_unused]] auto _ : state) {
        const Clock::time_point called = Clock::now();
        converter.DeserializeAsync<BaseEventData>(text, callback);
        workers.WaitIdle();
        const Clock::time_point idle = Clock::now();
        serializer.DispatcherWorker();
        const Clock::time_point delivered = Clock::now();
        ready += idle - called;
        deliver += delivered - idle;
    }
    if (read != static_cast<int>(state.iterations())) {
        state.SkipWithError("a record was lost or not valid");
        return;
    }
    const auto perRead = [&state](Clock::duration sum) {
        return std::chrono::duration<double, std::milli>(sum).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["measured"] = perRead(ready);
    state.counters["goal"] = 5.0;
    state.counters["deliver_ms"] = perRead(deliver);
    state.counters["deliver_goal"] = 0.5;
}
BENCHMARK(BM_LiveEventRecordReadOnAWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace fd
