/*
 * Runs the network set-up command and the login command over real HTTP against an in-process
 * server and checks what they leave in the settings, the stored preferences and the server's
 * request list. A fixture wires a command by hand, executes it and returns it, and the test then
 * ticks frames until the command finishes, a popup appears or an error arrives. The fixture's
 * settings, queue and preferences are shared by every command run within one test, so a second run
 * sees what the first one stored. Settings and held answers have to be in place before the command
 * runs.
 */
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "StartupTestDoubles.h"
#include "app/startup/AuthorizeCommand.h"
#include "app/startup/InitializeNetworkCommand.h"
#include "app/startup/ServerAddressChoice.h"
#include "contracts/app/startup/AuthorizationStartedSignal.h"
#include "contracts/app/startup/AuthorizationSuccessSignal.h"
#include "contracts/app/startup/SignalUserCreated.h"
#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "core/localization/LocalizationHolder.h"
#include "data/resources/IResourcesAnalytics.h"
#include "data/settings/LinksConfigsHolder.h"
#include "data/settings/ServerPlayerSettings.h"
#include "localserver/LocalServer.h"
#include "platform/analytics/RecordingFirebaseAnalytics.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/http/BeastHttpClient.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "server/HttpServerTransport.h"
#include "server/LoopbackFixture.h"
#include "server/ServerTestDoubles.h"
#include "ui/popups/StartupPopupSettings.h"

namespace fd::test {
namespace startup_loopback_tests {

// Start-up steps on the real client stack (queue, facade, Beast transport) against the local game server
// on a loopback port; answers arrive in frames the test ticks.
class RequestErrorLog final : public IResourcesAnalytics {
public:
    // Keeps the source and drops the message, so a test compares the list of sources and does not
    // depend on the wording of a transport error.
    void SendRequestError(const std::string& source, const std::string& /*message*/) override {
        sources.push_back(source);
    }
    std::vector<std::string> sources;
};

class StartupLoopbackTest : public LoopbackFixture {
protected:
    // The base set-up comes first. The address under .invalid can never resolve, so a test that
    // ends with the local server's address shows that the command replaced the configured one.
    void SetUp() override {
        LoopbackFixture::SetUp();
        network._currentServer = ServerSettings{"configured", "https://configured.invalid", ""};
    }

    // Every dependency is a fixture member and must be assigned before Execute. The answer arrives
    // only in later frames, so the caller keeps the returned command and ticks until it is
    // finished or a popup shows.
    std::shared_ptr<InitializeNetworkCommand> RunNetwork() {
        auto command = std::make_shared<InitializeNetworkCommand>();
        command->jBuildSettings = &build;
        command->jPopupManager = &answeringPopups;
        command->jNetworkSettings = &network;
        command->jSignalReloadApplication = &reload;
        command->jServerCommunicator = &communicator;
        command->jServerRequest = &queue;
        command->jServerPlayerSettings = &playerServer;
        command->jGamePrefs = &prefs;
        command->jHttpClient = &client;
        command->jFirebaseAnalytics = &firebase;
        command->jRequestErrorAnalytics = &requestErrors;
        command->jLocalizationHolder = &localization;
        command->jLinksHolder = &links;
        command->jServerChoice = &serverChoice;
        command->Execute();
        return command;
    }

    // Counts over the whole test, not since the last run: an unchanged number after a second run
    // means that no further request was sent.
    std::size_t CountRequests(const std::string& path) const { return RequestsTo(path).size(); }

    AnsweringPopupManager answeringPopups;
    ServerAddressChoice serverChoice;
    ServerPlayerSettings playerServer;
    analytics::RecordingFirebaseAnalytics firebase;
    RequestErrorLog requestErrors;
    LocalizationHolder localization;  // holding no language
    LinksConfigsHolder links;
    engine::ScopedLogCapture quietLog;
};

TEST_F(StartupLoopbackTest, MasterServerBranchStoresTheTargetServer) {
    network._useMasterServer = true;
    // The URL ends in a slash and the request is counted under /master/12, so the command appends
    // the last part itself.
    network._masterServerUrl = server.BaseUrl() + "/master/";
    const auto command = RunNetwork();
    // A popup also ends the wait, so a failed request is reported by the next assertion and not as
    // a time-out.
    ASSERT_TRUE(TickUntil([&] { return command->IsFinished() || !answeringPopups.shown.empty(); },
                          "the master server's answer"));
    ASSERT_TRUE(answeringPopups.shown.empty()) << "the master request failed";

    // With exceptions turned off, a missing or malformed entry parses to a discarded value, which
    // fails the is_object check below. That check must stay ahead of value(), which throws on
    // anything but an object.
    const nlohmann::json stored = nlohmann::json::parse(
        engine::PlayerPrefs::GetString(InitializeNetworkCommand::MASTER_SERVER_NAME), nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored.value("url", ""), server.BaseUrl());
    EXPECT_EQ(network.ServerAddress(), server.BaseUrl());
    EXPECT_EQ(CountRequests("/master/12"), 1u);

    // The next start checks the stored entry against the server instead of asking the master.
    const auto next = RunNetwork();
    ASSERT_TRUE(TickUntil([&] { return next->IsFinished(); }, "the stored server's ping"));
    // Still one after two starts: the master was asked by the first start only, and the single
    // ping belongs to the second.
    EXPECT_EQ(CountRequests("/master/12"), 1u);
    EXPECT_EQ(CountRequests("/v1/ping/1"), 1u);
}

TEST_F(StartupLoopbackTest, AMasterServerThatNeverAnswersTimesOutIntoTheErrorPopup) {
    network._useMasterServer = true;
    network._masterServerUrl = server.BaseUrl() + "/master/";
    network._networkTimeoutRequestTime = 1;
    // The hold must be set before the command runs, or the server could answer the request at
    // once.
    server.HoldNext("/master/");
    const auto command = RunNetwork();
    ASSERT_TRUE(TickUntil([&] { return !answeringPopups.shown.empty(); }, "the master request's time-out"));
    EXPECT_NE(answeringPopups.Last<NetworkErrorPopupSettings>(), nullptr);
    EXPECT_EQ(requestErrors.sources, std::vector<std::string>{"Connection Error"});
    // The popup has not been answered, so the command is still waiting, and a failed request must
    // leave no stored server behind.
    EXPECT_FALSE(command->IsFinished());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(InitializeNetworkCommand::MASTER_SERVER_NAME));
    server.ReleaseHeld();
}

TEST_F(StartupLoopbackTest, PingBranchKeepsTheMeasuredServerAsThePlayersServer) {
    network._chooseServerDependOnPing = true;
    // One entry, a base address with the path of its server list, is enough to lead to the three
    // ping requests counted below.
    network._pingSettings = {PingSettings{server.BaseUrl(), "/v1/servers"}};
    const auto command = RunNetwork();
    ASSERT_TRUE(TickUntil([&] { return command->IsFinished() || !errors.empty(); }, "every ping"));
    ASSERT_TRUE(errors.empty()) << errors.front()->ErrorMessage();

    EXPECT_EQ(CountRequests("/v1/ping/1"), 3u);
    const std::optional<ServerSettings> stored = playerServer.Server();
    ASSERT_TRUE(stored.has_value()) << "nothing under custom_server_obj";
    // The name differs from the "configured" set in SetUp, so it can only have come from the
    // server list.
    EXPECT_EQ(stored->Name, "Local");
    EXPECT_EQ(stored->GameServerUrl, server.BaseUrl());
    EXPECT_EQ(queue.ServerUrl(), server.BaseUrl());
    // A loopback round trip may measure as 0, so only a negative value is ruled out.
    EXPECT_GE(queue.Ping(), 0);
}

class LoginLoopbackTest : public StartupLoopbackTest {
protected:
    // The base set-up must run first because it fills _currentServer, which is dereferenced here.
    // Only the address is changed; the login then goes straight to the local server without a
    // network command before it.
    void SetUp() override {
        StartupLoopbackTest::SetUp();
        network._currentServer->GameServerUrl = server.BaseUrl();
        build.CheckBuildVersion(true);
    }

    // The installed version is set before Execute. In these tests "1.0.0" logs in, while "0.9.0"
    // is older than the server accepts and ends at the update popup.
    std::shared_ptr<AuthorizeCommand> RunLogin(const std::string& installedVersion) {
        auto command = std::make_shared<AuthorizeCommand>();
        command->jServerCommunicator = &communicator;
        command->jPopupManager = &answeringPopups;
        command->jBuildSettings = &build;
        command->jAuthorizationStartedSignal = &started;
        command->jAuthorizationSuccessSignal = &success;
        command->jTimerManager = &timers;
        command->jGamePrefs = &prefs;
        command->jSignalUserCreated = &created;
        command->jAnalyticsManager = &analyticsManager;
        command->InstalledVersion(installedVersion);
        command->Execute();
        return command;
    }

    AuthorizationStartedSignal started;
    AuthorizationSuccessSignal success;
    SignalUserCreated created;
    RecordingAnalyticsManager analyticsManager;
};

TEST_F(LoginLoopbackTest, FirstLoginStoresTheIssuedDeviceId) {
    // Without a stored id the login counts as a first one, which is what makes the server issue a
    // new id.
    engine::PlayerPrefs::DeleteKey("device_id");
    std::vector<bool> newUsers;
    const auto connection =
        created.AddListener([&newUsers](bool newUser, const std::string&) { newUsers.push_back(newUser); });
    const auto command = RunLogin("1.0.0");
    ASSERT_TRUE(TickUntil([&] { return command->IsFinished() || !errors.empty(); }, "the login"));
    ASSERT_TRUE(errors.empty()) << errors.front()->ErrorMessage();

    // rfind with position 0 is a prefix test: "local-device-7" gives 0, a text with the prefix
    // further in gives npos.
    EXPECT_EQ(prefs.DeviceId().rfind("local-device-", 0), 0u) << prefs.DeviceId();
    EXPECT_EQ(newUsers, std::vector<bool>{true});
    EXPECT_EQ(timers.now, 1700000000);
    EXPECT_EQ(analyticsManager.playerIds, std::vector<std::string>{"1"});
}

TEST_F(LoginLoopbackTest, NewerServerVersionShowsTheUpdatePopupAndStops) {
    int successes = 0;
    const auto connection = success.AddListener([&successes](const std::string&) { ++successes; });
    const auto command = RunLogin("0.9.0");
    ASSERT_TRUE(TickUntil([&] { return !answeringPopups.shown.empty() || !errors.empty(); }, "the login"));
    ASSERT_TRUE(errors.empty()) << errors.front()->ErrorMessage();

    EXPECT_NE(answeringPopups.Last<UpgradeApplicationPopupSettings>(), nullptr);
    // Thirty frames of 1/60 are half a second of frame time, in which a wrongly continued login
    // would have the chance to finish or to report success.
    for (int frame = 0; frame < 30; ++frame) {
        frames.Tick(1.0f / 60.0f);
    }
    EXPECT_FALSE(command->IsFinished());
    EXPECT_EQ(successes, 0);
}

}  // namespace startup_loopback_tests
}  // namespace fd::test
