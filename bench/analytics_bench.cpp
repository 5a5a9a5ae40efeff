// The analytics facade's full route (the event built, the gate, the default parameters, the
// privacy check, the log line, the fan-out) to back ends that do nothing, with the Analytics log
// channel off (goal: under 5 us an event) and on (the log line built; a comparison); and an energy
// change heard by the local notification service's energy handler while 100 notifications are
// kept muted (goal: under 10 us).
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BenchGameContext.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/notifications/LocalNotificationData.h"
#include "analytics/notifications/LocalNotificationService.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/server/INotificationEndpoints.h"
#include "core/logging/Logging.h"
#include "data/settings/BuildSettings.h"
#include "data/settings/IGameSettings.h"
#include "platform/analytics/IFirebaseAnalytics.h"
#include "platform/analytics/IVantorAnalyticsService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/PlayerFakes.h"

#include <benchmark/benchmark.h>

namespace fd {
namespace {

constexpr double kEventGoalMicroseconds = 5.0;
constexpr double kEnergyGoalMicroseconds = 10.0;
constexpr int kMuted = 100;

// Discards what it is given, so the measured time is that of the route up to the back end and not
// of a vendor's work.
class SilentVendor final : public analytics::IVantorAnalyticsService {
public:
    void CustomData(const std::string&, const analytics::ParameterMap&) override {}
};

// All three overloads are silent, whichever form the route calls.
class SilentFirebase final : public analytics::IFirebaseAnalytics {
public:
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const std::string&, const std::string&) override {}
    void LogEvent(const std::string&, const std::vector<analytics::FirebaseParameter>&) override {}
};

// Argument 0 measures with the log channel off and is held to the goal; argument 1 measures with
// it on and reports no goal.
void BM_AnalyticsFullRouteEvent(benchmark::State& state) {
    const bool channelOn = state.range(0) != 0;
    engine::Engine engine;
    auto build = std::make_shared<BuildSettings>();
    // Set before the context is made, because the values are handed over when it starts.
    build->EnableLiveAnalytics(true);
    testing::GameContextValues values;
    values.buildSettings = build;
    bench::BenchGameContext game(engine, std::move(values));
    ioc::InjectionBinder& binder = game.Binder();
    // The silent back ends are bound before the first GetInstance below, so that the analytics
    // objects made there are given them and not the context's own services.
    binder.Bind<analytics::IVantorAnalyticsService>().ToValue(std::make_shared<SilentVendor>());
    binder.Bind<analytics::IFirebaseAnalytics>().ToValue(std::make_shared<SilentFirebase>());
    // The flag has to be stored before InitAnalyticManager, so that the manager starts with data
    // collection allowed.
    engine::PlayerPrefs::SetInt(AnalyticsManager::kCollectingDataFlagKey, 1);
    binder.GetInstance<IAnalyticsManager>()->InitAnalyticManager("player-1");
    IQueltAnalytics& facade = *binder.GetInstance<IQueltAnalytics>();
    // The engine's log stays off: with the channel on the line is built and handed to it.
    Logging::ActiveChannels(channelOn ? LoggingChannel::Analytics : LoggingChannel::None);
    std::int64_t events = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        // Only the call itself lies between the two clock reads, so the loop's own bookkeeping is
        // not counted.
        const auto start = std::chrono::steady_clock::now();
        facade.UnlockSlotEvent("Souk", 3, "TopSlot");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++events;
    }
    // The channel goes off again before the game is torn down; the context's destructor then
    // brings back the channels it saved.
    Logging::ActiveChannels(LoggingChannel::None);
    // The preferences are reached through static calls, not through this game, so they are cleared
    // to keep the flag from reaching the next benchmark.
    engine::PlayerPrefs::DeleteAll();
    // Seconds become microseconds per event: 2,000 events in 0.006 s give 3. With no events the
    // result is 0 and nothing is divided.
    state.counters["measured"] = events > 0 ? seconds * 1e6 / static_cast<double>(events) : 0.0;
    if (!channelOn) {
        state.counters["goal"] = kEventGoalMicroseconds;
    }
}
BENCHMARK(BM_AnalyticsFullRouteEvent)->Arg(0)->Arg(1);

// Serves one notification plan, the energy one, so the service has something to work out when the
// energy changes.
class OnePlan final : public INotificationEndpoints {
public:
    // The callback is never called, so whoever asks for maintenance data here gets no answer.
    void GetMaintenanceData(std::function<void(const MaintenanceData&)>) override {}
    void GetLocalNotificationsConfig(
        std::function<void(const std::vector<LocalNotificationData>&)> callback) override {
        LocalNotificationData energy;
        energy.Type = LocalNotificationsType::EnergyFullCapacity;
        energy.Status = true;
        energy.Postponed = true;
        energy.DeliveryTime = DeliveryTime{"22:00", "08:00"};
        // Answers within the call itself, so the plan has been delivered by the time the request
        // returns and no engine tick is needed.
        callback({energy});
    }
};

// The remaining time never falls to 0, so every dispatched change finds the energy still refilling
// and the iterations do equal work.
class RefillingEnergy final : public test::FakeEnergyService {
public:
    int CalculateFullCapacityRemainTime() const override { return 600; }
};

void BM_EnergyChangeWithHundredMutedNotifications(benchmark::State& state) {
    engine::Engine engine;
    bench::BenchGameContext game(engine);
    ioc::InjectionBinder& binder = game.Binder();
    auto energy = std::make_shared<RefillingEnergy>();
    // Bound before the service is fetched, so that the signal dispatched in the loop is the one
    // the service listens to.
    binder.Bind<IEnergyService>().ToValue(energy);
    binder.Bind<INotificationEndpoints>().ToValue(std::make_shared<OnePlan>());
    auto settings = binder.GetInstance<IGameSettings>();
    // Push notifications are turned off before any are sent, which is what makes the service keep
    // them as muted.
    settings->IsPushNotificationsEnabled(false);
    // The benchmark needs the concrete class for Muted. The cast to a reference throws
    // std::bad_cast if the binding gives another type.
    auto& service = dynamic_cast<LocalNotificationService&>(*binder.GetInstance<ILocalNotificationService>());
    service.Init();
    for (int i = 0; i < kMuted; ++i) {
        // Each id is different, other:0 to other:99, and so is each time, so no notification takes
        // the place of another.
        service.SendNotification("other:" + std::to_string(i), "title", "body", 1'900'000'000 + i);
    }
    std::int64_t changes = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The signal is dispatched directly and the energy amount stays as it is, so the time is
        // that of the listeners alone.
        energy->amountUpdated.Dispatch();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++changes;
    }
    // Reported so that a reader can check the muted notifications were really there during the
    // measurement.
    state.counters["kept"] = static_cast<double>(service.Muted().size());
    state.counters["measured"] = changes > 0 ? seconds * 1e6 / static_cast<double>(changes) : 0.0;
    state.counters["goal"] = kEnergyGoalMicroseconds;
    // Disposed while the game and the energy service still exist, as both are declared earlier and
    // outlive this call.
    service.Dispose();
    engine::PlayerPrefs::DeleteAll();
}
BENCHMARK(BM_EnergyChangeWithHundredMutedNotifications);

}  // namespace
}  // namespace fd
