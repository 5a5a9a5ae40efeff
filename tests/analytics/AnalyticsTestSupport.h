#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsManager.h"
#include "analytics/IAppsFlyerAnalyticsService.h"
#include "analytics/QueltAnalytics.h"
#include "app/startup/AuthorizationStartedSignal.h"
#include "app/startup/AuthorizationSuccessSignal.h"
#include "app/startup/GameDataLoadedSignal.h"
#include "app/startup/HidePreloaderAfterGameLaunchSignal.h"
#include "app/startup/SignalGameInitialized.h"
#include "app/startup/SignalOnCityMapLoaded.h"
#include "app/startup/SignalUserCreated.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "data/prefs/GamePrefs.h"
#include "data/resources/ResourceSignals.h"
#include "data/settings/BuildSettings.h"
#include "data/settings/NetworkSettings.h"
#include "platform/analytics/RecordingFirebaseAnalytics.h"
#include "platform/analytics/RecordingVantorAnalyticsService.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/PlayerPrefs.h"
#include "server/IServerRequest.h"
#include "server/ServerRequestStub.h"
#include "support/StubTimerManager.h"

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

// A facade and a manager wired to recording back ends, fresh for every test. The player has not
// answered the data-collection question and has not logged in.
class AnalyticsFixture : public ::testing::Test {
public:
    static constexpr const char* kDeviceId = "device-7f3e9a21c4";

protected:
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        QueltAnalytics::ResetGameReloaded();
        Logging::ActiveChannels(LoggingChannel::All);
        prefs.DeviceId(kDeviceId);
        prefs.PlayerLevel(7);
        build.EnableLiveAnalytics(true);
        network._masterServerUrl = "https://master.example/servers";

        manager.jBuildSettings = &build;
        manager.jQueltAnalytics = &facade;
        manager.jServerRequest = &server;
        manager.jTimerManager = &clock;
        manager.jGamePrefs = &prefs;
        manager.jAppsFlyerAnalyticsService = appsFlyer;
        manager.jFirebaseAnalytics = &firebase;
        manager.jVantorAnalyticsService = &vendor;
        manager.PostConstruct();

        facade.jAnalyticsManager = &manager;
        facade.jServerRequest = &server;
        facade.jNetworkSettings = &network;
        facade.jFrameHooks = &frames;
        facade.jHidePreloaderAfterGameLaunchSignal = &launched;
        facade.jSignalUserCreated = &userCreated;
        facade.jSignalGameInitialized = &gameInitialized;
        facade.jAuthorizationStartedSignal = &authorizationStarted;
        facade.jAuthorizationSuccessSignal = &authorizationSuccess;
        facade.jBundlesLoadingFinishedSignal = &bundlesLoaded;
        facade.jSignalOnCityMapLoaded = &cityMapLoaded;
        facade.jGameDataLoadedSignal = &gameDataLoaded;
        facade.PostConstruct();
    }

    void TearDown() override {
        Logging::ActiveChannels(LoggingChannel::None);
        QueltAnalytics::ResetGameReloaded();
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

    GamePrefs prefs;
    BuildSettings build;
    NetworkSettings network;
    AnalyticsServerRequest server;
    SessionClock clock;
    std::shared_ptr<CountingAppsFlyer> appsFlyer = std::make_shared<CountingAppsFlyer>();
    analytics::RecordingFirebaseAnalytics firebase;
    analytics::RecordingVantorAnalyticsService vendor;
    engine::ManualFrameHooks frames;
    HidePreloaderAfterGameLaunchSignal launched;
    SignalUserCreated userCreated;
    SignalGameInitialized gameInitialized;
    AuthorizationStartedSignal authorizationStarted;
    AuthorizationSuccessSignal authorizationSuccess;
    BundlesLoadingFinishedSignal bundlesLoaded;
    SignalOnCityMapLoaded cityMapLoaded;
    GameDataLoadedSignal gameDataLoaded;
    AnalyticsManager manager;
    QueltAnalytics facade;
};

}  // namespace fd::test
