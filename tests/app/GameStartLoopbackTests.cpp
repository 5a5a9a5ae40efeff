#include <algorithm>
#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "app/loader/LoaderPanelView.h"
#include "app/root/GameScenes.h"
#include "app/root/PlatformServices.h"
#include "app/startup/StartUpSequence.h"
#include "core/logging/Logging.h"
#include "data/prefs/GamePrefs.h"
#include "localserver/LocalServer.h"
#include "platform/analytics/RecordingFirebaseAnalytics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "platform/prefs/DataFolders.h"
#include "platform/ui/UiQueries.h"
#include "platform/vendor/StandInVendorServices.h"
#include "server/DeviceClientEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

constexpr LoggingChannel kChannels =
    LoggingChannel::Debug | LoggingChannel::Core | LoggingChannel::Commands | LoggingChannel::Network;

// The game as the executable runs it: both scenes, the shipped settings, the platform services,
// and the local game server on a loopback port in place of the configured one.
class GameStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        prefs::DataFolders::SetReadOnlyDataPath(FD_SHIPPED_DATA_DIR);
        prefs::DataFolders::SetPersistentDataPath(home.Path());
        ASSERT_TRUE(server.Start()) << server.LastError();
    }
    void TearDown() override {
        server.Stop();
        prefs::DataFolders::Reset();
        engine::PlayerPrefs::DeleteAll();
        Logging::ActiveChannels(LoggingChannel::None);
    }

    // Starts the game and ticks it until `done` holds.
    ::testing::AssertionResult RunUntil(GameProcess& process, const std::function<bool()>& done) {
        process.RegisterScenes();
        engine.Scenes().LoadScene(0);
        if (RunFrames(done)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the game never got there; its log:\n" << LogText();
    }

    // Ticks frames of 1/60 s until `done` holds; real sockets answer in wall time, so the wait is
    // bounded by the wall clock.
    ::testing::AssertionResult RunFrames(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            engine.Tick(1.0f / 60.0f);
            if (done()) {
                return ::testing::AssertionSuccess();
            }
            std::this_thread::yield();
        }
        return ::testing::AssertionFailure() << "timed out";
    }
    bool Received(const std::string& path) const {
        const auto requests = server.Requests();
        return std::any_of(requests.begin(), requests.end(),
                           [&](const localserver::RecordedRequest& request) { return request.path == path; });
    }

    // The chain's lines: what each command logs on the Commands channel and the stop line.
    std::vector<std::string> ChainLines() const {
        std::vector<std::string> lines;
        for (const std::string& message : capture.Messages()) {
            if (message.find("[Commands]") != std::string::npos && message.ends_with("execute.")) {
                lines.push_back(message.substr(message.find("</color> ") + 9));
            } else if (message.rfind("Start-up stops", 0) == 0) {
                lines.push_back(message);
            }
        }
        return lines;
    }
    bool Logged(const std::string& text) const {
        const std::vector<std::string> messages = capture.Messages();
        return std::any_of(messages.begin(), messages.end(), [&](const std::string& message) {
            return message.find(text) != std::string::npos;
        });
    }
    std::string LogText() const {
        std::string text;
        for (const std::string& message : capture.Messages()) {
            text += message + "\n";
        }
        return text;
    }

    fd::testing::TempFolder home;
    localserver::LocalServer server;
    engine::ScopedLogCapture capture;
    engine::Engine engine;
};

TEST_F(GameStartTest, TheChainRunsAgainstTheLocalServerInOrderUpToItsFirstGap) {
    // The player accepted the agreement and data collection on an earlier start.
    engine::PlayerPrefs::SetInt("UserAgreementFlagKey", 1);
    engine::PlayerPrefs::SetInt("CollectingDataFlagKey", 1);
    GameProcess process(engine, {kChannels, server.BaseUrl()});

    ASSERT_TRUE(RunUntil(process, [&] { return Logged("Start-up stops before step"); }));

    const std::span<const StartUpStep> steps = StartUpSteps();
    const auto gap =
        std::find_if(steps.begin(), steps.end(), [](const StartUpStep& step) { return !step.add; });
    ASSERT_NE(gap, steps.end());
    std::vector<std::string> expected;
    for (auto step = steps.begin(); step != gap; ++step) {
        expected.push_back("<b>" + std::string(step->command) + "</b> execute.");
    }
    expected.push_back("Start-up stops before step " + std::to_string(gap->number) + " (" +
                       std::string(gap->command) + "): " + std::string(gap->missing) + ".");
    EXPECT_EQ(ChainLines(), expected) << LogText();

    // The web links come from the configured server once it is settled; the first login stored the
    // device id the server issued; the live event was asked for.
    EXPECT_TRUE(Received("/v1/auth/web-urls"));
    EXPECT_TRUE(Received("/v1/auth/login"));
    EXPECT_TRUE(Received("/v1/event"));
    EXPECT_EQ(GamePrefs().DeviceId(), "local-device-1");

    // The loader covers the screen; its bar has moved toward the login's milestone (15 percent) and
    // goes no further without the later milestones.
    const auto* loader = engine.FindObjectOfType<LoaderPanelView>();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->Visible());
    engine::GameObject* percent = ui::FindDescendant(loader->GetGameObject(), LoaderPanelView::kPercent);
    ASSERT_NE(percent, nullptr);
    ASSERT_TRUE(RunFrames([&] { return ui::ShownText(*percent) == "15%"; })) << ui::ShownText(*percent);
    for (int frame = 0; frame < 120; ++frame) {
        engine.Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(ui::ShownText(*percent), "15%");
}

TEST_F(GameStartTest, TheFirstSceneReportsItsStartAndWaitsForFirebaseBeforeTheGameScene) {
    engine::PlayerPrefs::SetInt("CollectingDataFlagKey", 1);
    GameProcess process(engine, {kChannels, server.BaseUrl()});
    process.Platform().AnalyticsConsent().SetInstanceId("instance-7");
    process.RegisterScenes();
    engine.Scenes().LoadScene(0);
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Initial");

    ASSERT_TRUE(RunFrames([&] { return engine.Scenes().ActiveScene().Name() == "Game"; }));
    EXPECT_EQ(process.Platform().Environment().FirebaseAnalyticId(), "instance-7")
        << "the server learns the analytics id from the first request on";
    const auto& events = process.Platform().FirebaseAnalytics().Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().name, "loading");
    ASSERT_FALSE(events.front().parameters.empty());
    EXPECT_EQ(events.front().parameters.front().value,
              analytics::FirebaseParameter::ValueType(std::string("start_application")));
}

TEST_F(GameStartTest, OnAFreshDeviceTheAgreementHoldsTheChain) {
    GameProcess process(engine, {kChannels, server.BaseUrl()});

    ASSERT_TRUE(RunUntil(process, [&] { return Logged("<b>ShowAgreementPopupCommand</b> retained."); }));
    for (int frame = 0; frame < 120; ++frame) {
        engine.Tick(1.0f / 60.0f);
    }

    const std::vector<std::string> lines = ChainLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "<b>ShowAgreementPopupCommand</b> execute.") << LogText();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UserAgreementFlagKey", 0), 0);
}

}  // namespace
}  // namespace fd::test
