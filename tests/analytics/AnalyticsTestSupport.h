#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsManager.h"
#include "analytics/IAnalyticsManager.h"
#include "analytics/IAppsFlyerAnalyticsService.h"
#include "analytics/QueltAnalytics.h"
#include "app/root/FarrowdaleGameContext.h"
#include "app/root/PlatformServices.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/startup/AuthorizationStartedSignal.h"
#include "contracts/app/startup/AuthorizationSuccessSignal.h"
#include "contracts/app/startup/GameDataLoadedSignal.h"
#include "contracts/app/startup/HidePreloaderAfterGameLaunchSignal.h"
#include "contracts/app/startup/SignalGameInitialized.h"
#include "contracts/app/startup/SignalOnCityMapLoaded.h"
#include "contracts/app/startup/SignalUserCreated.h"
#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/server/IServerRequest.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "data/prefs/GamePrefs.h"
#include "data/prefs/IGamePrefs.h"
#include "data/settings/BuildSettings.h"
#include "platform/analytics/RecordingFirebaseAnalytics.h"
#include "platform/analytics/RecordingVantorAnalyticsService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/PlayerPrefs.h"
#include "server/ServerRequestStub.h"
#include "support/GameContext.h"
#include "support/StubTimerManager.h"
#include "vocabulary/NetworkSettings.h"

#include <gtest/gtest.h>

namespace fd::test {

// The request queue as far as analytics reads it: names, the last request id, the ping, and the
// answer signal the test raises by hand.
class AnalyticsServerRequest final : public ServerRequestStub {
public:
    AnalyticsServerRequest() {
        name = "eu-1";
        url = "https://game.example";
        lastRequestId = "6f1c2a3b-0000-4000-8000-000000000001";
    }

    // Raises the answer signal for an answer that took `milliseconds`.
    void Answer(float milliseconds) {
        auto request = std::make_shared<RequestData>();
        request->Duration = milliseconds;
        received.Dispatch(request);
    }
};

// A game clock that only reports the session length the test sets.
class SessionClock final : public StubTimerManager {
public:
    SessionClock() { sessionLength = 12.5; }
};

class CountingAppsFlyer final : public IAppsFlyerAnalyticsService {
public:
    void Initialize() override { ++initializations; }
    int initializations = 0;
};

// The facade and the manager as the game context makes them (its binding groups, with the
// platform's recording back ends), over doubles of the request queue, the clock, the frames and
// the attribution service; fresh for every test. The player has not answered the data-collection
// question and has not logged in.
class AnalyticsFixture : public ::testing::Test {
public:
    static constexpr const char* kDeviceId = "device-7f3e9a21c4";

protected:
    void TearDown() override {
        Logging::ActiveChannels(LoggingChannel::None);
        engine::PlayerPrefs::DeleteAll();
    }

    static void AnswerDataCollection(bool accepted) {
        engine::PlayerPrefs::SetInt(AnalyticsManager::kCollectingDataFlagKey, accepted ? 1 : 0);
    }
    // The player accepted data collection and logged in; the login's own events are forgotten.
    void AcceptAndLogIn() {
        AnswerDataCollection(true);
        manager.InitAnalyticManager("player-42");
        firebase.Clear();
        vendor.Clear();
    }

    // Names of a parameter map, in order.
    static std::vector<std::string> Names(const analytics::ParameterMap& parameters) {
        std::vector<std::string> names;
        for (const auto& [name, value] : parameters) {
            names.push_back(name);
        }
        return names;
    }
    static std::vector<std::string> Names(const std::vector<analytics::FirebaseParameter>& parameters) {
        std::vector<std::string> names;
        for (const auto& parameter : parameters) {
            names.push_back(parameter.name);
        }
        return names;
    }
    static const analytics::FirebaseParameter* FindParameter(const analytics::FirebaseEvent& event,
                                                             const std::string& name) {
        for (const auto& parameter : event.parameters) {
            if (parameter.name == name) {
                return &parameter;
            }
        }
        return nullptr;
    }

    static std::vector<std::string> DefaultNames() {
        return {"current_server_name",  "last_server_request_id", "userLevel",           "session_length",
                "response_time_quart1", "response_time_median",   "response_time_quart3"};
    }

    template <typename T>
    T& Get() {
        return *context.GetInjectionBinder().GetInstance<T>();
    }

private:
    // Starts the context over the doubles; the facade and the manager are made at the first request.
    FarrowdaleGameContext& Start() {
        engine::PlayerPrefs::DeleteAll();
        Logging::ActiveChannels(LoggingChannel::All);
        m_build->EnableLiveAnalytics(true);
        m_network->_masterServerUrl = "https://master.example/servers";
        testing::GameContextValues values;
        values.buildSettings = m_build;
        values.networkSettings = m_network;
        values.platform = &platform;
        testing::StartGameContext(m_context, std::move(values));
        ioc::InjectionBinder& binder = m_context.GetInjectionBinder();
        binder.Bind<IServerRequest>().ToValue(server);
        binder.Bind<ITimerManager>().ToValue(clock);
        binder.Bind<engine::IFrameHooks>().ToValue(frames);
        binder.Bind<IAppsFlyerAnalyticsService>().ToValue(appsFlyer);
        GamePrefs& gamePrefs = dynamic_cast<GamePrefs&>(*binder.GetInstance<IGamePrefs>());
        gamePrefs.DeviceId(kDeviceId);
        gamePrefs.PlayerLevel(7);
        return m_context;
    }

    engine::Engine m_engine;
    PlatformServices m_platform{m_engine};
    std::shared_ptr<BuildSettings> m_build = std::make_shared<BuildSettings>();
    std::shared_ptr<NetworkSettings> m_network = std::make_shared<NetworkSettings>();
    FarrowdaleGameContext m_context;

protected:
    BuildSettings& build = *m_build;
    NetworkSettings& network = *m_network;
    AnalyticsServerRequest server;
    SessionClock clock;
    std::shared_ptr<CountingAppsFlyer> appsFlyer = std::make_shared<CountingAppsFlyer>();
    engine::ManualFrameHooks frames;
    PlatformServices& platform = m_platform;
    FarrowdaleGameContext& context = Start();
    GamePrefs& prefs = dynamic_cast<GamePrefs&>(Get<IGamePrefs>());
    analytics::RecordingFirebaseAnalytics& firebase = platform.FirebaseAnalytics();
    analytics::RecordingVantorAnalyticsService& vendor = platform.VantorAnalytics();
    HidePreloaderAfterGameLaunchSignal& launched = Get<HidePreloaderAfterGameLaunchSignal>();
    SignalUserCreated& userCreated = Get<SignalUserCreated>();
    SignalGameInitialized& gameInitialized = Get<SignalGameInitialized>();
    AuthorizationStartedSignal& authorizationStarted = Get<AuthorizationStartedSignal>();
    AuthorizationSuccessSignal& authorizationSuccess = Get<AuthorizationSuccessSignal>();
    BundlesLoadingFinishedSignal& bundlesLoaded = Get<BundlesLoadingFinishedSignal>();
    SignalOnCityMapLoaded& cityMapLoaded = Get<SignalOnCityMapLoaded>();
    GameDataLoadedSignal& gameDataLoaded = Get<GameDataLoadedSignal>();
    AnalyticsManager& manager = dynamic_cast<AnalyticsManager&>(Get<IAnalyticsManager>());
    QueltAnalytics& facade = dynamic_cast<QueltAnalytics&>(Get<IQueltAnalytics>());
};

}  // namespace fd::test
