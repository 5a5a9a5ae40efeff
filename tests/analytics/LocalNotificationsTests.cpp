#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsRunState.h"
#include "analytics/notifications/ILocalNotificationService.h"
#include "analytics/notifications/LocalNotificationHandler.h"
#include "analytics/notifications/LocalNotificationService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/server/INotificationEndpoints.h"
#include "data/settings/IGameSettings.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/vendor/StandInVendorServices.h"
#include "support/MapModelFakes.h"
#include "support/PlayerFakes.h"
#include "support/QueltAnalyticsStub.h"
#include "support/ScopedTimeZone.h"
#include "support/StubTimerManager.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace local_notifications_tests {

// 2027-01-04 00:00 UTC.
constexpr std::int64_t kMonday = 1798934400;

// Day 0 is the Monday above: At(1, 8, 30) is kMonday + 86400 + 30600, Tuesday 08:30 UTC.
std::int64_t At(int day, int hours, int minutes) {
    return kMonday + day * 86400 + hours * 3600 + minutes * 60;
}

// ---- quiet windows ----

struct WindowCase {
    const char* name;
    const char* from;
    const char* to;
    std::int64_t time;
    std::int64_t expected;
};

class QuietWindowTest : public ::testing::TestWithParam<WindowCase> {
protected:
    // Windows are given as times of day, so the zone is fixed; otherwise the results would depend
    // on the machine.
    ScopedTimeZone m_zone{"UTC0"};
};

TEST_P(QuietWindowTest, MovesATimeInTheWindowToItsEnd) {
    const auto from = ParseTimeOfDay(GetParam().from);
    const auto to = ParseTimeOfDay(GetParam().to);
    // Both texts must parse before they are dereferenced in the next step.
    ASSERT_TRUE(from && to);
    EXPECT_EQ(AdjustDeliveryTime(GetParam().time, *from, *to), GetParam().expected);
}

// The start belongs to the window: 13:00 moves to 15:00. The end maps to itself, and 15:01 stays
// as it is. When the start is later than the end, the window runs over midnight, so Monday 23:30
// in 22:00 to 09:00 becomes Tuesday 09:00.
INSTANTIATE_TEST_SUITE_P(
    Windows, QuietWindowTest,
    ::testing::Values(
        WindowCase{"InsideADayWindow", "13:00", "15:00", At(0, 14, 0), At(0, 15, 0)},
        WindowCase{"ItsStart", "13:00", "15:00", At(0, 13, 0), At(0, 15, 0)},
        WindowCase{"ItsEnd", "13:00", "15:00", At(0, 15, 0), At(0, 15, 0)},
        WindowCase{"AfterADayWindow", "13:00", "15:00", At(0, 15, 1), At(0, 15, 1)},
        WindowCase{"EveningWaitsForTheNextMorning", "22:00", "09:00", At(0, 23, 30), At(1, 9, 0)},
        // the early morning waits for that same morning, not the day after
        WindowCase{"EarlyMorningWaitsForThatMorning", "22:00", "09:00", At(1, 3, 0), At(1, 9, 0)},
        WindowCase{"MiddayIsOutsideANightWindow", "22:00", "09:00", At(0, 12, 0), At(0, 12, 0)},
        WindowCase{"SecondsOfTheEnd", "22:00", "08:30:15", At(0, 23, 0), At(1, 8, 30) + 15}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TimeOfDayTest, OnlyValidTimesOfDayAreRead) {
    // Seconds since midnight: 8 * 3600 + 5 * 60 = 29100. The seconds part is optional, and the
    // largest accepted value is 86399.
    EXPECT_EQ(ParseTimeOfDay("08:05"), 8 * 3600 + 5 * 60);
    EXPECT_EQ(ParseTimeOfDay("23:59:59"), 86399);
    // Covers missing parts, values one past the limit, a trailing colon, a sign, too many digits
    // and trailing letters. Such a text must give no value rather than a partly read time.
    for (const char* bad :
         {"", "8", "24:00", "12:60", "12:00:60", "ab:cd", "12:00:", "-1:00", "123:00", "12:5x"}) {
        EXPECT_EQ(ParseTimeOfDay(bad), std::nullopt) << bad;
    }
}

// ---- the service and its handlers ----

class PlanEndpoints final : public INotificationEndpoints {
public:
    void GetMaintenanceData(std::function<void(const MaintenanceData&)>) override {}
    void GetLocalNotificationsConfig(
        std::function<void(const std::vector<LocalNotificationData>&)> callback) override {
        ++requests;
        // Answers within the call, so the handlers already exist when Init returns and the tests
        // need no waiting.
        callback(plan);
    }
    std::vector<LocalNotificationData> plan;
    int requests = 0;
};

class ToggleSettings final : public IGameSettings {
public:
    bool IsMusicEnabled() override { return true; }
    void IsMusicEnabled(bool) override {}
    bool IsEffectsEnabled() override { return true; }
    void IsEffectsEnabled(bool) override {}
    // The push switch is the one setting with state here; the others return fixed values.
    bool IsPushNotificationsEnabled() override { return push; }
    void IsPushNotificationsEnabled(bool value) override { push = value; }
    bool IsHighQualityGraphic() override { return false; }
    void IsHighQualityGraphic(bool) override {}
    bool GraphicWasChanged() override { return false; }
    void GraphicWasChanged(bool) override {}
    bool HighQualityAvailable() const override { return false; }
    bool IsEnabled(SettingsToggleType) override { return true; }
    void SetEnabled(SettingsToggleType, bool) override {}
    bool push = true;
};

class RefillingEnergy final : public FakeEnergyService {
public:
    int CalculateFullCapacityRemainTime() const override { return remain; }
    // Seconds until the energy is full: 600 puts the notification ten minutes after the clock's
    // time.
    int remain = 600;
};

class RecordingNotificationAnalytics final : public testing::QueltAnalyticsStub {
public:
    void NotificationPermissionStatus(const std::string& status) override { statuses.push_back(status); }
    void OpenGameByLocalNotification(const std::string& title) override { openedWith.push_back(title); }
    std::vector<std::string> statuses;
    std::vector<std::string> openedWith;
};

// Timers the test starts and removes, announced as the timer service does.
class AnnouncingTimers final : public ITimerService {
public:
    using ITimerService::GetTimersData;
    std::shared_ptr<ITimer> GetActiveTimer(TimerType, int) override { return nullptr; }
    void ConfirmTimer(TimerType, int) override {}
    std::shared_ptr<ITimer> StartTimerOnServer(TimerType, const TargetData&) override { return nullptr; }
    // Offers no timer data by lookup, so a handler has to work from the list of registered timers
    // and the two events.
    const TimersData* GetTimersData(TimerType, int, int) const override { return nullptr; }
    NewTimerStartedEvent* NewTimerStarted() override { return &started; }
    TimerRemovedEvent* TimerRemoved() override { return &removed; }
    // Lets a handler that is made late find the timers that were started before it.
    std::vector<RegisteredTimer> RegisteredTimers() const override { return registered; }

    // A registered timer of `seconds`, announced when `announce`.
    void Run(TimerType type, int mapId, float seconds, bool announce) {
        auto timer = std::make_shared<SteppedTimer>();
        timer->Start(seconds, 0, nullptr, nullptr);
        registered.push_back(RegisteredTimer{type, mapId, timer});
        // Without the announcement the timer is merely registered, as if it had been started
        // before anyone listened.
        if (announce) {
            // Local to this block, so a listener must not keep a reference to it after the
            // dispatch.
            TimersData data;
            data.TimerType = type;
            started.Dispatch(data, timer, mapId);
        }
    }
    // The event carries the map id and nothing else, so a handler has to find the notification by
    // that id. The registered list is left unchanged.
    void Remove(int mapId) { removed.Dispatch(mapId); }

    NewTimerStartedEvent started;
    TimerRemovedEvent removed;
    std::vector<RegisteredTimer> registered;
};

// An enabled plan record with a quiet window from 22:00 to 08:00. Postponing is off by default;
// the tests about the window turn it on.
LocalNotificationData Record(LocalNotificationsType type, bool postponed = false, std::string from = "22:00",
                             std::string to = "08:00") {
    LocalNotificationData record;
    record.Type = type;
    record.Status = true;
    record.Postponed = postponed;
    record.Title = "Localization/TITLE";
    record.Text = "Localization/TEXT";
    // Counted in hours: from Monday 10:00 the reminder falls on Tuesday 10:00.
    record.Data.Duration = 24;
    record.DeliveryTime = DeliveryTime{std::move(from), std::move(to)};
    return record;
}

// The service over the layer's stand-in, the game clock at Monday 10:00 UTC and the doubles of
// the server, the settings, the energy and analytics, injected by a container as the game does.
class LocalNotificationServiceTest : public ::testing::Test {
protected:
    LocalNotificationServiceTest() {
        clock.now = At(0, 10, 0);
        binder.Bind<ioc::InjectionBinder>().ToValue(binder);
        binder.Bind<ILocalNotificationService>().ToValue(service);
        binder.Bind<vendor::ILocalNotifications>().ToValue(layer);
        binder.Bind<INotificationEndpoints>().ToValue(endpoints);
        binder.Bind<IGameSettings>().ToValue(settings);
        binder.Bind<IQueltAnalytics>().ToValue(analytics);
        binder.Bind<ITimerManager>().ToValue(clock);
        binder.Bind<AnalyticsRunState>().ToValue(runState);
        binder.Bind<IEnergyService>().ToValue(energy);
        binder.Bind<ITimerService>().ToValue(timers);
        binder.Bind<localization::TranslationTable>().ToValue(translations);
        // Comes last, because the service's dependencies are resolved from the bindings made
        // above.
        binder.InjectInto(service);
    }

    std::vector<vendor::PendingNotification> Pending() const { return layer.Pending(); }

    ScopedTimeZone zone{"UTC0"};
    ioc::InjectionBinder binder;
    // The device layer is constructed with this dispatcher, so the dispatcher has to be declared
    // before it.
    rx::MainThreadDispatcher dispatcher;
    vendor::StandInLocalNotifications layer{dispatcher};
    PlanEndpoints endpoints;
    ToggleSettings settings;
    RecordingNotificationAnalytics analytics;
    StubTimerManager clock;
    AnalyticsRunState runState;
    RefillingEnergy energy;
    AnnouncingTimers timers;
    localization::TranslationTable translations;
    // Declared last and so destroyed first, while the doubles it was injected with still exist.
    LocalNotificationService service;
};

TEST_F(LocalNotificationServiceTest, InitRegistersTheChannelClearsTheDeviceAndMakesTheEnabledHandlers) {
    layer.Schedule(vendor::LocalNotification{});  // left by an earlier run
    auto disabled = Record(LocalNotificationsType::EnergyFullCapacity);
    disabled.Status = false;
    auto unknown = Record(LocalNotificationsType::None);
    // A number without a handler of its own, as a newer server might send it; it must be skipped
    // without disturbing the record after it.
    unknown.Type = static_cast<LocalNotificationsType>(9);
    endpoints.plan = {disabled, unknown, Record(LocalNotificationsType::WasOnlineLongTimeAgo)};
    service.Init();
    ASSERT_EQ(layer.Channels().size(), 1u);
    EXPECT_EQ(layer.Channels()[0].Id, "game_channel0");
    EXPECT_EQ(endpoints.requests, 1);
    EXPECT_EQ(service.HandlerCount(), 1u) << "the disabled and the unknown kind are skipped";
    ASSERT_EQ(Pending().size(), 1u) << "the earlier run's notification is cancelled";
    // Monday 10:00 plus 24 hours. This also proves that the pending one is the reminder and not
    // the leftover from before Init.
    EXPECT_EQ(Pending()[0].Notification.DeliveryTime, At(1, 10, 0));
    EXPECT_EQ(Pending()[0].Notification.Group, "game_channel0");
    // The permission answer travels through the dispatcher, so the queue has to be emptied before
    // the status is checked.
    dispatcher.Drain();
    EXPECT_EQ(analytics.statuses, std::vector<std::string>{"Allowed"});
}

TEST_F(LocalNotificationServiceTest, TheReminderLeavesItsQuietWindow) {
    // Monday 23:00 plus 24 hours is Tuesday 23:00, inside the window, so delivery moves on to
    // Wednesday 08:00.
    clock.now = At(0, 23, 0);
    endpoints.plan = {Record(LocalNotificationsType::WasOnlineLongTimeAgo, true)};
    service.Init();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Pending()[0].Notification.DeliveryTime, At(2, 8, 0))
        << "23:00 next day moves to 08:00 after it";
}

TEST_F(LocalNotificationServiceTest, ABadQuietWindowSkipsTheNotification) {
    // The end of the window can't be parsed. The notification is dropped rather than delivered at
    // a time that might be quiet.
    endpoints.plan = {Record(LocalNotificationsType::WasOnlineLongTimeAgo, true, "22:00", "8 o'clock")};
    service.Init();
    EXPECT_TRUE(Pending().empty());
}

TEST_F(LocalNotificationServiceTest, EnergyReplacesItsNotificationAndCancelsItWhenFull) {
    endpoints.plan = {Record(LocalNotificationsType::EnergyFullCapacity)};
    service.Init();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Pending()[0].Notification.DeliveryTime, At(0, 10, 10));
    energy.remain = 1200;
    // The clock still shows 10:00, so 1200 seconds give 10:20. A count of one proves that the
    // 10:10 notification was removed.
    energy.amountUpdated.Dispatch();
    ASSERT_EQ(Pending().size(), 1u) << "the newer notification replaces the older";
    EXPECT_EQ(Pending()[0].Notification.DeliveryTime, At(0, 10, 20));
    energy.full = true;
    energy.amountUpdated.Dispatch();
    EXPECT_TRUE(Pending().empty()) << "full energy cancels the old one and schedules none";
}

TEST_F(LocalNotificationServiceTest, TheToggleMutesAndReschedulesTheFutureOnesOnceEach) {
    endpoints.plan = {Record(LocalNotificationsType::EnergyFullCapacity),
                      Record(LocalNotificationsType::WasOnlineLongTimeAgo)};
    service.Init();
    ASSERT_EQ(Pending().size(), 2u);
    settings.push = false;
    // The setting is changed before the call, so that updates arriving later are muted too.
    service.PauseNotifications();
    EXPECT_TRUE(Pending().empty());
    // Repeated updates must replace the kept notification; otherwise five copies would be
    // scheduled on resuming.
    for (int change = 0; change < 5; ++change) {
        energy.amountUpdated.Dispatch();  // every change while muted
    }
    EXPECT_EQ(service.Muted().size(), 2u) << "one kept notification per handler and id";
    // The energy notification was due at 10:10 and has passed by 11:00. The reminder for Tuesday
    // 10:00 is still ahead, so it is the one to survive.
    clock.now = At(0, 11, 0);  // the energy one is due by now
    settings.push = true;
    service.ResumeNotifications();
    ASSERT_EQ(Pending().size(), 1u) << "the due one is dropped, the future one scheduled once";
    EXPECT_EQ(Pending()[0].Notification.DeliveryTime, At(1, 10, 0));
    EXPECT_TRUE(service.Muted().empty());
}

TEST_F(LocalNotificationServiceTest, AMutedNotificationCanStillBeCancelled) {
    endpoints.plan = {Record(LocalNotificationsType::EnergyFullCapacity)};
    // Muted from the start, so Init puts the notification into the kept list and not on the
    // device.
    settings.push = false;
    service.Init();
    EXPECT_EQ(service.Muted().size(), 1u);
    energy.full = true;
    // The cancellation has to reach the kept list as well, or resuming would announce an energy
    // refill that is already over.
    energy.amountUpdated.Dispatch();
    EXPECT_TRUE(service.Muted().empty());
    settings.push = true;
    service.ResumeNotifications();
    EXPECT_TRUE(Pending().empty());
}

TEST_F(LocalNotificationServiceTest, PauseAndResumeBeforeInitDoNothingAndDisposeDetachesTheHandlers) {
    // No plan has been loaded yet, so both calls must cope with having no handlers.
    service.PauseNotifications();
    service.ResumeNotifications();
    EXPECT_TRUE(Pending().empty());
    endpoints.plan = {Record(LocalNotificationsType::EnergyFullCapacity)};
    service.Init();
    service.Dispose();
    // A handler still listening would move the notification to 10:01. It stays at 10:10, which
    // also shows that Dispose leaves scheduled notifications in place.
    energy.remain = 60;
    energy.amountUpdated.Dispatch();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Pending()[0].Notification.DeliveryTime, At(0, 10, 10))
        << "no handler hears the energy any more";
}

TEST_F(LocalNotificationServiceTest, TheOpeningNotificationIsReportedOncePerProcess) {
    vendor::LocalNotification opened;
    opened.Title = "Your energy is full";
    // The layer keeps this value across both Init calls, so the service has to remember that it
    // was already reported.
    layer.SetOpenedWith(opened);
    service.Init();
    service.Init();
    EXPECT_EQ(analytics.openedWith, std::vector<std::string>{"Your energy is full"});
}

TEST_F(LocalNotificationServiceTest, ARemovedTimerCancelsItsNotificationAlsoOneRunningBeforeTheHandler) {
    // Due at 10:05 and, for the orb below, at 10:01. Both are registered without an event, so the
    // handler must pick them up from the list.
    timers.Run(TimerType::UpgradeTimer, 7, 300.0f, false);  // before the plan
    timers.Run(TimerType::OrbTimer, 8, 60.0f, false);
    endpoints.plan = {Record(LocalNotificationsType::TimerFinished)};
    service.Init();
    ASSERT_EQ(Pending().size(), 2u) << "the running timers, the orb's included";
    // Announced timers are filtered by type: the merge timer gets a notification for 10:02, the
    // orb timer after it gets none.
    timers.Run(TimerType::MergeTimer, 9, 120.0f, true);
    timers.Run(TimerType::OrbTimer, 10, 60.0f, true);
    ASSERT_EQ(Pending().size(), 3u) << "an orb timer started later gets none";
    EXPECT_EQ(Pending()[2].Notification.DeliveryTime, At(0, 10, 2));
    // Map 7 was running before the handler existed and map 9 was announced to it; removal must
    // work for both.
    timers.Remove(7);
    timers.Remove(9);
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Pending()[0].Notification.DeliveryTime, At(0, 10, 1)) << "the orb's";
}

TEST_F(LocalNotificationServiceTest, ATimerStartedWhileMutedIsStillCancelledByItsRemoval) {
    endpoints.plan = {Record(LocalNotificationsType::TimerFinished)};
    settings.push = false;
    service.Init();
    // The notification goes to the kept list, and its link to map 9 must be remembered there too,
    // so that the removal below can find it.
    timers.Run(TimerType::MergeTimer, 9, 120.0f, true);
    EXPECT_EQ(service.Muted().size(), 1u);
    timers.Remove(9);
    EXPECT_TRUE(service.Muted().empty());
}

}  // namespace local_notifications_tests
}  // namespace fd::test
