/*
 * Drives the client against a local HTTP server and compares both ends: what the callbacks,
 * preferences and popups show, and what the server recorded on the wire. The tests log in first,
 * queue work, then tick frames until an answer or an error has come; naming the error in the wait
 * makes a failure end at once, not after the time limit. The later tests keep one balance cache
 * across two simulated starts, where the ETag exchange has to come before the balance requests
 * because it settles which of them go out.
 */
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "ServerTestDoubles.h"
#include "analytics/notifications/LocalNotificationData.h"
#include "city/map/ShortCityData.h"
#include "contracts/city/map/TimersData.h"
#include "localserver/LocalServer.h"
#include "platform/engine/FrameTime.h"
#include "platform/http/BeastHttpClient.h"
#include "platform/ioc/Context.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "player/MUserLevelsBalanceData.h"
#include "quests/AwardBindings.h"
#include "server/HttpServerTransport.h"
#include "server/LocalReuqestDataKeeper.h"
#include "server/LoopbackFixture.h"
#include "vocabulary/MaintenanceData.h"
#include "vocabulary/Rewards.h"

namespace fd::test {
namespace loopback_integration_tests {

using localserver::RecordedRequest;

// Names are compared exactly, so upper and lower case must match what the server recorded. The
// first match wins, and the "<absent>" text lets a test compare a header that was not sent without
// a separate check.
std::string HeaderOf(const RecordedRequest& request, std::string_view name) {
    for (const auto& [key, value] : request.headers) {
        if (key == name) {
            return value;
        }
    }
    return "<absent>";
}

// Takes off one pair of quotes, and only a full pair: "abc" in quotes becomes abc, while a single
// quote character fails the size check and is returned as it is.
std::string WithoutQuotes(std::string text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

class LoopbackTest : public LoopbackFixture {
protected:
    // The wait ends on an answer or an error, so when loggedIn is still false the error list has
    // an entry for the message to read. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void Login() {
        bool loggedIn = false;
        communicator.Authorize([&loggedIn](const auto&) { loggedIn = true; });
        ASSERT_TRUE(TickUntil([&] { return loggedIn || !errors.empty(); }, "the login answer"));
        ASSERT_TRUE(loggedIn) << "login failed: " << errors.front()->ErrorMessage();
    }
};

TEST_F(LoopbackTest, LoginStoresTheTokenThatLaterRequestsCarry) {
    Login();
    EXPECT_TRUE(communicator.IsAuthorized());
    ASSERT_FALSE(communicator.AccessToken().empty());
    // The server files its tokens by device id, and device-1 is the id the fixture's preferences
    // report.
    EXPECT_EQ(communicator.AccessToken(), server.TokenOf("device-1"));

    QueueGet("/v1/user");
    ASSERT_TRUE(TickUntil([&] { return !answers.empty() || !errors.empty(); }, "the profile answer"));
    EXPECT_TRUE(errors.empty()) << errors.front()->ErrorMessage();
    const auto profile = RequestsTo("/v1/user");
    ASSERT_EQ(profile.size(), 1u);
    EXPECT_EQ(HeaderOf(profile[0], "access-token"), communicator.AccessToken());
    EXPECT_EQ(profile[0].status, 200);
}

// One request to send. The name becomes the test's suffix, so it has to be unique in the list and
// made of characters that GoogleTest accepts in a test name.
struct WireCase {
    const char* name;
    RequestMethod method;
    const char* path;
    RequestParameters parameters;
};

class LoopbackWireTest : public LoopbackTest, public ::testing::WithParamInterface<WireCase> {};

// The server checks the common headers, the hash and the body form; none of its checks may fail
// for what the client sends (the answer itself may be an error of the endpoint).
TEST_P(LoopbackWireTest, ServerFindsNoWireFault) {
    Login();
    const WireCase& wireCase = GetParam();
    // Both callbacks set the flag, because an endpoint may refuse the sample values and the test
    // only asks whether the request was well formed.
    bool ended = false;
    queue.SendRequest(
        wireCase.method, wireCase.parameters, wireCase.path, [&ended](const std::string&) { ended = true; },
        [&ended](const std::shared_ptr<IErrorData>&) { ended = true; });
    ASSERT_TRUE(TickUntil([&] { return ended; }, std::string("the answer to ") + wireCase.path));

    const auto requests = server.Requests();
    // The login is the first of the two and the request under test the second, so index 1 below is
    // the one to compare.
    ASSERT_EQ(requests.size(), 2u);
    for (const RecordedRequest& request : requests) {
        EXPECT_TRUE(request.problems.empty())
            << request.method << " " << request.target << ": " << ::testing::PrintToString(request.problems);
        EXPECT_NE(request.status, 400) << request.method << " " << request.target;
    }
    EXPECT_EQ(requests[1].path, wireCase.path);
    // The server's decoded parameters are compared with the unescaped originals, so this covers
    // the whole round trip of escaping and decoding.
    EXPECT_EQ(requests[1].parameters, wireCase.parameters) << "parameters arrived changed";
    if (wireCase.parameters.empty()) {
        EXPECT_EQ(requests[1].target, wireCase.path) << "a request without parameters has no query";
    }
}

// The values are chosen to break when sent raw: "a b&c=d/é" would split at the & into a q and a c
// parameter, and "push+token/==" would lose its plus to a space in form decoding. The two cases
// without parameters cover a GET with no query and a POST with nothing to encode.
INSTANTIATE_TEST_SUITE_P(
    Methods, LoopbackWireTest,
    ::testing::Values(
        WireCase{"GetWithoutParameters", RequestMethod::GET, "/v1/user", {}},
        WireCase{"GetWithEscapedParameters", RequestMethod::GET, "/v1/user/timers", {{"q", "a b&c=d/é"}}},
        WireCase{
            "Post", RequestMethod::POST, "/v1/user/timers/start/1", {{"action_data", "{\"x\": [1, 2]}"}}},
        WireCase{"PostWithoutParameters", RequestMethod::POST, "/v1/auth/logout", {}},
        WireCase{"Put", RequestMethod::PUT, "/v1/user/0", {{"token", "push+token/=="}}},
        WireCase{"Delete", RequestMethod::DELETE, "/v1/user/timers/1", {{"map_object_id", "42"}}}),
    [](const ::testing::TestParamInfo<WireCase>& row) { return std::string(row.param.name); });

TEST_F(LoopbackTest, FailedRequestHoldsTheQueueUntilResendWithANewRequestId) {
    Login();
    server.ClearRequests();
    // The failure is meant for this path and is used up by one request, which is why the resend
    // below gets a 200.
    server.FailNext(404, R"({"code":404,"message":"gone"})", "/v1/user/0");
    QueueGet("/v1/user/0");
    QueueGet("/v1/user");
    ASSERT_TRUE(TickUntil([&] { return !errors.empty(); }, "the 404"));
    // Give the queue a few more frames: the second request must not go out.
    for (int frame = 0; frame < 10; ++frame) {
        frames.Tick(1.0f / 60.0f);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->HttpErrorCode(), 404);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(queue.IsRequestInProcess());
    // The failed request sits in the slot and is not counted as queued; the one counted here is
    // the request to /v1/user.
    EXPECT_EQ(queue.QueuedCount(), 1u);
    EXPECT_TRUE(RequestsTo("/v1/user").empty()) << "a later request went out past the failed one";

    queue.ResendLastRequest();
    // The first error stays in the list, so a second failure shows as a size above 1, not as a
    // list that is no longer empty.
    ASSERT_TRUE(TickUntil([&] { return answers.size() == 2 || errors.size() > 1; }, "both answers"));
    EXPECT_EQ(errors.size(), 1u);
    const auto attempts = RequestsTo("/v1/user/0");
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_EQ(attempts[0].status, 404);
    EXPECT_EQ(attempts[1].status, 200);
    // A resend repeats the time and the hash of the first attempt and takes a new request id. The
    // equal hashes also show that the id is no part of what is hashed.
    EXPECT_EQ(HeaderOf(attempts[1], "time"), HeaderOf(attempts[0], "time"));
    EXPECT_EQ(HeaderOf(attempts[1], "hash"), HeaderOf(attempts[0], "hash"));
    EXPECT_NE(HeaderOf(attempts[1], "request-id"), HeaderOf(attempts[0], "request-id"));
    EXPECT_TRUE(attempts[1].problems.empty()) << ::testing::PrintToString(attempts[1].problems);
    EXPECT_EQ(RequestsTo("/v1/user").size(), 1u);
}

TEST_F(LoopbackTest, Status700IsReportedAsMaintenance) {
    Login();
    server.MaintenanceNext();
    QueueGet("/v1/user");
    ASSERT_TRUE(TickUntil([&] { return queue.IsMaintenance() || !errors.empty() || !answers.empty(); },
                          "the maintenance answer"));
    // Maintenance takes a path of its own: neither callback list gets an entry, one popup opens,
    // and the slot is freed, whereas a 404 keeps it.
    EXPECT_TRUE(queue.IsMaintenance());
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(popups.shown.size(), 1u);
    EXPECT_FALSE(queue.IsRequestInProcess());
}

TEST_F(LoopbackTest, ServerSwitchNoticeDropsThePlayerDataAndReloads) {
    Login();
    // A marker that stands for the player's progress; its loss below shows that the preferences
    // were wiped, while the device id and the reward flag are there after the wipe.
    prefs.SetBool("some_progress", true);
    int reloads = 0;
    const signals::ScopedConnection reloading = reload.AddListener([&reloads] { ++reloads; });
    server.MaintenanceNext("server_switch");
    QueueGet("/v1/user");
    ASSERT_TRUE(
        TickUntil([&] { return reloads > 0 || !errors.empty() || !answers.empty(); }, "the server switch"));
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(popups.shown.empty()) << "a server switch is no maintenance notice";
    EXPECT_FALSE(prefs.GetBool("some_progress")) << "the player data survived the switch";
    EXPECT_EQ(prefs.DeviceId(), "device-1");
    EXPECT_TRUE(prefs.GetBool(MServerRequest::kAuthorizeWithRewardKey));
}

TEST_F(LoopbackTest, CompressedAnswerDecodesToTheSameValue) {
    Login();
    std::vector<std::int64_t> times;
    communicator.GetServerTime([&times](std::int64_t time) { times.push_back(time); });
    ASSERT_TRUE(TickUntil([&] { return !times.empty() || !errors.empty(); }, "the plain answer"));
    // The first time was fetched uncompressed, so the two entries in times compare the same call
    // in both forms.
    server.SetCompressAnswers(true);
    communicator.GetServerTime([&times](std::int64_t time) { times.push_back(time); });
    ASSERT_TRUE(TickUntil([&] { return times.size() == 2 || !errors.empty(); }, "the compressed answer"));
    ASSERT_TRUE(errors.empty()) << errors.front()->ErrorMessage();
    EXPECT_EQ(times, (std::vector<std::int64_t>{1700000000, 1700000000}));

    std::vector<std::shared_ptr<RequestData>> received;
    // The text callback sees only the decoded answer. The raw text and the compression flag are on
    // the request itself, which this event hands over.
    const signals::ScopedConnection receiving = queue.ResponseReceived().AddListener(
        [&received](const std::shared_ptr<RequestData>& request) { received.push_back(request); });
    QueueGet("/v1/user");
    ASSERT_TRUE(TickUntil([&] { return !answers.empty() || !errors.empty(); }, "the compressed profile"));
    ASSERT_TRUE(errors.empty()) << errors.front()->ErrorMessage();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0]->CompressionIsEnabled) << "the answer did not arrive compressed";
    ASSERT_FALSE(received[0]->RawAnswer.empty());
    EXPECT_EQ(received[0]->RawAnswer.front(), '"') << "the wire text is quoted Base64";
    // With exceptions turned off, text that is no JSON gives a discarded value, for which
    // is_object() is false. A decoding fault therefore fails the check below with the text shown,
    // not with a throw.
    const auto profile = nlohmann::json::parse(answers.front(), nullptr, false);
    EXPECT_TRUE(profile.is_object()) << "not decoded: " << answers.front().substr(0, 80);
}

TEST_F(LoopbackTest, StartUpOperationsGetReadableAnswers) {
    Login();
    std::vector<TimersData> configurations;
    std::optional<std::vector<ActiveTimersData>> running;
    std::optional<MaintenanceData> notice;
    std::vector<LocalNotificationData> plan;
    std::optional<std::vector<IStoreEndpoints::WorthList>> restored;
    std::optional<MigrationReward> migration;
    std::shared_ptr<IUserLevelsData> levels;
    // The level table's awards are made by the award bindings of a context.
    ioc::Context awards;
    AwardBinds(awards);
    // This has to come before LoadUserLevels, whose awards are built through the binder. The
    // context is a local of the test, so it lives through the wait in which the conversions
    // finish.
    serializer.MakeModelsWith(awards.GetInjectionBinder());
    communicator.GetTimersData([&](std::vector<TimersData> value) { configurations = std::move(value); });
    communicator.GetActualTimers([&](std::vector<ActiveTimersData> value) { running = std::move(value); });
    communicator.GetMaintenanceData([&](const MaintenanceData& value) { notice = value; });
    communicator.GetLocalNotificationsConfig(
        [&](const std::vector<LocalNotificationData>& value) { plan = value; });
    communicator.RestoreIAP(
        [&](std::vector<IStoreEndpoints::WorthList> value) { restored = std::move(value); }, false);
    communicator.GetMigrationRewards([&](MigrationReward value) { migration = std::move(value); });
    communicator.LoadUserLevels(nullptr, [&](std::shared_ptr<IUserLevelsData> value) { levels = value; });
    // Only the last two operations are named. Requests go out one at a time in call order, so the
    // checks below count on the earlier callbacks having run by then. With no error and no failed
    // conversion, leaving the wait also means that levels is set.
    ASSERT_TRUE(
        TickUntil([&] { return (levels && migration) || !errors.empty() || !failedConversions.empty(); },
                  "the start-up answers"));
    ASSERT_TRUE(errors.empty()) << errors.front()->URL() << ": " << errors.front()->ErrorMessage();
    ASSERT_TRUE(failedConversions.empty())
        << failedConversions.front().path << ": " << failedConversions.front().reason;
    EXPECT_FALSE(configurations.empty()) << "the sample timer catalogue is empty";
    EXPECT_TRUE(running.has_value());
    EXPECT_TRUE(notice.has_value());
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].Type, LocalNotificationsType::WasOnlineLongTimeAgo);
    EXPECT_TRUE(restored.has_value() && restored->empty());
    EXPECT_FALSE(levels->Levels().empty()) << "the sample level table is empty";
}

TEST_F(LoopbackTest, PlayGamesConnectionUnderTheSameDeviceDoesNotReload) {
    Login();
    int reloads = 0;
    const signals::ScopedConnection reloading = reload.AddListener([&reloads] { ++reloads; });
    bool connected = false;
    communicator.ConnectGameCenter(true, [&connected] { connected = true; });
    ASSERT_TRUE(TickUntil([&] { return connected || !errors.empty(); }, "the Play Games answer"));
    // The stored device id is the same after the connection, so there is no other player to load
    // and no reload is asked for.
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(prefs.DeviceId(), "device-1");

    std::vector<std::shared_ptr<ShortCityData>> bound;
    communicator.BindSocialNetwork(
        "google", "g-1", SelectWorld::None,
        [&bound](std::shared_ptr<ShortCityData> value) { bound.push_back(value); });
    ASSERT_TRUE(TickUntil([&] { return !bound.empty() || !errors.empty(); }, "the social binding"));
    ASSERT_NE(bound[0], nullptr);
    EXPECT_EQ(bound[0]->CityData, nullptr);
}

TEST_F(LoopbackTest, HeldRequestWithShortTimeoutGivesStatusZero) {
    Login();
    // The request's own limit has to be well below the 20 seconds of TickUntil, or the wait would
    // fail before the client gave up.
    network._networkTimeoutRequestTime = 1;
    server.HoldNext("/v1/user");
    QueueGet("/v1/user");
    ASSERT_TRUE(TickUntil([&] { return !errors.empty() || !answers.empty(); }, "the time-out"));
    ASSERT_EQ(errors.size(), 1u);
    // Zero stands for no HTTP answer at all, which sets a time-out apart from an error status sent
    // by the server.
    EXPECT_EQ(errors[0]->HttpErrorCode(), 0);
    EXPECT_TRUE(answers.empty());
    // The held exchange is let go before TearDown stops the server.
    server.ReleaseHeld();
}

// The start-up balance step: ETag exchange, then one cached request per key.
class LoopbackEtagTest : public LoopbackTest {
protected:
    // The keeper is new for each test, so the first start finds nothing cached. It is shared with
    // localData and then used for both starts of a test, which is what makes the second one find
    // the first one's answers.
    void SetUp() override {
        LoopbackTest::SetUp();
        keeper = std::make_shared<LocalReuqestDataKeeper>();
        localData.AddData(keeper);
    }

    // Sends the ETags the keeper holds and gives it the server's reply. LoadBalance relies on that
    // reply having been applied, since it settles whether a key is served from the cache or asked
    // for again.
    void StartUp() {
        bool exchanged = false;
        communicator.LoadGameBalanceHashes(keeper->ClientEtags(kKeys), [this, &exchanged](const auto& etags) {
            keeper->ApplyAnnouncedEtags(etags);
            exchanged = true;
        });
        ASSERT_TRUE(TickUntil([&] { return exchanged || !errors.empty(); }, "the ETag exchange"));
        ASSERT_TRUE(errors.empty()) << errors.front()->ErrorMessage();
    }
    // Answers from the cache and from the network reach the same callback. The list is cleared
    // first, so its size can be compared with the number of keys and its contents with those of an
    // earlier start.
    void LoadBalance() {
        answers.clear();
        for (const std::string& key : kKeys) {
            // The keys have no leading slash, but paths do: "v1/game/level" is requested as
            // "/v1/game/level", the form that the keeper and the server are asked with in the
            // tests.
            queue.SendRequestHash(
                RequestMethod::GET, RequestParameters{}, "/" + key,
                [this](const std::string& text) { answers.push_back(text); },
                [this](const std::shared_ptr<IErrorData>& error) { communicator.OnRequestError(error); });
        }
        ASSERT_TRUE(TickUntil([&] { return answers.size() == kKeys.size() || !errors.empty(); },
                              "the balance answers"));
        ASSERT_TRUE(errors.empty()) << errors.front()->ErrorMessage();
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const RecordedRequest& request : server.Requests()) {
            paths.push_back(request.path);
        }
        return paths;
    }

    // The order matters: the expected paths follow it, and answers[1] is read as the level table.
    const std::vector<std::string> kKeys = {"v1/game/building", "v1/game/level"};
    std::shared_ptr<LocalReuqestDataKeeper> keeper;
};

TEST_F(LoopbackEtagTest, SecondStartWithUnchangedEtagsMakesOnlyTheExchange) {
    Login();
    server.ClearRequests();
    StartUp();
    LoadBalance();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/v1/game/cache", "/v1/game/building", "/v1/game/level"}));
    for (const RecordedRequest& request : server.Requests()) {
        // With nothing cached there is no ETag to offer, so the first start fetches both tables in
        // full.
        EXPECT_EQ(HeaderOf(request, "If-None-Match"), "<absent>") << request.path;
        EXPECT_EQ(request.status, 200) << request.path;
    }
    const std::vector<std::string> first = answers;
    EXPECT_EQ(keeper->GetLocalRequestData("/v1/game/level")->Hash, server.BalanceEtag("/v1/game/level"));

    server.ClearRequests();
    StartUp();
    LoadBalance();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/v1/game/cache"}));
    // No balance request went out, so equal answers can only have come from what the first start
    // stored.
    EXPECT_EQ(answers, first);
}

TEST_F(LoopbackEtagTest, NotModifiedServesTheCache) {
    Login();
    StartUp();
    LoadBalance();
    const std::vector<std::string> first = answers;
    const std::string original = first[1];
    const std::string originalEtag = server.BalanceEtag("/v1/game/level");

    // The exchange announces a new level table, which is withdrawn before the client asks for it:
    // the server then finds the client's copy current and answers 304.
    server.SetBalance("/v1/game/level", R"([{"level":1,"exp":0}])");
    // The exchange sees the changed table, so the keeper no longer takes its copy of the level
    // table as current, and LoadBalance will ask for it.
    StartUp();
    server.SetBalance("/v1/game/level", original);
    // Drops the exchange from the record, so that the counts below cover only what LoadBalance
    // sends.
    server.ClearRequests();
    LoadBalance();
    const auto level = RequestsTo("/v1/game/level");
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(RequestsTo("/v1/game/building").size(), 0u);
    // The comparison is made without quotes, so it does not depend on whether the ETag travels
    // quoted. It shows that the client offers the ETag of the copy it holds, not the one just
    // announced.
    EXPECT_EQ(WithoutQuotes(HeaderOf(level[0], "If-None-Match")), originalEtag);
    EXPECT_EQ(level[0].status, 304);
    EXPECT_EQ(answers, first);
}

}  // namespace loopback_integration_tests
}  // namespace fd::test
