/*
 * Checks the request queue against a recording transport, with no network: a test queues requests,
 * reads the recorded calls and feeds in answers by hand. Without frame hooks, sending happens
 * inside the call that queues or answers, so results can be read on the next line; the fixtures
 * that set frame hooks have to tick first. The tests follow one slot that holds the request in
 * process: success frees it, an ordinary failure keeps it until a resend or a clear, and status
 * 700 leads to a popup or a server switch after DeliverConversions has delivered the parsed
 * notice.
 */
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>

#include "ServerTestDoubles.h"
#include "contracts/app/root/IUserDataEraser.h"
#include "contracts/ui/popups/MaintenancePanelSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "server/ServerResponseCodes.h"

namespace fd::test {
namespace {

using Headers = TransportHeaders;

// '{"access_token":"abc","value":42}' gzipped and Base64-encoded.
constexpr const char* kCompressedAnswer =
    "H4sIAAAAAAACA6tWSkxOTi0uji/Jz07NU7JSSkxKVtJRKkvMKU1VsjIxqgUAhb7myCEAAAA=";

class RequestQueueTest : public ServerFixture {};

TEST_F(RequestQueueTest, GetCarriesEveryCommonHeaderInOrder) {
    // The token and the offset are set before the request is queued, because its headers are built
    // at once here.
    communicator.AccessToken("tok123");
    prefs.TimeOffset(180);
    QueueGet("/v1/user/profile");

    ASSERT_EQ(transport.calls.size(), 1u);
    const TransportRequest& sent = transport.Last();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.url, "https://game.example/v1/user/profile");
    EXPECT_EQ(sent.url.find('?'), std::string::npos);
    EXPECT_EQ(sent.timeoutSeconds, 10);
    const Headers expected = {
        {"Content-Type", "text/plain"},
        {"access-token", "tok123"},
        {"request-id", "00000000-0000-4000-8000-000000000001"},
        {"client-version", "1.2.3"},
        {"device_id", "device-1"},
        {"time", "1700000000"},
        {"bundle-version", "12"},
        {"build-source", "test-store"},
        {"device-model", "TestPhone"},
        {"device-type", "EDITOR"},
        {"client-exp", "340"},
        {"gold", "3"},
        {"hard", "25"},
        {"soft", "1500"},
        {"level", "7"},
        {"firebase-analytic-id", "Not Initialized"},
        {"millis", "1700000000123"},
        {"time-offset", "180"},
        {"hash", "2661257eb3487f373ac6d441ce691e83"},
    };
    // The two lists are compared entry by entry, so a header that moves fails the test just as a
    // changed value does. A new common header has to be put at its place in the expected list.
    EXPECT_EQ(sent.headers, expected);
    EXPECT_EQ(queue.LastRequestId(), "00000000-0000-4000-8000-000000000001");
}

TEST_F(RequestQueueTest, WithoutTokenTheHeaderIsLeftOutAndTheHashUsesNoToken) {
    QueueGet("/v1/user/profile");
    // Without a token the header is dropped, not sent empty, and the hash is still there.
    EXPECT_EQ(transport.HeaderOf(0, "access-token"), "<absent>");
    EXPECT_EQ(transport.HeaderOf(0, "hash"), "4e648d3b86f977e9a6f719a28bce65b4");
}

TEST_F(RequestQueueTest, WithoutThePlayersModelsThePlayerHeadersAreZero) {
    // Both models are optional for the queue. Their five headers are sent all the same, with "0"
    // as the value.
    queue.jPlayerExperience = nullptr;
    queue.jPlayerResources = nullptr;
    QueueGet("/v1/user/profile");
    for (const char* name : {"client-exp", "gold", "hard", "soft", "level"}) {
        EXPECT_EQ(transport.HeaderOf(0, name), "0") << name;
    }
}

TEST_F(RequestQueueTest, ExtraHeaderReplacesCommonOneAndOthersFollow) {
    queue.SendRequest(RequestMethod::GET, RequestParameters{}, "/v1/x", {}, {},
                      RequestHeaders{{"level", "99"}, {"city-id", "5"}});
    // The extra level takes the place of the common one, 99 for 7, while a name that is not among
    // the common headers goes to the very end, behind the hash.
    EXPECT_EQ(transport.HeaderOf(0, "level"), "99");
    EXPECT_EQ(transport.Last().headers.back(), (http::HttpHeader{"city-id", "5"}));
}

// One request and its expected wire form. The optional parameters keep apart "none given" and "an
// empty list"; the GET rows show that both lead to the same address without a query.
struct BodyCase {
    const char* name;
    RequestMethod method;
    std::optional<RequestParameters> parameters;
    const char* url;
    const char* body;
    const char* verb;
};

class RequestBodyTest : public ServerFixture, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(RequestBodyTest, VerbUrlAndBodyAsOnTheWire) {
    const BodyCase& row = GetParam();
    queue.SendRequest(row.method, row.parameters, "/v1/p", {}, {});
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.Last().method, row.verb);
    EXPECT_EQ(transport.Last().url, row.url);
    EXPECT_EQ(transport.Last().body, row.body);
}

// GET puts its parameters in the query in the order given, b before a, with a space written as a
// plus. The other verbs put them in the body, where {"a":1} becomes %7B%22a%22%3A1%7D. PUT and
// DELETE without parameters send a body of one space, not an empty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestBodyTest,
    ::testing::Values(BodyCase{"GetNoParameters", RequestMethod::GET, RequestParameters{},
                               "https://game.example/v1/p", "", "GET"},
                      BodyCase{"GetNoneParameters", RequestMethod::GET, std::nullopt,
                               "https://game.example/v1/p", "", "GET"},
                      BodyCase{"GetQuery", RequestMethod::GET, RequestParameters{{"b", "2"}, {"a", "x y"}},
                               "https://game.example/v1/p?b=2&a=x+y", "", "GET"},
                      BodyCase{"PostForm", RequestMethod::POST,
                               RequestParameters{{"id", "-3"}, {"json", "{\"a\":1}"}},
                               "https://game.example/v1/p", "id=-3&json=%7B%22a%22%3A1%7D", "POST"},
                      BodyCase{"PutParameters", RequestMethod::PUT, RequestParameters{{"k", "v"}},
                               "https://game.example/v1/p", "k=v", "PUT"},
                      BodyCase{"PutEmptyIsOneSpace", RequestMethod::PUT, RequestParameters{},
                               "https://game.example/v1/p", " ", "PUT"},
                      BodyCase{"DeleteEmptyIsOneSpace", RequestMethod::DELETE, std::nullopt,
                               "https://game.example/v1/p", " ", "DELETE"},
                      BodyCase{"DeleteCarriesParameters", RequestMethod::DELETE,
                               RequestParameters{{"k", "v"}}, "https://game.example/v1/p", "k=v", "DELETE"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RequestQueueTest, RequestsGoOneAtATimeInCallOrder) {
    QueueGet("/v1/a");
    QueueGet("/v1/b");
    ASSERT_EQ(transport.calls.size(), 1u) << "second request sent before the first was answered";
    // The answer frees the slot and sends the next request within this same call, so the second
    // one is recorded by the next line.
    transport.AnswerLast(200, "A");
    ASSERT_EQ(transport.calls.size(), 2u);
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/b");
    transport.AnswerLast(200, "B");
    EXPECT_EQ(answers, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(queue.IsRequestInProcess());
}

TEST_F(RequestQueueTest, NotFoundReportsOnceHoldsTheQueueAndResendRepeatsTimeAndHash) {
    communicator.AccessToken("tok123");
    QueueGet("/v1/a");
    QueueGet("/v1/b");
    // Without this step, equal time headers would prove nothing: a resend that read the clock anew
    // would give the same value.
    timers.now = 1'700'000'050;  // the clock moves on; the resend keeps the first stamp
    transport.AnswerLast(404, "{\"message\":\"nope\"}");

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->HttpErrorCode(), 404);
    EXPECT_EQ(errors[0]->URL(), "/v1/a");
    EXPECT_EQ(errors[0]->Response(), "{\"message\":\"nope\"}");
    EXPECT_EQ(errors[0]->Method(), RequestMethod::GET);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(transport.calls.size(), 1u) << "the queue moved past a failed request";
    // The failed request stays in the slot, and that is what keeps /v1/b from going out until the
    // resend succeeds.
    EXPECT_TRUE(queue.IsRequestInProcess());

    queue.ResendLastRequest();
    ASSERT_EQ(transport.calls.size(), 2u);
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/a");
    EXPECT_EQ(transport.HeaderOf(1, "time"), transport.HeaderOf(0, "time"));
    EXPECT_EQ(transport.HeaderOf(1, "hash"), transport.HeaderOf(0, "hash"));
    EXPECT_NE(transport.HeaderOf(1, "request-id"), transport.HeaderOf(0, "request-id"));

    transport.AnswerLast(200, "A");
    // The success of the resend frees the slot and lets the waiting request go; the error count
    // stays at one.
    ASSERT_EQ(transport.calls.size(), 3u);
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/b");
    EXPECT_EQ(errors.size(), 1u);
}

class SuccessCodeTest : public ServerFixture, public ::testing::WithParamInterface<int> {};

TEST_P(SuccessCodeTest, ReachesTheSuccessCallbackWithTheBody) {
    QueueGet("/v1/a");
    transport.AnswerLast(GetParam(), "body");
    EXPECT_EQ(answers, (std::vector<std::string>{"body"}));
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(queue.IsRequestInProcess());
}

// Several codes outside the 2xx range count as success here and hand their body to the caller. 700
// is not in the row, because it goes to the maintenance handling and not to the callback.
INSTANTIATE_TEST_SUITE_P(Codes, SuccessCodeTest, ::testing::Values(200, 201, 204, 409, 609, 615, 616, 621),
                         [](const auto& row) { return "Status" + std::to_string(row.param); });

class FailureCodeTest : public ServerFixture, public ::testing::WithParamInterface<int> {};

// A status that is no success -- a redirect or an interim one as much as a 4xx -- fails its own
// request before any handler reads the body, and the report names that request, which keeps the
// queue until it is resent.
TEST_P(FailureCodeTest, GoesToTheErrorEventOnly) {
    QueueGet("/v1/a");
    transport.AnswerLast(GetParam(), "body");
    EXPECT_TRUE(answers.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->HttpErrorCode(), GetParam());
    ASSERT_NE(queue.RequestInProcess(), nullptr);
    // The report and the slot name the same object, which is what lets the receiver of an error
    // ask for exactly this request again.
    EXPECT_EQ(errors[0]->Request(), queue.RequestInProcess());
}

INSTANTIATE_TEST_SUITE_P(Codes, FailureCodeTest,
                         ::testing::Values(100, 302, 304, 307, 400, 401, 404, 500, 600, 602, 701),
                         [](const auto& row) { return "Status" + std::to_string(row.param); });

// A resend names its request: the failed one is sent again, never another that holds the slot by
// then; one that has left the slot goes next, behind the request in process.
TEST_F(RequestQueueTest, AResendSendsTheRequestItNamesAndNoOther) {
    QueueGet("/v1/a");
    transport.AnswerLast(302, "");
    ASSERT_EQ(errors.size(), 1u);
    // The test keeps its own reference, since the request leaves the slot when it succeeds below
    // and is resent once more after that.
    const std::shared_ptr<RequestData> failed = errors[0]->Request();
    ASSERT_NE(failed, nullptr);
    queue.ResendFailedRequest(failed);
    ASSERT_EQ(transport.calls.size(), 2u);
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/a");
    transport.AnswerLast(200, "A");
    EXPECT_EQ(answers, (std::vector<std::string>{"A"}));

    // The request left the slot (as one whose answer was read and refused later does); a login
    // now holds the queue. The resend waits behind it and does not send the login again.
    queue.SendRequest(RequestMethod::POST, RequestParameters{{"k", "v"}}, "/v1/auth/login",
                      [this](const std::string& answer) { answers.push_back(answer); }, {});
    ASSERT_EQ(transport.calls.size(), 3u);
    // The login holds the slot, so the named request can only wait. It is placed ahead of /v1/b,
    // which is queued later, and the second call adds nothing: the order on the wire is login,
    // /v1/a, /v1/b, as calls 3, 4 and 5.
    queue.ResendFailedRequest(failed);
    queue.ResendFailedRequest(failed);  // asked twice, queued once
    EXPECT_EQ(transport.calls.size(), 3u) << "the login was sent again";
    QueueGet("/v1/b");
    transport.AnswerLast(200, "login");
    ASSERT_EQ(transport.calls.size(), 4u);
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/a") << "the resend goes ahead of the queue";
    transport.AnswerLast(200, "A again");
    ASSERT_EQ(transport.calls.size(), 5u);
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/b");
    transport.AnswerLast(200, "B");
    EXPECT_EQ(answers, (std::vector<std::string>{"A", "login", "A again", "B"}));

    // Null names no request, so nothing is sent and the number of calls stays at five.
    queue.ResendFailedRequest(nullptr);
    EXPECT_EQ(transport.calls.size(), 5u);
}

// The answer line separates the time from the text, and a path with a query of its own gets its
// parameters joined to it: one "?" per address.
TEST_F(RequestQueueTest, SentAndReceivedLinesReadAsTheyShould) {
    engine::ScopedLogCapture capture;
    queue.SendRequest(RequestMethod::GET, RequestParameters{}, "/v1/user/map?type=1&player_id=1", {}, {});
    // The time in the log comes from this clock, so 16 added between sending and answering has to
    // read as "Time: 16 ms".
    environment.monotonic += 16;
    transport.AnswerLast(200, "{}");
    queue.SendRequest(RequestMethod::GET, RequestParameters{{"etag", "x"}}, "/v1/game/cache?v=2", {}, {});
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/game/cache?v=2&etag=x");
    transport.AnswerLast(200, "{}");
    queue.SendRequest(RequestMethod::POST, RequestParameters{{"k", "v"}}, "/v1/p", {}, {});

    std::vector<std::string> lines;
    for (const std::string& line : capture.PlainMessages()) {
        if (line.find("Request Sent") != std::string::npos ||
            line.find("Request Received") != std::string::npos) {
            lines.push_back(line);
        }
    }
    // Two requests with their answers give four lines, and the last request, which is left
    // unanswered, gives the fifth.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find("GET https://game.example/v1/user/map?type=1&player_id=1"), std::string::npos)
        << lines[0];
    // The first and the last question mark are the same one, so the address contains exactly one.
    EXPECT_EQ(lines[0].find('?'), lines[0].rfind('?')) << lines[0];
    EXPECT_NE(lines[1].find("Time: 16 ms Text: {}"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("GET https://game.example/v1/game/cache?v=2&etag=x"), std::string::npos)
        << lines[2];
    // The log writes the parameters of a POST behind a question mark, although on the wire they
    // travel in the body.
    EXPECT_NE(lines[4].find("POST https://game.example/v1/p?k=v"), std::string::npos) << lines[4];
}

TEST_F(RequestQueueTest, TimeOutGivesStatusZeroWithTheNetworkError) {
    QueueGet("/v1/a");
    // The first argument is the index of the recorded call. The reply carries a network error and
    // no status, so the report has code 0, the error's text as its message and an empty response.
    transport.Answer(0, RecordingTransport::NoAnswer("Timeout was reached"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->HttpErrorCode(), 0);
    EXPECT_EQ(errors[0]->ErrorMessage(), "Timeout was reached");
    EXPECT_EQ(errors[0]->Response(), "");
}

TEST_F(RequestQueueTest, QuotedCompressedAnswerIsDecoded) {
    QueueGet("/v1/a");
    // The Compress-Enable header is what starts the decoding. The surrounding quotes belong to the
    // wire text and have to go before the Base64 is read.
    transport.AnswerLast(200, std::string("\"") + kCompressedAnswer + "\"", {{"Compress-Enable", "1"}});
    EXPECT_EQ(answers, (std::vector<std::string>{"{\"access_token\":\"abc\",\"value\":42}"}));
    EXPECT_TRUE(queue.RequestInProcess() == nullptr);
}

TEST_F(RequestQueueTest, BadCompressedAnswerIsAFailureWithTheRawBody) {
    QueueGet("/v1/a");
    transport.AnswerLast(200, "\"not base64!\"", {{"Compress-Enable", "1"}});
    EXPECT_TRUE(answers.empty());
    ASSERT_EQ(errors.size(), 1u);
    // The status stays the 200 that the server sent. A receiver therefore can't tell a failure by
    // the code alone; the message says what went wrong, and the response keeps the raw body with
    // its quotes.
    EXPECT_EQ(errors[0]->HttpErrorCode(), 200);
    EXPECT_EQ(errors[0]->Response(), "\"not base64!\"");
    EXPECT_FALSE(errors[0]->ErrorMessage().empty());
}

TEST_F(RequestQueueTest, AnswerLogMasksTokensAndFailureLogShowsNoAnswer) {
    engine::ScopedLogCapture capture;
    // Three secrets take three ways into the log: a request parameter, the access_token member and
    // a longer member name that contains it. The 500 below adds a body that has to stay out of the
    // log as a whole.
    QueueGet("/v1/a", RequestParameters{{"purchase_token", "tok-secret-1"}});
    transport.AnswerLast(200, "{\"access_token\":\"tok-secret-2\",\"second_access_token\":\"tok-secret-3\"}");
    QueueGet("/v1/b");
    transport.AnswerLast(500, "{\"detail\":\"private-detail\"}");
    for (const std::string& message : capture.Messages()) {
        EXPECT_EQ(message.find("tok-secret"), std::string::npos) << message;
        EXPECT_EQ(message.find("private-detail"), std::string::npos) << message;
    }
}

TEST_F(RequestQueueTest, AnswerLogCutAtItsLimitShowsNoPartOfAKnownSecret) {
    // The device id under an ordinary member name, placed so that the line's cut at 1000
    // characters falls inside it: masking by value after the cut would leave its start.
    prefs.DeviceId("9f8e7d6c5b4a");
    engine::ScopedLogCapture capture;
    QueueGet("/v1/a");
    // In front of the id stand 8 + 977 + 9 = 994 characters. A cut of the answer at 1000 would
    // keep exactly six characters of it, "9f8e7d", which is the text searched for below. Changing
    // a member name or the padding moves the id away from the cut.
    transport.AnswerLast(200, "{\"pad\":\"" + std::string(977, 'p') + "\",\"ref\":\"9f8e7d6c5b4a\"}");
    ASSERT_EQ(answers.size(), 1u);
    // Guards against an empty pass: without a received line in the log, the search in the loop
    // would find nothing and prove nothing.
    bool logged = false;
    for (const std::string& message : capture.Messages()) {
        logged = logged || message.find("Request Received") != std::string::npos;
        EXPECT_EQ(message.find("9f8e7d"), std::string::npos) << message;
    }
    EXPECT_TRUE(logged);
}

TEST_F(RequestQueueTest, AnswerLogMasksEveryOccurrenceOfTheKnownValuesInPathAndAnswer) {
    // Back to back, repeated, beside the mask's own characters and in the path: each occurrence
    // becomes one mask, and the rest of the line stays as it came.
    communicator.AccessToken("tok-9876");
    prefs.DeviceId("dev-5432");
    engine::ScopedLogCapture capture;
    QueueGet("/v1/user/dev-5432");
    // The two adjoining tokens give three stars each and the literal star stays, seven in a row.
    // In the second member the whole id is masked, while "dev-543", one character short of it, is
    // no match and remains.
    transport.AnswerLast(200, "{\"note\":\"tok-9876 and tok-9876tok-9876*\",\"ref\":\"xdev-5432dev-543\"}");
    std::vector<std::string> received;
    for (const std::string& line : capture.PlainMessages()) {
        if (line.find("Request Received") != std::string::npos) {
            received.push_back(line);
        }
    }
    ASSERT_EQ(received.size(), 1u);
    // The whole line is compared, so text around the masks can't change unseen. The clock did not
    // move between sending and answering, and the expected line has no time in it.
    EXPECT_EQ(received[0],
              "[Network] Request Received: GET /v1/user/***  Code:200 Text: "
              "{\"note\":\"*** and *******\",\"ref\":\"x***dev-543\"}");
}

TEST_F(RequestQueueTest, LazyParameterReadsAValueAnEarlierAnswerSet) {
    int serverId = 0;
    queue.SendRequest(RequestMethod::POST, RequestParameters{}, "/v1/user/building",
                      [&serverId](const std::string&) { serverId = 77; }, {});
    // Queued while serverId is still 0. Both lambdas run when the request is built, after the
    // first answer's callback has stored 77, so the path suffix and the body agree. Reading the
    // values at the time of the call would send 0.
    queue.SendRequest(RequestMethod::PUT, "/v1/user/building",
                      LazyRequestParameters{{"id", LazyParameter<std::string>(
                                                       [&serverId] { return std::to_string(serverId); })}},
                      {}, {}, std::nullopt, [&serverId] { return "/" + std::to_string(serverId); });
    transport.AnswerLast(200, "{}");
    ASSERT_EQ(transport.calls.size(), 2u);
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/user/building/77");
    EXPECT_EQ(transport.Last().body, "id=77");
}

TEST_F(RequestQueueTest, ThrowingLazyParameterFailsTheRequestAndSendsNothing) {
    // The first parameter can be read and the second throws. Nothing is sent, not even with the
    // readable part, and the exception's text arrives in the error callback with status 0, as no
    // HTTP answer exists.
    queue.SendRequest(
        RequestMethod::POST, "/v1/user/building",
        LazyRequestParameters{{"a", LazyParameter<std::string>(std::string("1"))},
                              {"b", LazyParameter<std::string>(
                                        []() -> std::string { throw std::runtime_error("object gone"); })}},
        {}, [this](const std::shared_ptr<IErrorData>& error) { communicator.OnRequestError(error); },
        std::nullopt, {});
    EXPECT_TRUE(transport.calls.empty()) << "a request with a failing parameter was sent";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->HttpErrorCode(), 0);
    EXPECT_NE(errors[0]->ErrorMessage().find("object gone"), std::string::npos);
    EXPECT_EQ(errors[0]->URL(), "/v1/user/building");

    // The owner's decision frees the queue.
    QueueGet("/v1/next");
    // The request that could not be built still holds the slot, so this one waits.
    EXPECT_TRUE(transport.calls.empty());
    // Clearing the slot alone sends nothing; the queue starts again with the call that follows.
    queue.ClearRequestInProcess();
    queue.ContinueSendingRequests();
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/next");
}

TEST_F(RequestQueueTest, ThrowingSuccessCallbackIsReportedAndKeepsTheRequest) {
    queue.SendRequest(
        RequestMethod::GET, RequestParameters{}, "/v1/a",
        [](const std::string&) { throw std::runtime_error("bad answer"); },
        [this](const std::shared_ptr<IErrorData>& error) { communicator.OnRequestError(error); });
    // An exception from the success callback is turned into an error report with its text. The
    // request then counts as failed and keeps the slot, although the server answered 200.
    transport.AnswerLast(200, "x");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->ErrorMessage(), "bad answer");
    EXPECT_TRUE(queue.IsRequestInProcess());
}

TEST_F(RequestQueueTest, CustomServerGetsTheElapsedMillisecondsNotTheBody) {
    std::vector<std::string> pings;
    queue.SendRequestCustomServer(
        RequestMethod::GET, "/v1/ping/1", "https://other.example",
        [&pings](const std::string& text) { pings.push_back(text); }, {}, true);
    EXPECT_EQ(transport.Last().url, "https://other.example/v1/ping/1");
    // The fraction is cut off, not rounded: 123.6 elapsed milliseconds arrive as "123", and the
    // body "pong" is not passed on.
    environment.monotonic += 123.6;
    transport.AnswerLast(200, "pong");
    EXPECT_EQ(pings, (std::vector<std::string>{"123"}));
}

TEST_F(RequestQueueTest, AnswerAfterClearIsDroppedAndResendMakesTheOldAttemptStale) {
    QueueGet("/v1/a");
    queue.StopAndClearRequestQueue();
    // The transport still holds the answer callback of the cleared request, so a late reply has to
    // be recognized as belonging to nothing in the slot.
    transport.AnswerLast(200, "late");
    EXPECT_TRUE(answers.empty());

    QueueGet("/v1/b");
    queue.ResendLastRequest();
    ASSERT_EQ(transport.calls.size(), 3u);
    // Calls 1 and 2 are two attempts of the same request. Only the newer one may complete it, so
    // the reply to the older attempt is dropped and does not free the slot or run the callback.
    transport.Answer(1, RecordingTransport::Reply(200, "stale"));
    EXPECT_TRUE(answers.empty()) << "an answer of a replaced attempt reached the callback";
    transport.Answer(2, RecordingTransport::Reply(200, "fresh"));
    EXPECT_EQ(answers, (std::vector<std::string>{"fresh"}));
}

TEST_F(RequestQueueTest, ClaimNeverDisplacesTheRequestInFlight) {
    std::vector<std::string> claims;
    QueueGet("/v1/a");
    QueueGet("/v1/b");
    // The slot is taken, so the claim waits. It has precedence over queued requests but not over
    // the one in flight: the order is /v1/a, the claim, /v1/b.
    queue.ClaimRequestOutOfQueueSend([&claims](const std::string& text) { claims.push_back(text); }, 42);
    ASSERT_EQ(transport.calls.size(), 1u) << "the claim went out over the request in flight";

    transport.AnswerLast(200, "A");
    ASSERT_EQ(transport.calls.size(), 2u);
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/notification/claim/42");
    // A claim carries a time of zero where the other requests carry the clock.
    EXPECT_EQ(transport.HeaderOf(1, "time"), "0");
    transport.AnswerLast(200, "claimed");
    ASSERT_EQ(transport.calls.size(), 3u);
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/b");
    EXPECT_EQ(answers, (std::vector<std::string>{"A"}));
    EXPECT_EQ(claims, (std::vector<std::string>{"claimed"}));
}

TEST_F(RequestQueueTest, FailedClaimIsDroppedAndTheQueueMovesOn) {
    // The queue is idle, so the claim goes out at once and is the call that the 500 below answers.
    // Its failure is not reported and frees the slot, whereas an ordinary request would hold the
    // queue here.
    queue.ClaimRequestOutOfQueueSend({}, 42);
    QueueGet("/v1/b");
    transport.AnswerLast(500, "x");
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(transport.calls.size(), 2u);
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/b");
}

TEST_F(RequestQueueTest, MaintenanceShowsThePopupOnceAndFreesTheSlot) {
    QueueGet("/v1/a");
    transport.AnswerLast(
        700,
        R"({"id":3,"action":"maintenance","title":"T","text":"M","data":[{"type":20,"amount":5},"bad"]})");
    EXPECT_TRUE(queue.IsRequestInProcess()) << "the notice is read before the slot is freed";
    EXPECT_TRUE(popups.shown.empty());
    // The body is turned into a notice apart from the answer, and the result comes in with this
    // call. Until then the request keeps the slot and no popup is shown.
    DeliverConversions();
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(queue.IsRequestInProcess());
    EXPECT_TRUE(queue.IsMaintenance());
    ASSERT_EQ(popups.shown.size(), 1u);
    const auto* settings = dynamic_cast<const MaintenancePanelSettings*>(popups.shown[0].get());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Data.Id, 3);
    EXPECT_EQ(settings->Data.Message, "M");
    // The data list has two entries, and the text "bad" is no reward. It is left out without
    // spoiling the rest, so one reward with the amount 5 remains.
    ASSERT_EQ(settings->Data.Reward.size(), 1u);
    EXPECT_EQ(settings->Data.Reward[0]->Amount, 5);

    // While the flag is up a further 700 blocks its request without a popup.
    QueueGet("/v1/b");
    transport.AnswerLast(700, "{\"action\":\"maintenance\"}");
    DeliverConversions();
    EXPECT_EQ(popups.shown.size(), 1u);
    EXPECT_TRUE(queue.IsRequestInProcess());

    // Called with null, this takes the maintenance flag down. As long as the flag is up, another
    // 700 opens no popup.
    queue.ResendRequest(nullptr);
    EXPECT_FALSE(queue.IsMaintenance());
}

TEST_F(RequestQueueTest, ServerSwitchKeepsTheDeviceIdFlagsRewardAndReloads) {
    int reloads = 0;
    auto connection = reload.AddListener([&reloads] { ++reloads; });
    prefs.SetString("some_key", "value");
    QueueGet("/v1/a");
    transport.AnswerLast(700, "{\"action\":\"server_switch\"}");
    EXPECT_EQ(reloads, 0) << "the notice is read on a worker first";
    DeliverConversions();

    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(prefs.DeviceId(), "device-1");
    EXPECT_TRUE(prefs.GetBool(MServerRequest::kAuthorizeWithRewardKey));
    // The wipe removes the ordinary key. The device id and the reward flag are still there because
    // they are written back for the login after the reload.
    EXPECT_FALSE(prefs.HasKey("some_key"));
    EXPECT_TRUE(popups.shown.empty());
    // The slot stays taken after a switch, unlike after maintenance, so nothing else is sent while
    // the reload is under way.
    EXPECT_TRUE(queue.IsRequestInProcess());
    // The row of switches survives the reload in the preferences.
    EXPECT_EQ(prefs.GetInt(MServerRequest::kServerSwitchCountKey), 1);
    // The time is kept as text, in whole seconds. Together with the count it lets the next run
    // recognize a row of switches.
    EXPECT_EQ(prefs.GetString(MServerRequest::kServerSwitchTimeKey), "1700000000");
}

// Counts its calls and wipes the whole store, device id included, so a test can tell whether the
// queue writes the id back afterwards. It holds the preferences by reference and must not outlive
// them.
class RecordingEraser final : public IUserDataEraser {
public:
    explicit RecordingEraser(GamePrefs& prefs) : m_prefs(prefs) {}
    void DeleteLocalData() override {
        ++erasures;
        m_prefs.DeleteAll();
    }
    int erasures = 0;

private:
    GamePrefs& m_prefs;
};

TEST_F(RequestQueueTest, ServerSwitchErasesThroughTheBoundEraser) {
    RecordingEraser eraser(prefs);
    queue.jUserDataEraser = &eraser;
    QueueGet("/v1/a");
    transport.AnswerLast(700, "{\"action\":\"server_switch\"}");
    DeliverConversions();
    // One call means that the queue leaves the wiping to the bound eraser and does not call it
    // twice for one switch.
    EXPECT_EQ(eraser.erasures, 1);
    EXPECT_EQ(prefs.DeviceId(), "device-1") << "written back after the erasure";
    EXPECT_TRUE(prefs.GetBool(MServerRequest::kAuthorizeWithRewardKey));
}

// The queue with frame hooks, so that the delays between switches run on frame time.
class ServerSwitchRowTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        queue.jFrameHooks = &engine;
        reloading = reload.AddListener([this] { ++reloads; });
    }
    // The switches made before this one, the last `secondsAgo` seconds ago.
    void EarlierSwitches(int count, std::int64_t secondsAgo) {
        // Writes the same two entries that the queue keeps between runs. A secondsAgo of 30 stores
        // a time half a minute back; a negative value stores one ahead of the clock, as if the
        // clock had been set back since.
        prefs.SetInt(MServerRequest::kServerSwitchCountKey, count);
        prefs.SetString(MServerRequest::kServerSwitchTimeKey,
                        std::to_string(environment.millis / 1000 - secondsAgo));
    }
    void AnswerSwitch() {
        QueueGet("/v1/a");
        engine.Tick(0.1f);  // the one-frame wait before the request is built
        // A fatal check, because the answer below needs a recorded call to go to.
        ASSERT_EQ(transport.calls.size(), 1u);
        transport.AnswerLast(700, "{\"action\":\"server_switch\",\"title\":\"T\",\"text\":\"M\"}");
        DeliverConversions();
    }
    // Frame-time seconds until the reload, in frames of 0.1 s; -1 when none came within 30 s.
    double SecondsUntilReload() {
        // The count is looked at before the first tick, so a reload that has already happened
        // gives 0.0. After that, frame 20 stands for 2.0 seconds, and the last look is at frame
        // 300.
        for (int frame = 0; frame <= 300; ++frame) {
            if (reloads > 0) {
                return frame * 0.1;
            }
            engine.Tick(0.1f);
        }
        return -1.0;
    }

    engine::Engine engine;
    int reloads = 0;
    signals::ScopedConnection reloading;
};

// One place in a row of switches: how many came before, how long ago the last one was, and what
// this one has to lead to.
struct SwitchRowCase {
    const char* name;
    int earlier;
    std::int64_t secondsAgo;
    double delay;  // seconds until the reload; negative: the maintenance popup instead
};

// GoogleTest finds this overload by its name and uses it to print the row by name when a case
// fails.
void PrintTo(const SwitchRowCase& row, std::ostream* out) {
    *out << row.name;
}

class ServerSwitchRowCaseTest : public ServerSwitchRowTest,
                                public ::testing::WithParamInterface<SwitchRowCase> {};

TEST_P(ServerSwitchRowCaseTest, EachSwitchOfARowWaitsLongerUntilTheRowEndsInMaintenance) {
    const SwitchRowCase& row = GetParam();
    // With no earlier switch the preferences are left alone, so the first case runs without the
    // count and time entries and not with zeros in them.
    if (row.earlier > 0) {
        EarlierSwitches(row.earlier, row.secondsAgo);
    }
    prefs.SetString("progress", "kept until a switch");
    AnswerSwitch();
    const double seconds = SecondsUntilReload();

    if (row.delay < 0.0) {
        // A negative result means that 30 seconds of frames passed without a reload.
        EXPECT_LT(seconds, 0.0) << "the game reloaded once more";
        ASSERT_EQ(popups.shown.size(), 1u);
        const auto* settings = dynamic_cast<const MaintenancePanelSettings*>(popups.shown[0].get());
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->Data.Action, "maintenance") << "its button restarts the game";
        EXPECT_EQ(settings->Data.Title, "T");
        EXPECT_EQ(settings->Data.Message, "M");
        EXPECT_FALSE(queue.IsRequestInProcess());
        EXPECT_TRUE(queue.IsMaintenance());
        // The row ended in a popup, so nothing was wiped, and the stored count stays as it was
        // because no switch took place.
        EXPECT_EQ(prefs.GetString("progress"), "kept until a switch");
        EXPECT_EQ(prefs.GetInt(MServerRequest::kServerSwitchCountKey), row.earlier);
        return;
    }
    EXPECT_TRUE(popups.shown.empty());
    // The wait runs in frames of 0.1 s, so it can end a little late. For a delay of 2.0 the
    // accepted range is 1.95 to 2.25, which is 20 to 22 frames.
    EXPECT_GE(seconds, row.delay - 0.05);
    EXPECT_LE(seconds, row.delay + 0.25);
    EXPECT_FALSE(prefs.HasKey("progress"));
    EXPECT_EQ(prefs.DeviceId(), "device-1");
    // Past the window the old row is forgotten and this switch is the first of a new one;
    // otherwise it adds one. With two earlier switches 30 seconds ago, 3 is stored.
    const int expectedCount =
        row.secondsAgo > MServerRequest::kServerSwitchWindowSeconds ? 1 : row.earlier + 1;
    EXPECT_EQ(prefs.GetInt(MServerRequest::kServerSwitchCountKey), expectedCount);
}

// The waits in a row are 0, 2 and 4 seconds, and the fourth switch becomes maintenance. A stored
// time ahead of the clock still counts as part of the row, so setting the clock back does not
// start it again; 601 seconds is past the window and does.
INSTANTIATE_TEST_SUITE_P(Cases, ServerSwitchRowCaseTest,
                         ::testing::Values(SwitchRowCase{"FirstAtOnce", 0, 0, 0.0},
                                           SwitchRowCase{"SecondAfterTwoSeconds", 1, 30, 2.0},
                                           SwitchRowCase{"ThirdAfterFourSeconds", 2, 30, 4.0},
                                           SwitchRowCase{"FourthIsMaintenance", 3, 30, -1.0},
                                           SwitchRowCase{"ClockSetBackStaysInTheRow", 3, -120, -1.0},
                                           SwitchRowCase{"OldRowStartsAgain", 3, 601, 0.0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ServerSwitchRowTest, AQueueClearedWhileASwitchWaitsSwitchesNothing) {
    // One earlier switch gives this one a wait of two seconds, which leaves time to clear the
    // queue before it takes effect.
    EarlierSwitches(1, 30);
    prefs.SetString("progress", "kept");
    AnswerSwitch();
    queue.StopAndClearRequestQueue();  // as a reload already under way does
    EXPECT_LT(SecondsUntilReload(), 0.0);
    // The wipe comes with the switch at the end of the wait, not when the notice arrives, so a
    // cancelled wait loses no data.
    EXPECT_EQ(prefs.GetString("progress"), "kept");
}

TEST_F(RequestQueueTest, UnreadableMaintenanceNoticeStillFreesTheQueueWithThePopup) {
    QueueGet("/v1/a");
    // This body is no JSON, so there is no action to read. The status alone is enough for
    // maintenance: the flag goes up, the popup opens and the slot is freed.
    transport.AnswerLast(700, "down for maintenance");
    DeliverConversions();
    EXPECT_TRUE(queue.IsMaintenance());
    EXPECT_FALSE(queue.IsRequestInProcess());
    EXPECT_EQ(popups.shown.size(), 1u);
}

TEST_F(RequestQueueTest, ServerAddressFallsBackToTheSettingsOnce) {
    QueueGet("/v1/a");
    EXPECT_EQ(queue.ServerUrl(), "https://game.example");
    // The first request took the address from the settings. One that is set by hand replaces it
    // for the requests built afterwards and is not overwritten by the settings again.
    queue.ServerUrl("http://127.0.0.1:8080");
    transport.AnswerLast(200, "");
    QueueGet("/v1/b");
    EXPECT_EQ(transport.Last().url, "http://127.0.0.1:8080/v1/b");
}

TEST_F(RequestQueueTest, EventsSeeEveryRequestAndAnswer) {
    std::vector<std::string> sent;
    std::vector<int> received;
    auto a = queue.ResponseSent().AddListener(
        [&sent](const std::shared_ptr<RequestData>& request) { sent.push_back(request->GetURL()); });
    auto b = queue.ResponseReceived().AddListener([&received](const std::shared_ptr<RequestData>& request) {
        received.push_back(request->StatusCode);
    });
    QueueGet("/v1/a");
    transport.AnswerLast(404, "");
    EXPECT_EQ(sent, (std::vector<std::string>{"/v1/a"}));
    // The received event also fires for a failed request, with the status already filled in, so a
    // listener has to look at the code itself.
    EXPECT_EQ(received, (std::vector<int>{404}));
}

// The two predicates overlap but are not the same check: 204 and 299 are asked only of IsAnswer,
// which takes 200 and 299 and refuses 199 and 300. Both accept 700, the maintenance status, and
// IsUniqueCode is what tells it from a plain 200.
TEST(ServerResponseCodesTest, SuccessAndUniqueLists) {
    for (int code : {200, 201, 616, 615, 621, 700, 609, 409}) {
        EXPECT_TRUE(ServerResponseCodes::IsSuccess(code)) << code;
    }
    for (int code : {0, 304, 404, 500, 600}) {
        EXPECT_FALSE(ServerResponseCodes::IsSuccess(code)) << code;
    }
    for (int code : {200, 201, 204, 299, 409, 609, 615, 616, 621, 700}) {
        EXPECT_TRUE(ServerResponseCodes::IsAnswer(code)) << code;
    }
    for (int code : {0, 100, 199, 300, 302, 304, 307, 400, 404, 500, 600, 701}) {
        EXPECT_FALSE(ServerResponseCodes::IsAnswer(code)) << code;
    }
    EXPECT_TRUE(ServerResponseCodes::IsUniqueCode(700));
    EXPECT_FALSE(ServerResponseCodes::IsUniqueCode(200));
}

}  // namespace
}  // namespace fd::test

namespace fd::test {
namespace {

// The queue as the game runs it: with a frame source, so the send routine waits its frame and a
// simulated slow network holds answers back.
class FramedRequestQueueTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // With hooks set, the queue waits one frame before it builds a request, so the tests below
        // have to tick before they look at the transport.
        queue.jFrameHooks = &frames;
    }
    engine::ManualFrameHooks frames;
};

// The path suffix and the lazy values are read together when the request is built, one frame after
// the routine starts: an answer delivered in between (a server id for a temporary one) reaches both.
TEST_F(FramedRequestQueueTest, RequestIsBuiltOneFrameLaterWithItsPathSuffixAndLazyValuesThen) {
    int suffixCalls = 0;
    std::string value = "3";
    queue.SendRequest(RequestMethod::POST, "/v1/user/building",
                      LazyRequestParameters{{"id", LazyParameter<std::string>([&value] { return value; })}},
                      {}, {}, std::nullopt, [&suffixCalls, &value] {
                          ++suffixCalls;
                          return "/" + value;
                      });
    EXPECT_TRUE(transport.calls.empty()) << "sent before the frame's wait";
    EXPECT_EQ(suffixCalls, 0) << "the path is computed when the request is built";
    // Changed after the call and before the frame. Had either lambda run at the time of the call,
    // the address or the body would carry 3; both have to show 1001.
    value = "1001";
    frames.Tick(0.016f);
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(suffixCalls, 1);
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/user/building/1001");
    EXPECT_EQ(transport.Last().body, "id=1001");
}

TEST_F(FramedRequestQueueTest, ClearingTheQueueDuringTheWaitSendsNothing) {
    QueueGet("/v1/a");
    queue.StopAndClearRequestQueue();
    // The first tick is the one on which the cleared request would have gone out, and the second
    // would show a send that comes a frame late.
    frames.Tick(0.016f);
    frames.Tick(0.016f);
    EXPECT_TRUE(transport.calls.empty());
    // The clear must not leave the queue stopped: a new request goes through the usual wait of one
    // frame.
    QueueGet("/v1/b");
    frames.Tick(0.016f);
    ASSERT_EQ(transport.calls.size(), 1u);
    EXPECT_EQ(transport.Last().url, "https://game.example/v1/b");
}

TEST_F(FramedRequestQueueTest, CachedBalanceRequestsDoNotWait) {
    // No frame is ticked here, although the fixture sets the hooks; this call sends at once.
    queue.SendRequestHash(RequestMethod::GET, {}, "/v1/game/building", {}, {});
    EXPECT_EQ(transport.calls.size(), 1u);
}

TEST_F(FramedRequestQueueTest, SimulatedNetworkHoldsTheAnswerBackAndCountsTheDelay) {
    network._simulateNetwork = true;
    network._simulateNetworkDelay = 0.5f;
    QueueGet("/v1/a");
    frames.Tick(0.016f);
    ASSERT_EQ(transport.calls.size(), 1u);
    std::shared_ptr<RequestData> received;
    auto connection = queue.ResponseReceived().AddListener(
        [&received](const std::shared_ptr<RequestData>& request) { received = request; });
    transport.AnswerLast(200, "\"ok\"");
    EXPECT_TRUE(answers.empty());
    // Two clocks move together: the frames drive the simulated wait, and the monotonic clock
    // drives the measured duration. Four frames make 0.4 s, short of the 0.5 s delay, so no answer
    // may have come through yet.
    for (int frame = 0; frame < 4; ++frame) {
        environment.monotonic += 100.0;
        frames.Tick(0.1f);
    }
    EXPECT_TRUE(answers.empty()) << "handled before the simulated delay";
    // The delay is reached at the fifth frame. A sixth is allowed, because sums of 0.1f need not
    // hit 0.5 exactly.
    for (int frame = 0; frame < 2 && answers.empty(); ++frame) {
        environment.monotonic += 100.0;
        frames.Tick(0.1f);
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"\"ok\""}));
    ASSERT_NE(received, nullptr);
    // At least five steps of 100 ms lie between sending and handling, so a duration taken when the
    // transport answered would be too short.
    EXPECT_GE(received->Duration, 500.0f) << "the duration includes the simulated wait";
}

}  // namespace
}  // namespace fd::test
