#include <memory>
#include <string>

#include "analytics/AnalyticsManager.h"
#include "analytics/AnalyticsTestSupport.h"
#include "analytics/IAnalyticsManager.h"
#include "analytics/IQueltAnalytics.h"
#include "analytics/QueltAnalytics.h"
#include "platform/ioc/InjectionBinder.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

// The facade and the manager resolved by the container, as the game context binds them: both
// single instances that need each other.
class AnalyticsWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        QueltAnalytics::ResetGameReloaded();
        prefs.DeviceId(AnalyticsFixture::kDeviceId);
        build.EnableLiveAnalytics(true);

        binder.Bind<IBuildSettings>().ToValue(build);
        binder.Bind<IGamePrefs>().ToValue(prefs);
        binder.Bind<NetworkSettings>().ToValue(network);
        binder.Bind<IServerRequest>().ToValue(server);
        binder.Bind<ITimerManager>().ToValue(clock);
        binder.Bind<engine::IFrameHooks>().ToValue(frames);
        binder.Bind<analytics::IFirebaseAnalytics>().ToValue(firebase);
        binder.Bind<analytics::IVantorAnalyticsService>().ToValue(vendor);
        binder.Bind<IAppsFlyerAnalyticsService>().To<CountingAppsFlyer>();
        binder.Bind<HidePreloaderAfterGameLaunchSignal>().ToSingleton();
        binder.Bind<SignalUserCreated>().ToSingleton();
        binder.Bind<SignalGameInitialized>().ToSingleton();
        binder.Bind<AuthorizationStartedSignal>().ToSingleton();
        binder.Bind<AuthorizationSuccessSignal>().ToSingleton();
        binder.Bind<BundlesLoadingFinishedSignal>().ToSingleton();
        binder.Bind<SignalOnCityMapLoaded>().ToSingleton();
        binder.Bind<GameDataLoadedSignal>().ToSingleton();
        binder.Bind<IQueltAnalytics>().To<QueltAnalytics>().ToSingleton();
        binder.Bind<IAnalyticsManager>().To<AnalyticsManager>().ToSingleton();
    }
    void TearDown() override {
        binder.Dispose();
        QueltAnalytics::ResetGameReloaded();
        engine::PlayerPrefs::DeleteAll();
    }

    GamePrefs prefs;
    BuildSettings build;
    NetworkSettings network;
    AnalyticsServerRequest server;
    SessionClock clock;
    engine::ManualFrameHooks frames;
    analytics::RecordingFirebaseAnalytics firebase;
    analytics::RecordingVantorAnalyticsService vendor;
    ioc::InjectionBinder binder;
};

TEST_F(AnalyticsWiringTest, ASignalHeardByTheResolvedFacadeReachesTheBackEnds) {
    const auto facade = binder.GetInstance<IQueltAnalytics>();
    const auto manager = binder.GetInstance<IAnalyticsManager>();
    engine::PlayerPrefs::SetInt(AnalyticsManager::kCollectingDataFlagKey, 1);
    manager->InitAnalyticManager("player-42");
    vendor.Clear();
    firebase.Clear();

    server.Answer(120.0f);
    binder.GetInstance<AuthorizationSuccessSignal>()->Dispatch("player-42");

    ASSERT_EQ(vendor.Events().size(), 1u);
    EXPECT_EQ(vendor.Events()[0].name, "loadStep");
    EXPECT_EQ(*vendor.Events()[0].parameters->Find("loadStepName"),
              analytics::Value(std::string("AuthorizationSuccess")));
    EXPECT_EQ(*vendor.Events()[0].parameters->Find("response_time_median"), analytics::Value(120.0f));
    ASSERT_EQ(firebase.Events().size(), 1u);
    EXPECT_EQ(firebase.Events()[0].name, "loadStep");
}

}  // namespace
}  // namespace fd::test
