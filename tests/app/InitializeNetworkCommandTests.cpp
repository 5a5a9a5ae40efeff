/*
 * Runs InitializeNetworkCommand against test doubles and checks which game server it settles on,
 * what it stores and whom it tells. The fixture holds the doubles as members; its Run method
 * injects them into a new command and executes it, and a test then plays the network by calling
 * the callbacks the doubles recorded. The command can reach a server through a master server's
 * answer, a choice by ping, a stored player server or the configured one. Network settings and
 * stored preferences select the way, so a test sets them before calling Run. The median and the
 * parsing of a server entry are tested by tables, without the fixture.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StartupTestDoubles.h"
#include "app/startup/InitializeNetworkCommand.h"
#include "app/startup/ServerAddressChoice.h"
#include "contracts/ui/popups/NetworkErrorPopupSettings.h"
#include "core/localization/LocalizationHolder.h"
#include "core/logging/Logging.h"
#include "data/prefs/GamePrefs.h"
#include "data/resources/IResourcesAnalytics.h"
#include "data/settings/BuildSettings.h"
#include "data/settings/LinksConfigData.h"
#include "data/settings/LinksConfigsHolder.h"
#include "data/settings/ServerPlayerSettings.h"
#include "platform/analytics/RecordingFirebaseAnalytics.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "server/ErrorData.h"
#include "vocabulary/NetworkSettings.h"
#include "vocabulary/RequestData.h"
#include "vocabulary/SignalReloadApplication.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace {

constexpr const char* kTargetKey = InitializeNetworkCommand::MASTER_SERVER_NAME;

std::shared_ptr<IErrorData> Failure(int code) {
    RequestData request;
    request.URL = "/v1/ping/1";
    return std::make_shared<ErrorData>(code, "timed out", request);
}

bool HasLine(const engine::ScopedLogCapture& log, const std::string& part) {
    for (const std::string& line : log.Messages()) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class RecordingRequestErrors final : public IResourcesAnalytics {
public:
    void SendRequestError(const std::string& source, const std::string& message) override {
        reports.push_back(source + " | " + message);
    }
    std::vector<std::string> reports;
};

// The fixture supplies a configured server and a master address but turns on no branch; a test
// sets the flag it needs and then calls Run.
class InitializeNetworkCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences are reached through static calls and so are shared between tests. Clearing
        // them before and after keeps a stored target server from steering the next test.
        engine::PlayerPrefs::DeleteAll();
        Logging::ActiveChannels(LoggingChannel::All);
        network._currentServer = ServerSettings{"configured", "https://configured.example", ""};
        network._masterServerUrl = "https://master.example/servers/";
        // The version ends the path of the master request: with 57 the command asks for
        // servers/57.
        build.BundleVersion(57);
    }
    void TearDown() override {
        Logging::ActiveChannels(LoggingChannel::None);
        engine::PlayerPrefs::DeleteAll();
    }

    // Injection comes before Execute because the command works with the injected settings and
    // services. The binder is local and gone on return, while the bound members live on. A test
    // that answers the command later keeps the returned pointer; dropping it is how one test makes
    // the command go away.
    std::shared_ptr<InitializeNetworkCommand> Run() {
        auto command = std::make_shared<InitializeNetworkCommand>();
        ioc::InjectionBinder binder;
        binder.Bind<IBuildSettings>().ToValue(build);
        binder.Bind<IPopupManager>().ToValue(popups);
        binder.Bind<NetworkSettings>().ToValue(network);
        binder.Bind<SignalReloadApplication>().ToValue(reload);
        ServerFacadeKeys::Bind(binder).ToValue(communicator);
        binder.Bind<IServerRequest>().ToValue(queue);
        binder.Bind<IServerPlayerSettings>().ToValue(playerServer);
        binder.Bind<IGamePrefs>().ToValue(prefs);
        binder.Bind<http::IHttpClient>().ToValue(http);
        binder.Bind<IResourcesAnalytics>().ToValue(requestErrors);
        binder.Bind<LinksConfigsHolder>().ToValue(linksHolder);
        binder.Bind<analytics::IFirebaseAnalytics>().ToValue(firebase);
        binder.Bind<LocalizationHolder>().ToValue(localization);
        binder.Bind<ServerAddressChoice>().ToValue(serverChoice);
        binder.InjectInto(*command);
        command->Execute();
        return command;
    }

    // Plays the answers in the order the pings were queued, with one running index across the
    // servers: at three pings each, the first value of the second list goes to pings[3]. A value
    // of -408 becomes a failure with code 408. The pings must be queued before the call; if there
    // are too few, the assertion ends this helper but not the test that called it.
    void AnswerPings(const std::vector<std::vector<int>>& perServer) {
        // Pings were queued server by server, kPingsPerServer each; a negative value fails.
        std::size_t call = 0;
        for (const auto& answers : perServer) {
            for (int value : answers) {
                ASSERT_LT(call, communicator.pings.size());
                auto& ping = communicator.pings[call++];
                if (value < 0) {
                    ping.onFail(Failure(-value));
                } else {
                    ping.onSuccess(value, ping.server);
                }
            }
        }
    }

    BuildSettings build;
    NetworkSettings network;
    AnsweringPopupManager popups;
    SignalReloadApplication reload;
    StartupCommunicator communicator;
    FakeServerRequest queue;
    ServerPlayerSettings playerServer;
    GamePrefs prefs;
    analytics::RecordingFirebaseAnalytics firebase;
    LocalizationHolder localization;  // holding no language
    FakeHttpClient http;
    RecordingRequestErrors requestErrors;
    LinksConfigsHolder linksHolder;
    ServerAddressChoice serverChoice;
    engine::ScopedLogCapture log;  // also keeps the test output quiet
};

// --- Median ---

struct MedianCase {
    const char* name;
    std::vector<int> values;
    bool ok;
    double median;
};

class MedianTest : public ::testing::TestWithParam<MedianCase> {};

TEST_P(MedianTest, SortsACopyAndTakesTheMiddle) {
    // Starts at a value no row expects, so the Empty row proves that the output is set to 0.0 even
    // though the call returns false.
    double median = -1.0;
    EXPECT_EQ(InitializeNetworkCommand::GetMedian(GetParam().values, median), GetParam().ok);
    EXPECT_DOUBLE_EQ(median, GetParam().median);
}

// Odd sorts to 30, 40, 50 and gives 40, where the unsorted middle would be 30. An even count takes
// the mean of the two middle values: 35 and 46 give 40.5, so the half is still kept at this stage.
INSTANTIATE_TEST_SUITE_P(Values, MedianTest,
                         ::testing::Values(MedianCase{"Empty", {}, false, 0.0},
                                           MedianCase{"Odd", {50, 30, 40}, true, 40.0},
                                           MedianCase{"Even", {20, 10}, true, 15.0},
                                           MedianCase{"EvenHalf", {35, 46}, true, 40.5}),
                         [](const auto& row) { return std::string(row.param.name); });

// --- Target server texts ---

struct TargetCase {
    const char* name;
    const char* text;
    bool usable;
};

class TargetServerTextTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TargetServerTextTest, OnlyWellFormedAllowedEntriesAreUsable) {
    EXPECT_EQ(InitializeNetworkCommand::ParseTargetServer(GetParam().text).has_value(), GetParam().usable);
}

// The rows fix the rules for an entry: one JSON object with a name and a non-empty text address.
// Plain http passes for the loopback address and fails for another host, be it the game address or
// the bundle address. The bundle address may be left out, as in LoopbackHttp.
INSTANTIATE_TEST_SUITE_P(
    Texts, TargetServerTextTest,
    ::testing::Values(
        TargetCase{"Https",
                   R"({"name":"eu","url":"https://eu.example","asset_bundles_url":"https://cdn.example"})",
                   true},
        TargetCase{"LoopbackHttp", R"({"name":"local","url":"http://127.0.0.1:8080"})", true},
        TargetCase{"PlainHttp", R"({"name":"eu","url":"http://eu.example"})", false},
        TargetCase{"PlainHttpBundles",
                   R"({"name":"eu","url":"https://eu.example","asset_bundles_url":"http://cdn.example"})",
                   false},
        TargetCase{"NoName", R"({"url":"https://eu.example"})", false},
        TargetCase{"EmptyUrl", R"({"name":"eu","url":""})", false},
        TargetCase{"UrlNotText", R"({"name":"eu","url":5})", false}, TargetCase{"NotJson", "<html>", false},
        TargetCase{"Array", R"([{"name":"eu","url":"https://eu.example"}])", false}),
    [](const auto& row) { return std::string(row.param.name); });

// --- The server lines ---

// After the three lines of the settings, one says which address is used and why: the configured
// server's, or the one the process was given in its place.
TEST_F(InitializeNetworkCommandTest, TheServerLinesSayWhichAddressIsUsedAndWhy) {
    network._useMasterServer = false;
    const struct {
        const char* name;
        ServerAddressChoice choice;
        std::string address;
        std::string line;
    } rows[] = {
        {"configured",
         {},
         "https://configured.example",
         "Server address: https://configured.example (the address of the configured server \"configured\")"},
        {"given by --server",
         {"http://127.0.0.1:4000", "--server"},
         "http://127.0.0.1:4000",
         "Server address: http://127.0.0.1:4000 (given by --server, in place of the address of the "
         "configured "
         "server \"configured\")"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both rows share one capture. Without clearing it, the search would stop at the first
        // row's Server Name line and check the line after that one.
        log.Clear();
        serverChoice = row.choice;
        network._currentServer->GameServerUrl = row.address;
        Run();
        const std::vector<std::string> lines = log.Messages();
        const auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("Server Name: ") != std::string::npos;
        });
        ASSERT_NE(at, lines.end());
        ASSERT_NE(at + 1, lines.end());
        EXPECT_NE((at + 1)->find(row.line), std::string::npos) << *(at + 1);
    }
}

// --- Master server branch ---

TEST_F(InitializeNetworkCommandTest, MasterAnswerIsValidatedStoredAndApplied) {
    network._useMasterServer = true;
    const auto command = Run();
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0].url, "https://master.example/servers/57");
    EXPECT_GT(http.requests[0].timeout.count(), 0) << "the master request needs a time-out";
    EXPECT_TRUE(command->IsRetained());

    const std::string answer =
        R"({"name":"eu","url":"https://eu.example","asset_bundles_url":"https://cdn.example"})";
    http.Complete(0, 200, answer);
    EXPECT_TRUE(command->IsFinished());
    // The answer is stored as the text that came, not in a rewritten form, and is parsed again
    // when a later start reads it.
    EXPECT_EQ(engine::PlayerPrefs::GetString(kTargetKey), answer);
    EXPECT_EQ(network.ServerAddress(), "https://eu.example");
    EXPECT_EQ(network.CurrentServerName(), "eu");
}

struct BadAnswerCase {
    const char* name;
    // Zero stands for a request that got no answer; the other values are HTTP statuses.
    long status;
    const char* body;
};

class MasterServerFailureTest : public InitializeNetworkCommandTest,
                                public ::testing::WithParamInterface<BadAnswerCase> {};

// A bad answer must not be stored, since a later start would use the entry in place of asking the
// master. ResendAction has to send a new request, here index 1, whose good answer finishes the
// same command.
TEST_P(MasterServerFailureTest, NothingIsStoredAndTheErrorPopupCanAskAgain) {
    network._useMasterServer = true;
    const auto command = Run();
    http.Complete(0, GetParam().status, GetParam().body);

    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kTargetKey));
    EXPECT_FALSE(command->IsFinished());
    EXPECT_EQ(network.ServerAddress(), "https://configured.example");
    const auto popup = popups.Last<NetworkErrorPopupSettings>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Message, "Localization/POORCONNECTION_MSG_RESTART_GAME");

    ASSERT_TRUE(popup->ResendAction);
    popup->ResendAction();
    ASSERT_EQ(http.requests.size(), 2u);
    http.Complete(1, 200, R"({"name":"eu","url":"https://eu.example"})");
    EXPECT_TRUE(command->IsFinished());
    EXPECT_EQ(network.ServerAddress(), "https://eu.example");

    int reloads = 0;
    const auto connection = reload.AddListener([&reloads] { ++reloads; });
    // The popup's actions outlast the retry: a reload can still be asked for after the command has
    // finished.
    popup->ReloadAction();
    EXPECT_EQ(reloads, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MasterServerFailureTest,
    ::testing::Values(BadAnswerCase{"Unreachable", 0, ""}, BadAnswerCase{"ServerError", 500, "{}"},
                      BadAnswerCase{"NotJson", 200, "<html>maintenance</html>"},
                      BadAnswerCase{"PlainHttpAddress", 200, R"({"name":"x","url":"http://evil.example"})"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(InitializeNetworkCommandTest, AnUnreachableMasterIsReportedAsAConnectionError) {
    network._useMasterServer = true;
    const auto command = Run();
    http.Complete(0, 0, "");
    EXPECT_EQ(requestErrors.reports,
              std::vector<std::string>{
                  "Connection Error | Requested master server by url: https://master.example/servers/57"});
}

// A stored entry takes the place of the request to the master but is first tried with a single
// ping, not the three of the ping choice.
TEST_F(InitializeNetworkCommandTest, StoredTargetIsUsedAfterItAnswersWithoutAskingTheMaster) {
    network._useMasterServer = true;
    engine::PlayerPrefs::SetString(kTargetKey, R"({"name":"eu","url":"https://eu.example"})");
    const auto command = Run();
    EXPECT_TRUE(http.requests.empty());
    ASSERT_EQ(communicator.pings.size(), 1u);
    EXPECT_EQ(communicator.pings[0].server.GameServerUrl, "https://eu.example");

    communicator.pings[0].onSuccess(12, communicator.pings[0].server);
    EXPECT_TRUE(command->IsFinished());
    EXPECT_EQ(network.ServerAddress(), "https://eu.example");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(kTargetKey));
}

// A failed ping removes the entry, clears the request queue and falls back to the master, all
// within the failure callback. The new answer then replaces the old entry, so the next start does
// not try the dead server again.
TEST_F(InitializeNetworkCommandTest, StoredTargetThatDoesNotAnswerIsDroppedAndTheMasterAskedAgain) {
    network._useMasterServer = true;
    engine::PlayerPrefs::SetString(kTargetKey, R"({"name":"old","url":"https://old.example"})");
    const auto command = Run();
    ASSERT_EQ(communicator.pings.size(), 1u);
    communicator.pings[0].onFail(Failure(0));

    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kTargetKey));
    EXPECT_EQ(queue.cleared, 1) << "the failed ping must not hold the queue";
    ASSERT_EQ(http.requests.size(), 1u);
    http.Complete(0, 200, R"({"name":"new","url":"https://new.example"})");
    EXPECT_TRUE(command->IsFinished());
    EXPECT_EQ(network.ServerAddress(), "https://new.example");
    EXPECT_EQ(engine::PlayerPrefs::GetString(kTargetKey), R"({"name":"new","url":"https://new.example"})");
}

TEST_F(InitializeNetworkCommandTest, MalformedStoredTargetIsDroppedWithoutBeingPinged) {
    network._useMasterServer = true;
    engine::PlayerPrefs::SetString(kTargetKey, "not json");
    Run();
    EXPECT_TRUE(communicator.pings.empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kTargetKey));
    EXPECT_EQ(http.requests.size(), 1u);
}

TEST_F(InitializeNetworkCommandTest, EmptyMasterAddressKeepsTheConfiguredServer) {
    network._useMasterServer = true;
    network._masterServerUrl.clear();
    const auto command = Run();
    EXPECT_TRUE(command->IsFinished());
    EXPECT_TRUE(http.requests.empty());
    EXPECT_EQ(network.ServerAddress(), "https://configured.example");
    EXPECT_TRUE(HasLine(log, "Master server URL is empty!"));
}

// Releasing the pointer ends the command while its request is open. The double still holds the
// callback, so the late answer reaches it; it must notice that its command is gone and store
// nothing.
TEST_F(InitializeNetworkCommandTest, AnswerArrivingAfterTheCommandWentIsIgnored) {
    network._useMasterServer = true;
    auto command = Run();
    command.reset();
    http.Complete(0, 200, R"({"name":"eu","url":"https://eu.example"})");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kTargetKey));
}

// --- Ping branch ---

const ServerSettings kFirst{"first", "https://first.example", ""};
const ServerSettings kSecond{"second", "https://second.example", ""};

struct PingCase {
    const char* name;
    std::vector<std::vector<int>> answers;  // per server; negative: failed with that code
    std::string chosen;
    int ping;
};

class PingChoiceTest : public InitializeNetworkCommandTest, public ::testing::WithParamInterface<PingCase> {};

// The choice falls when the last ping is answered. It must reach the player's stored server, the
// network settings and the request queue under the same name, or later requests and later starts
// would disagree about the server.
TEST_P(PingChoiceTest, LowestMedianWinsAndIsStoredAsThePlayersServer) {
    network._chooseServerDependOnPing = true;
    const auto command = Run();
    EXPECT_TRUE(network.UseCustomServer());
    ASSERT_EQ(communicator.serverLists.size(), 1u);
    communicator.serverLists[0]({kFirst, kSecond});
    // Two servers at three pings each. They are queued server by server, so index 3 is the second
    // server's first ping; AnswerPings relies on this order.
    ASSERT_EQ(communicator.pings.size(), 6u);
    EXPECT_EQ(communicator.pings[0].server, kFirst);
    EXPECT_EQ(communicator.pings[3].server, kSecond);

    AnswerPings(GetParam().answers);
    ASSERT_TRUE(command->IsFinished());
    const std::optional<ServerSettings> stored = playerServer.Server();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->Name, GetParam().chosen);
    EXPECT_EQ(network.CurrentServerName(), GetParam().chosen);
    EXPECT_EQ(queue.name, GetParam().chosen);
    EXPECT_EQ(queue.url, stored->GameServerUrl);
    EXPECT_EQ(queue.ping, GetParam().ping);
}

// TieKeepsTheEarlier: 30, 40, 50 give 40, and 35 with 45 give 40 too because the failed ping is
// left out, so the first server stays. LaterStrictlyLower: 20, 25, 90 give 25 and beat 40,
// although their mean of 45 would lose. AllFailedServerIsSkipped: a server without an answer has
// no median and cannot win. EvenCountTruncated: 35 and 46 give 40.5, which is handed on as 40.
INSTANTIATE_TEST_SUITE_P(
    Answers, PingChoiceTest,
    ::testing::Values(PingCase{"TieKeepsTheEarlier", {{30, 50, 40}, {35, 45, -408}}, "first", 40},
                      PingCase{"LaterStrictlyLower", {{30, 50, 40}, {20, 25, 90}}, "second", 25},
                      PingCase{"AllFailedServerIsSkipped", {{-408, -408, -408}, {70, 60, 80}}, "second", 70},
                      PingCase{"EvenCountTruncated", {{-500, 35, 46}, {60, 60, 60}}, "first", 40}),
    [](const auto& row) { return std::string(row.param.name); });

// Without a single answer there is no median and so no server to choose. The command passes an
// error to the communicator's signal and stays unfinished, which holds the start-up. The last code
// differs from the others to show which error is passed on.
TEST_F(InitializeNetworkCommandTest, EveryPingFailingGoesToTheCentralErrorHandlerAndWaits) {
    network._chooseServerDependOnPing = true;
    std::vector<std::shared_ptr<IErrorData>> errors;
    const auto connection = communicator.ErrorReceived().AddListener(
        [&errors](const std::shared_ptr<IErrorData>& error) { errors.push_back(error); });
    const auto command = Run();
    communicator.serverLists[0]({kFirst, kSecond});
    AnswerPings({{-408, -408, -408}, {-408, -408, -502}});

    EXPECT_FALSE(command->IsFinished());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->HttpErrorCode(), 502) << "the last failure is handed on";
    // Six pings fail and the first five clear the queue; the last has no ping behind it that would
    // need the queue.
    EXPECT_EQ(queue.cleared, 5) << "each earlier failure frees the queue for the next ping";
    EXPECT_TRUE(HasLine(log, "servers 2 * attempts 3 == fail6"));
    EXPECT_FALSE(playerServer.HasServerNameAndUrl());
}

// The mark for a custom server, set when the ping choice began, is taken back. The queue gets both
// name and address here, unlike the start without a branch, which leaves the address empty.
TEST_F(InitializeNetworkCommandTest, EmptyServerListFallsBackToTheConfiguredServer) {
    network._chooseServerDependOnPing = true;
    const auto command = Run();
    communicator.serverLists[0]({});
    EXPECT_TRUE(command->IsFinished());
    EXPECT_TRUE(communicator.pings.empty());
    EXPECT_FALSE(network.UseCustomServer());
    EXPECT_EQ(queue.name, "configured");
    EXPECT_EQ(queue.url, "https://configured.example");
    EXPECT_FALSE(playerServer.HasServerNameAndUrl());
}

// The plain http entry gets no pings, so the three queued ones belong to the second server and one
// list of answers is enough.
TEST_F(InitializeNetworkCommandTest, UnusableListEntriesAreNotPinged) {
    network._chooseServerDependOnPing = true;
    const auto command = Run();
    communicator.serverLists[0]({ServerSettings{"plain", "http://plain.example", ""}, kSecond});
    ASSERT_EQ(communicator.pings.size(), 3u);
    AnswerPings({{10, 10, 10}});
    EXPECT_EQ(playerServer.Server()->Name, "second");
}

// --- Stored player server and configured server ---

TEST_F(InitializeNetworkCommandTest, StoredPlayerServerIsUsedAtOnce) {
    playerServer.Server(ServerSettings{"mine", "https://mine.example", ""});
    const auto command = Run();
    EXPECT_FALSE(command->IsRetained()) << "finishes inside Execute";
    EXPECT_EQ(network.CurrentServerName(), "mine");
    EXPECT_EQ(network.ServerAddress(), "https://mine.example");
    EXPECT_EQ(queue.name, "mine");
    EXPECT_EQ(queue.url, "https://mine.example");
}

// A stored address has to pass the rule against plain http too. Failing it removes the entry, so a
// later start does not meet it again, and the configured server is used at once.
TEST_F(InitializeNetworkCommandTest, UnusableStoredPlayerServerIsForgottenForTheConfiguredOne) {
    playerServer.Server(ServerSettings{"mine", "http://mine.example", ""});
    const auto command = Run();
    EXPECT_FALSE(command->IsRetained()) << "finishes inside Execute";
    EXPECT_FALSE(playerServer.HasServerNameAndUrl());
    EXPECT_EQ(queue.name, "configured");
    EXPECT_EQ(network.ServerAddress(), "https://configured.example");
}

TEST_F(InitializeNetworkCommandTest, WithoutABranchTheConfiguredServerIsNamedOnTheQueue) {
    const auto command = Run();
    EXPECT_FALSE(command->IsRetained()) << "finishes inside Execute";
    EXPECT_EQ(queue.name, "configured");
    EXPECT_TRUE(queue.url.empty()) << "the queue takes the address itself at its first request";
}

}  // namespace
}  // namespace fd::test

namespace fd::test {
namespace {

// --- Web links: asked for once the server is settled (the queue keeps its first address) ---

TEST_F(InitializeNetworkCommandTest, LinksAreAskedForAtOnceWithTheConfiguredServerAndFillTheHolder) {
    localization::TranslationTable table;
    table.SetCurrentLanguage("en");
    // The holder keeps a plain pointer to this local table, whose language picks the link to show.
    // As a member, the holder outlives the table, so the pointer is taken back at the end.
    linksHolder.jTranslationTable = &table;
    // The returned command is not kept, yet the answer given below fills the holder: the links do
    // not depend on a test holding the command.
    Run();
    ASSERT_EQ(communicator.links.size(), 1u);
    LinksConfigData links;
    links.ContactEmail = "help@example.com";
    links.GoogleAppUrl = "https://play.example/app";
    links.PrivacyPolicyUrl.English = "https://example.com/en/privacy";
    communicator.links[0](links);
    EXPECT_EQ(linksHolder.ContactEmail(), "help@example.com");
    EXPECT_EQ(linksHolder.GoogleAppUrl(), "https://play.example/app");
    EXPECT_EQ(linksHolder.PrivacyPolicyUrl(), "https://example.com/en/privacy");
    linksHolder.jTranslationTable = nullptr;
}

// An early request for the links would fix the queue on the configured server, and the master's
// answer would come too late for it. Run must therefore leave the list of link requests empty.
TEST_F(InitializeNetworkCommandTest, WithAMasterServerTheLinksWaitForTheTargetServer) {
    network._useMasterServer = true;
    const auto command = Run();
    EXPECT_TRUE(communicator.links.empty()) << "asked before the server was chosen";
    http.Complete(0, 200, R"({"name":"eu","url":"https://eu.example"})");
    EXPECT_EQ(communicator.links.size(), 1u);
}

// Having the server list is not enough: no links are asked for while pings are open, and the
// request goes out once the sixth answer has decided.
TEST_F(InitializeNetworkCommandTest, WithThePingChoiceTheLinksWaitForTheChoice) {
    network._chooseServerDependOnPing = true;
    const auto command = Run();
    communicator.serverLists[0]({kFirst, kSecond});
    EXPECT_TRUE(communicator.links.empty());
    AnswerPings({{30, 50, 40}, {20, 25, 90}});
    EXPECT_EQ(communicator.links.size(), 1u);
}

}  // namespace
}  // namespace fd::test
