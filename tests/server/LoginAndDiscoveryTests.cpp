/*
 * Checks login, server discovery, ping, timer requests and the address policy by driving the
 * communicator with scripted answers. A call puts a request on the recording transport, the test
 * inspects its URL, body or headers, and AnswerLast then decides the outcome. A successful login
 * changes state that later requests use, above all the token, while a refused one must leave that
 * state alone and show up in errors. Discovery works through its sources in order, so successive
 * answers there belong to successive sources. Log and analytics checks make sure that ids and
 * tokens do not leak out on the way.
 */
#include <nlohmann/json.hpp>
#include <ostream>

#include "ServerTestDoubles.h"
#include "analytics/AnalyticsConsent.h"
#include "analytics/CustomEventData.h"
#include "analytics/ServerResponseAnalytic.h"
#include "analytics/UserProfileEventData.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "platform/analytics/RecordingFirebaseAnalytics.h"
#include "server/ServerAddressPolicy.h"
#include "support/QueltAnalyticsStub.h"

namespace fd::test {
namespace login_and_discovery_tests {

class LoginTest : public ServerFixture {};

TEST_F(LoginTest, StoresTheTokenWhichLaterRequestsCarry) {
    // The stored switch is sent as with_reward=True and is cleared by the successful login, so the
    // reward is asked for once.
    prefs.SetBool("authorize_with_reward", true);
    std::vector<std::map<std::string, std::string>> logins;
    communicator.Authorize([&logins](const auto& answer) { logins.push_back(answer); });
    EXPECT_EQ(transport.Last().method, "POST");
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/auth/login");
    EXPECT_EQ(transport.Last().body,
              "device_id=device-1&type=android&with_reward=True&Play-Games-Platform-Id=");
    transport.AnswerLast(
        200,
        R"({"access_token":"tok123","id":5,"version":"1.0","time":"1700000000","device_id":"device-1"})");

    ASSERT_EQ(logins.size(), 1u);
    // Despite its name, this entry holds a device id and not a yes or no. It is the id known
    // before the login: empty for a new user, as the next test shows.
    EXPECT_EQ(logins[0].at("isNewUser"), "device-1");
    // The server sent the number 5, and the callback's map holds text, so it arrives as "5".
    EXPECT_EQ(logins[0].at("id"), "5");
    EXPECT_TRUE(communicator.IsAuthorized());
    EXPECT_FALSE(prefs.GetBool("authorize_with_reward"));

    communicator.GetServerTime({});
    // Call 0 was the login, so index 1 is the server time request, the first one made with the new
    // token.
    EXPECT_EQ(transport.HeaderOf(1, "access-token"), "tok123");
    EXPECT_EQ(transport.HeaderOf(1, "hash"), "2661257eb3487f373ac6d441ce691e83");
}

TEST_F(LoginTest, FirstLoginSendsAnEmptyDeviceIdAndMarksANewUser) {
    prefs.DeviceId("");
    // The expected value is an empty string, so the start value must be something else; otherwise
    // a callback that never ran would look like a pass.
    std::string isNewUser = "<unset>";
    communicator.Authorize([&isNewUser](const auto& answer) { isNewUser = answer.at("isNewUser"); });
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test and leaves the rest of the body open.
    EXPECT_EQ(transport.Last().body.rfind("device_id=&type=android&with_reward=False", 0), 0u);
    transport.AnswerLast(200,
                         R"({"access_token":"t","id":"9","version":"1.0","time":0,"device_id":"issued-9"})");
    // The answer issued a device id, yet the entry stays empty because it reflects what was stored
    // when the login was sent.
    EXPECT_EQ(isNewUser, "");
}

// A login answer the start-up could not complete: the members put over a complete answer, and
// the member the failure must name.
struct RefusedLoginRow {
    const char* name;
    // A JSON object laid over the complete answer. A member given as null is removed from the
    // answer and not sent as null.
    const char* members;
    // Includes the JSON quotes, so that "id" in quotes is not found by accident inside
    // "device_id".
    const char* named;
};

// GoogleTest finds this function by argument type and uses it to print the row; without it a
// failure would show the struct's raw bytes.
void PrintTo(const RefusedLoginRow& row, std::ostream* out) {
    *out << row.name;
}

class RefusedLoginTest : public ServerFixture, public ::testing::WithParamInterface<RefusedLoginRow> {};

// Builds a sound answer, spoils one member, and checks that nothing of it was kept: no callback,
// no token, and the reward switch still set. The request then stays in the queue, and a resend
// with a good answer must complete the same Authorize call.
TEST_P(RefusedLoginTest, FailsTheRequestNamingTheMemberAndKeepsNothing) {
    prefs.SetBool("authorize_with_reward", true);
    nlohmann::json answer = {{"access_token", "tok-new"}, {"id", "5"},
                             {"version", "1.0.0"},        {"time", "1700000000"},
                             {"device_id", "acct-5"},     {"need_migration", "False"}};
    const nlohmann::json members = nlohmann::json::parse(GetParam().members);
    for (const auto& [key, value] : members.items()) {
        // {"version":null} erases the key, so the DeviceIdNull and VersionMissing rows both test
        // an absent member.
        if (value.is_null()) {
            answer.erase(key);
        } else {
            answer[key] = value;
        }
    }
    // Capturing has to begin before the login is sent, so that messages about the request, the
    // answer and the failure are all searched.
    engine::ScopedLogCapture capture;
    bool called = false;
    communicator.Authorize([&called](const auto&) { called = true; });
    transport.AnswerLast(200, answer.dump());

    EXPECT_FALSE(called);
    EXPECT_FALSE(communicator.IsAuthorized());
    EXPECT_EQ(communicator.AccessToken(), "");
    EXPECT_TRUE(prefs.GetBool("authorize_with_reward")) << "a retry asks for the switch's reward again";
    ASSERT_EQ(errors.size(), 1u);
    // The transfer itself succeeded, so the error carries status 200; it is the content of the
    // answer that was refused.
    EXPECT_EQ(errors[0]->HttpErrorCode(), 200);
    EXPECT_EQ(errors[0]->URL(), "/v1/auth/login");
    EXPECT_NE(errors[0]->ErrorMessage().find(GetParam().named), std::string::npos)
        << errors[0]->ErrorMessage();
    EXPECT_TRUE(queue.IsRequestInProcess()) << "the failed login waits for its resend";
    for (const std::string& message : capture.Messages()) {
        // The rows change what follows "acct-", for example to a tab or a space, so the search
        // uses only the part that the altered ids share. The token is the same in the rows that do
        // not replace it.
        EXPECT_EQ(message.find("tok-new"), std::string::npos) << message;
        EXPECT_EQ(message.find("acct-"), std::string::npos) << message;
    }

    // Sent again, a sound answer is taken.
    queue.ResendLastRequest();
    // AnswerLast now addresses the resent request. The callback given to the first Authorize is
    // still the one to run, which is why the same flag turns true.
    transport.AnswerLast(
        200, R"({"access_token":"tok-2","id":"5","version":"1.0.0","time":"1","device_id":"x-7"})");
    EXPECT_TRUE(called);
    EXPECT_EQ(communicator.AccessToken(), "tok-2");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedLoginTest,
    ::testing::Values(RefusedLoginRow{"DeviceIdNumber", R"({"device_id":12345})", "\"device_id\""},
                      RefusedLoginRow{"DeviceIdLineBreak", R"({"device_id":"acct-5\r\nX: 1"})",
                                      "\"device_id\""},
                      RefusedLoginRow{"DeviceIdTab", R"({"device_id":"acct-\t5"})", "\"device_id\""},
                      RefusedLoginRow{"DeviceIdSpace", R"({"device_id":"acct- 5"})", "\"device_id\""},
                      RefusedLoginRow{"DeviceIdNotAscii", R"({"device_id":"acct-\u00e95"})", "\"device_id\""},
                      RefusedLoginRow{"DeviceIdEmpty", R"({"device_id":""})", "\"device_id\""},
                      RefusedLoginRow{"DeviceIdNull", R"({"device_id":null})", "\"device_id\""},
                      RefusedLoginRow{"TimeAboveInt64", R"({"time":9223372036854775808})", "\"time\""},
                      RefusedLoginRow{"TimeFloat", R"({"time":1e30})", "\"time\""},
                      RefusedLoginRow{"TimeTextOutOfRange", R"({"time":"99999999999999999999"})", "\"time\""},
                      RefusedLoginRow{"TimeTextNotANumber", R"({"time":"soon"})", "\"time\""},
                      RefusedLoginRow{"IdFloat", R"({"id":2.5})", "\"id\""},
                      RefusedLoginRow{"IdEmpty", R"({"id":""})", "\"id\""},
                      RefusedLoginRow{"VersionObject", R"({"version":{"major":1}})", "\"version\""},
                      RefusedLoginRow{"VersionMissing", R"({"version":null})", "\"version\""},
                      RefusedLoginRow{"TokenNumber", R"({"access_token":7})", "\"access_token\""}),
    [](const ::testing::TestParamInfo<RefusedLoginRow>& row) { return std::string(row.param.name); });

// The counterpart of the refused rows. The time is the largest signed 64-bit value, one below the
// refused 9223372036854775808, and must come through digit for digit, which a detour through a
// double would not manage. The device id shows that punctuation is accepted where spaces and
// control characters are not.
TEST_F(LoginTest, NumbersInRangeAreReadAsTheirText) {
    std::map<std::string, std::string> login;
    communicator.Authorize([&login](const auto& answer) { login = answer; });
    transport.AnswerLast(
        200,
        R"({"access_token":"t","id":42,"version":"1.2","time":9223372036854775807,"device_id":"Ab-9_~!"})");
    EXPECT_EQ(login["id"], "42");
    EXPECT_EQ(login["time"], "9223372036854775807");
    EXPECT_EQ(login["device_id"], "Ab-9_~!");
    EXPECT_TRUE(errors.empty());
}

TEST_F(LoginTest, TheLogShowsNeitherTheDeviceIdNorTheToken) {
    prefs.DeviceId("stored-acct-31");
    // With both switches on, the login body carries the stored id twice, as device_id and as the
    // Play Games id, so hiding only the first would still leave it in the log.
    build.UseCustomGameCenterId(true);
    build.UseDeviceIdAsCustomGameCenterId(true);  // the Play Games id is the device id then
    engine::ScopedLogCapture capture;
    communicator.Authorize({});
    transport.AnswerLast(
        200, R"({"access_token":"tok-31","id":"1","version":"1","time":"1","device_id":"stored-acct-31"})");
    ASSERT_TRUE(communicator.IsAuthorized());
    // The searches in the loop would also pass if nothing had been logged. This flag demands that
    // the login was logged, with its device id masked.
    bool sawLogin = false;
    for (const std::string& message : capture.Messages()) {
        sawLogin = sawLogin || message.find("device_id=***") != std::string::npos;
        EXPECT_EQ(message.find("stored-acct-31"), std::string::npos) << message;
        EXPECT_EQ(message.find("tok-31"), std::string::npos) << message;
    }
    EXPECT_TRUE(sawLogin);
}

TEST_F(LoginTest, AnswerWithoutTokenIsAFailedRequest) {
    bool called = false;
    communicator.Authorize([&called](const auto&) { called = true; });
    // A status of 200 is not enough for a login: without a token the callback stays silent and an
    // error is raised instead.
    transport.AnswerLast(200, R"({"id":5})");
    EXPECT_FALSE(called);
    EXPECT_FALSE(communicator.IsAuthorized());
    EXPECT_EQ(errors.size(), 1u);
}

// The id holds slashes, a question mark and an equals sign. They turn into %2F, %3F and %3D, so
// the id stays one path segment and can neither climb to another path nor start a query. Dots need
// no escaping.
TEST_F(LoginTest, SocialIdIsEscapedInThePathAndTheAnswerMayReplaceTheToken) {
    communicator.AccessToken("old");
    communicator.BindDeviceIdToSocialNetwork("google", "../user/1?x=1");
    EXPECT_EQ(transport.Last().method, "PUT");
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/user/social-networking/..%2Fuser%2F1%3Fx%3D1");
    transport.AnswerLast(200, R"({"access_token":"new"})");
    EXPECT_EQ(communicator.AccessToken(), "new");
    // Here the answer text is passed in directly, without a request. An answer that has no
    // access_token must leave the current token alone, not clear it.
    communicator.GetAccessTokenFromResponce(R"({"other":1})");
    EXPECT_EQ(communicator.AccessToken(), "new");
}

class DiscoveryTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        for (const char* domain :
             {"https://list1.example", "https://list2.example", "https://list3.example"}) {
            // The order of insertion is the order in which the sources are asked, which the tests
            // rely on when they expect list1 first and list3 last.
            network._pingSettings.push_back({domain, "/servers"});
        }
        // The space and the ampersand make escaping visible: they become %20 and %26. A bare
        // ampersand would end the id and begin another query parameter.
        prefs.DeviceId("dev 1&x");
    }
    void Discover() {
        // Every delivered list is appended, so the size of servers tells how often the callback
        // ran as well as what it brought.
        communicator.GetAvailableServers(
            [this](const std::vector<ServerSettings>& list) { servers.push_back(list); });
    }
    std::vector<std::vector<ServerSettings>> servers;
};

TEST_F(DiscoveryTest, FirstSourceGetsTheEscapedDeviceIdAndHeadersAndBadEntriesAreSkipped) {
    Discover();
    EXPECT_EQ(transport.Last().url, "https://list1.example/servers?device_id=dev%201%26x");
    EXPECT_EQ(transport.HeaderOf(0, "CloudFront-Is-Android-Viewer"), "true");
    transport.AnswerLast(200,
                         R"([{"name":"a","url":"https://a.example"},{"name":"b","url":"http://b.example"},
                                  {"name":"c","url":"http://127.0.0.1:9000"}])");
    ASSERT_EQ(servers.size(), 1u);
    // Entry b is dropped because it is plain HTTP to an ordinary host. Entry c is plain HTTP too,
    // but to the loopback address, so it stays and moves up to index 1.
    ASSERT_EQ(servers[0].size(), 2u);
    EXPECT_EQ(servers[0][0].Name, "a");
    EXPECT_EQ(servers[0][1].Name, "c");
}

TEST_F(DiscoveryTest, LaterSourcesGetTheBarePathWithoutExtraHeaders) {
    Discover();
    // A failed answer makes the next source's request go out, so the following AnswerLast already
    // addresses list2. An error status and a 200 with unreadable text both count as failures,
    // which leads to the third call.
    transport.AnswerLast(500, "");
    transport.AnswerLast(200, "not json");
    ASSERT_EQ(transport.calls.size(), 3u);
    EXPECT_EQ(transport.Last().url, "https://list3.example/servers");
    EXPECT_EQ(transport.HeaderOf(2, "CloudFront-Is-Android-Viewer"), "<absent>");
    // A source that fails while others remain is not reported as an error; only the end of the
    // search decides that.
    EXPECT_TRUE(errors.empty());
    transport.AnswerLast(200, R"([{"name":"z","url":"https://z.example"}])");
    ASSERT_EQ(servers.size(), 1u);
    EXPECT_EQ(servers[0][0].Name, "z");
}

TEST_F(DiscoveryTest, AllFailingFallsBackToReserveServersOrRaisesTheLastError) {
    network._reserveServers.push_back({"reserve", "https://reserve.example", ""});
    Discover();
    // Three answers, one for each source set up by the fixture, use up the list. The reserve
    // servers are then handed over as if they had been found, and the queue is left free.
    for (int i = 0; i < 3; ++i) {
        transport.AnswerLast(503, "");
    }
    ASSERT_EQ(servers.size(), 1u);
    EXPECT_EQ(servers[0][0].Name, "reserve");
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(queue.IsRequestInProcess());

    network._reserveServers.clear();
    Discover();
    for (int i = 0; i < 3; ++i) {
        transport.AnswerLast(404, "");
    }
    // Three sources failed but a single error is raised, since without reserve servers only the
    // last failure is passed on.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->HttpErrorCode(), 404);
}

TEST_F(DiscoveryTest, ReportsItsLoadingStepsWithoutTheDeviceId) {
    analytics::RecordingFirebaseAnalytics firebase;
    communicator.jFirebaseAnalytics = &firebase;
    // Has to be set before Discover, because the first event is recorded before the request is
    // answered.
    engine::PlayerPrefs::SetInt(AnalyticsConsent::kCollectingDataFlagKey, 1);
    Discover();
    transport.AnswerLast(502, "");
    transport.AnswerLast(200, R"([{"name":"a","url":"https://a.example"}])");

    using analytics::FirebaseParameter;
    const auto& events = firebase.Events();
    // The second source was asked too, yet there is no second before_request event: that step is
    // reported once for the whole search.
    ASSERT_EQ(events.size(), 3u) << "before the request, the failed answer, the list";
    EXPECT_EQ(events[0], (analytics::FirebaseEvent{"loading",
                                                   {FirebaseParameter("step", "get_available_servers"),
                                                    FirebaseParameter("stage", "before_request"),
                                                    FirebaseParameter("url", "/servers"),
                                                    FirebaseParameter("domain", "https://list1.example")}}))
        << "the path goes out without its device id query";
    std::vector<std::string> names;
    for (const FirebaseParameter& parameter : events[1].parameters) {
        names.push_back(parameter.name);
    }
    // The whole list is compared, order included, so the indexes used next are fixed: 2 is status
    // and 4 is error_code. The text of error_message is left open.
    EXPECT_EQ(names,
              (std::vector<std::string>{"step", "stage", "status", "url", "error_code", "error_message"}));
    EXPECT_EQ(events[1].parameters[2], FirebaseParameter("status", "error"));
    // The code is expected as a 64-bit integer parameter and not as the text "502".
    EXPECT_EQ(events[1].parameters[4], FirebaseParameter("error_code", std::int64_t{502}));
    EXPECT_EQ(events[2], (analytics::FirebaseEvent{
                             "loading",
                             {FirebaseParameter("step", "get_available_servers"),
                              FirebaseParameter("stage", "response"), FirebaseParameter("status", "success"),
                              FirebaseParameter("response_example", "https://a.example")}}));
}

TEST_F(LoginTest, PingTimesTheServersOwnAddress) {
    std::vector<int> pings;
    communicator.GetPing({"s", "https://s.example", ""},
                         [&pings](int ms, const ServerSettings& server) {
                             EXPECT_EQ(server.Name, "s");
                             pings.push_back(ms);
                         },
                         {});
    EXPECT_EQ(transport.Last().url, "https://s.example/v1/ping/1");
    // Moves the clock by 42 between sending and answering, so the measured time is exactly 42 and
    // does not depend on how fast the test runs.
    environment.monotonic += 42;
    transport.AnswerLast(200, "pong");
    EXPECT_EQ(pings, (std::vector<int>{42}));
}

TEST_F(LoginTest, TimerEndpointsSendAbsoluteMapIds) {
    // Map object ids can be negative on the calling side, but the request carries the absolute
    // value: -17 is sent as 17, and -4 below as 4. The flag true is written as 1.
    communicator.SkipTimer(9, -17, true);
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/user/timers/skip/9");
    EXPECT_EQ(transport.Last().body, "map_object_id=17&for_free=1");
    transport.AnswerLast(200, "");
    communicator.ConfirmTimer(3, -4);
    EXPECT_EQ(transport.Last().body, "map_object_id=4");
    transport.AnswerLast(200, "");
    // The callback must stay unused even though the request is answered with 200 below.
    communicator.SendFirebaseMessagingToken("push-secret", [] { FAIL() << "completion must not be called"; });
    EXPECT_EQ(transport.Last().method, "PUT");
    EXPECT_EQ(transport.Last().body, "token=push-secret");
    transport.AnswerLast(200, "");
    communicator.IndicationWatchBuilding(4);
    // The count is still the three requests above, so IndicationWatchBuilding(4) sent nothing.
    EXPECT_EQ(transport.calls.size(), 3u);
}

// Records the timer starts the facade reports.
class TimerStartAnalytics final : public fd::testing::QueltAnalyticsStub {
public:
    void StartTimer(const std::string& timerId) override {
        started.push_back(timerId);
        // Takes the number of requests sent at the moment of the report, which is what lets the
        // test tell reporting before sending from reporting after it.
        requestsSentWhenReported = transport->calls.size();
    }
    // StartTimer reads through this pointer, so it must be set before the stub is given to the
    // communicator.
    RecordingTransport* transport = nullptr;
    std::vector<std::string> started;
    // Starts at a value far from the expected 0, so a report that never came cannot pass for one
    // that came first.
    std::size_t requestsSentWhenReported = 99;
};

TEST_F(LoginTest, TimerStartIsReportedBeforeItsRequestIsQueued) {
    TimerStartAnalytics analytics;
    analytics.transport = &transport;
    communicator.QueltAnalytics(&analytics);
    communicator.StartTimer(12, R"({"building_id":3})");
    EXPECT_EQ(analytics.started, (std::vector<std::string>{"12"}));
    EXPECT_EQ(analytics.requestsSentWhenReported, 0u);
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/user/timers/start/12");
    // The JSON is sent as a form value, so its braces, quotes and colon are escaped: { becomes
    // %7B, a quote %22 and the colon %3A.
    EXPECT_EQ(transport.Last().body, "action_data=%7B%22building_id%22%3A3%7D");
}

struct AddressCase {
    const char* name;
    const char* address;
    bool allowed;
};

class ServerAddressPolicyTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ServerAddressPolicyTest, OnlyHttpsOrLoopbackHttp) {
    EXPECT_EQ(ServerAddressPolicy::IsAllowed(GetParam().address), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerAddressPolicyTest,
    ::testing::Values(AddressCase{"Https", "https://game.example/api", true},
                      AddressCase{"HttpsUpperCase", "HTTPS://Game.Example", true},
                      AddressCase{"PlainHttp", "http://game.example", false},
                      AddressCase{"LoopbackV4", "http://127.0.0.1:8080", true},
                      AddressCase{"Localhost", "http://localhost:1/x", true},
                      AddressCase{"LoopbackV6", "http://[::1]:80", true},
                      AddressCase{"LookAlikeHost", "http://127.0.0.1.evil.example", false},
                      AddressCase{"Credentials", "http://127.0.0.1@evil.example", false},
                      AddressCase{"OtherScheme", "ftp://game.example", false},
                      AddressCase{"NoHost", "https://", false}, AddressCase{"Empty", "", false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace login_and_discovery_tests
}  // namespace fd::test
