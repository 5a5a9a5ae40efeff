#include <future>
#include <httplib.h>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/BeastHttpClient.h"
#include "platform/http/RawServer.h"
#include "platform/rx/MainThreadDispatcher.h"

#include <gtest/gtest.h>

namespace fd::http::test {
namespace beast_http_client_request_tests {

std::vector<HttpResponse> SendAndDeliver(rx::MainThreadDispatcher& dispatcher, BeastHttpClient& client,
                                         const HttpRequest& request) {
    std::vector<HttpResponse> responses;
    client.Send(request, [&responses](const HttpResponse& response) { responses.push_back(response); });
    EXPECT_TRUE(responses.empty()) << "completion ran inside Send";
    client.WaitIdle();
    EXPECT_TRUE(responses.empty()) << "completion ran off the dispatcher";
    dispatcher.Drain();
    return responses;
}

// What goes on the wire for each verb: the request line, the content type (or none) and the body.
struct VerbRow {
    const char* name;
    HttpMethod method;
    const char* body;
    const char* contentType;      // given to the request
    const char* requestLine;      // expected start of the request
    const char* contentTypeLine;  // expected header line; nullptr when no content type may be sent
    const char* expectedBody;
};

class BeastHttpClientVerbTest : public ::testing::TestWithParam<VerbRow> {
protected:
    rx::MainThreadDispatcher dispatcher;
};

TEST_P(BeastHttpClientVerbTest, SendsTheVerbWithItsBodyForm) {
    const VerbRow& row = GetParam();
    RawServer server;
    BeastHttpClient client(dispatcher);
    HttpRequest request;
    request.method = row.method;
    request.url = server.Url("/v1/user/0");
    request.body = row.body;
    request.contentType = row.contentType;
    const auto responses = SendAndDeliver(dispatcher, client, request);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].statusCode, 200) << responses[0].ErrorText();

    const std::string head = server.Head();
    EXPECT_TRUE(head.starts_with(row.requestLine)) << head;
    if (row.contentTypeLine != nullptr) {
        EXPECT_NE(head.find(std::string("\r\n") + row.contentTypeLine + "\r\n"), std::string::npos) << head;
    } else {
        EXPECT_EQ(head.find("Content-Type"), std::string::npos) << head;
    }
    EXPECT_EQ(head.find("Expect:"), std::string::npos) << head;
    EXPECT_EQ(server.Body(), row.expectedBody);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BeastHttpClientVerbTest,
    ::testing::Values(
        VerbRow{"Get", HttpMethod::Get, "", "text/plain", "GET /v1/user/0 HTTP/1.1\r\n",
                "Content-Type: text/plain", ""},
        VerbRow{"GetIgnoresBody", HttpMethod::Get, "x=1", "", "GET /v1/user/0 HTTP/1.1\r\n", nullptr, ""},
        VerbRow{"PostForm", HttpMethod::Post, "a=1&b=two+words", "application/x-www-form-urlencoded",
                "POST /v1/user/0 HTTP/1.1\r\n", "Content-Type: application/x-www-form-urlencoded",
                "a=1&b=two+words"},
        VerbRow{"PutWithoutContentType", HttpMethod::Put, "token=abc", "", "PUT /v1/user/0 HTTP/1.1\r\n",
                nullptr, "token=abc"},
        VerbRow{"PutSingleSpace", HttpMethod::Put, " ", "", "PUT /v1/user/0 HTTP/1.1\r\n", nullptr, " "},
        VerbRow{"DeleteCarriesBody", HttpMethod::Delete, "connection_type=google", "",
                "DELETE /v1/user/0 HTTP/1.1\r\n", nullptr, "connection_type=google"},
        VerbRow{"PostEmptyForm", HttpMethod::Post, "", "application/x-www-form-urlencoded",
                "POST /v1/user/0 HTTP/1.1\r\n", "Content-Type: application/x-www-form-urlencoded", ""}),
    [](const auto& row) { return std::string(row.param.name); });

class BeastHttpClientRequestTest : public ::testing::Test {
protected:
    rx::MainThreadDispatcher dispatcher;
};

// The request bytes `server` received with its own address written as "<server>", so that what two
// servers received can be compared.
std::string Normalised(RawServer& server) {
    std::string received = server.Received();
    const std::string address = server.Url("");
    const std::string host = address.substr(std::string("http://").size());
    for (std::size_t at = received.find(host); at != std::string::npos; at = received.find(host, at)) {
        received.replace(at, host.size(), "<server>");
    }
    return received;
}

// A client writes each request into a buffer it keeps from request to request: each request of a
// mixed sequence on one client goes on the wire exactly as it does from a new client (verb,
// address, headers, body), whatever the requests before it were.
TEST_F(BeastHttpClientRequestTest, AUsedClientSendsWhatANewOneSends) {
    struct Row {
        HttpMethod method;
        const char* path;
        const char* body;
        const char* contentType;
        std::vector<HttpHeader> headers;
    };
    const std::vector<HttpHeader> game = {{"access-token", "tok"}, {"request-id", "1"}, {"empty", ""}};
    const Row rows[] = {
        {HttpMethod::Get, "/v1/user/0", "", "text/plain", game},
        {HttpMethod::Post, "/v1/building/construct", "a=1&b=2", "application/x-www-form-urlencoded", game},
        {HttpMethod::Get, "/v1/user/0", "", "", {}},
        {HttpMethod::Head, "/bundles/a.bundle", "", "", {{"Accept", "application/json"}}},
        {HttpMethod::Put, "/v1/user/prompt/3", "state=0", "", game},
        {HttpMethod::Head, "/bundles/a.bundle", "", "", {}},
        {HttpMethod::Post, "/v1/user/logout", "", "", {}},
        {HttpMethod::Get, "/v1/game/cache?etags=%7B%7D&x=a+b", "", "text/plain", game},
        {HttpMethod::Delete, "/v1/user/social", "connection_type=google", "", {}},
        {HttpMethod::Get, "/v1/a/../user/./0", "", "", {}},
        {HttpMethod::Post, "/v1/user/0", "x=1", "text/ignored", {{"Content-Type", "text/plain"}}},
        {HttpMethod::Get, "/v1/user/0", "", "text/plain", game},
    };
    BeastHttpClient kept(dispatcher);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        const Row& row = rows[i];
        const auto send = [&](BeastHttpClient& client, RawServer& server) {
            HttpRequest request;
            request.method = row.method;
            request.url = server.Url(row.path);
            request.body = row.body;
            request.contentType = row.contentType;
            request.headers = row.headers;
            const auto responses = SendAndDeliver(dispatcher, client, request);
            ASSERT_EQ(responses.size(), 1u);
            EXPECT_EQ(responses[0].statusCode, 200) << responses[0].ErrorText();
        };
        RawServer fresh;
        BeastHttpClient newClient(dispatcher);
        send(newClient, fresh);
        RawServer reused;
        send(kept, reused);
        EXPECT_EQ(Normalised(reused), Normalised(fresh));
    }
}

TEST_F(BeastHttpClientRequestTest, SendsHeadersInListOrderAndReplacesStandardOnes) {
    RawServer server;
    BeastHttpClient client(dispatcher);
    HttpRequest request;
    request.url = server.Url("/v1/game/cache?etags=%7B%7D");
    request.headers = {{"access-token", "tok123"},     {"request-id", "r"},
                       {"time", "1700000000"},         {"empty", ""},
                       {"Accept", "application/json"}, {"hash", "h"}};
    ASSERT_EQ(SendAndDeliver(dispatcher, client, request).size(), 1u);

    const std::string head = server.Head();
    EXPECT_TRUE(head.starts_with("GET /v1/game/cache?etags=%7B%7D HTTP/1.1\r\n")) << head;
    std::size_t previous = 0;
    for (const char* line : {"access-token: tok123\r\n", "request-id: r\r\n", "time: 1700000000\r\n",
                             "empty:\r\n", "Accept: application/json\r\n", "hash: h\r\n"}) {
        const std::size_t at = head.find(line);
        ASSERT_NE(at, std::string::npos) << line << " missing in\n" << head;
        EXPECT_GT(at, previous) << line << " out of order in\n" << head;
        previous = at;
    }
    EXPECT_EQ(head.find("Accept: */*"), std::string::npos) << "the standard Accept was not replaced";
}

TEST_F(BeastHttpClientRequestTest, AContentTypeAmongTheHeadersIsSentOnce) {
    for (const HttpMethod method : {HttpMethod::Get, HttpMethod::Post, HttpMethod::Put}) {
        RawServer server;
        BeastHttpClient client(dispatcher);
        HttpRequest request;
        request.method = method;
        request.url = server.Url("/");
        request.body = "a=1";
        request.contentType = "text/ignored";
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
        ASSERT_EQ(SendAndDeliver(dispatcher, client, request).size(), 1u);
        const std::string head = server.Head();
        const std::size_t first = head.find("Content-Type");
        ASSERT_NE(first, std::string::npos) << head;
        EXPECT_EQ(head.find("Content-Type", first + 1), std::string::npos) << head;
        EXPECT_NE(head.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos)
            << head;
    }
}

// A header, or a content type, that would break the line fails the request before anything is sent.
TEST_F(BeastHttpClientRequestTest, RefusesHeadersThatWouldInjectLines) {
    RawServer server;
    BeastHttpClient client(dispatcher);
    struct Case {
        HttpMethod method;
        std::vector<HttpHeader> headers;
        std::string contentType;
    };
    const std::string nul("x\0y", 3);
    for (const Case& bad :
         {Case{HttpMethod::Get, {{"device_id", "x\r\nEvil: 1"}}, ""},
          Case{HttpMethod::Get, {{"ok", "v"}, {"device_id", "x\nEvil: 1"}}, ""},
          Case{HttpMethod::Get, {{"device_id", nul}}, ""}, Case{HttpMethod::Get, {{"bad name", "v"}}, ""},
          Case{HttpMethod::Get, {{"", "v"}}, ""}, Case{HttpMethod::Get, {{"a:b", "v"}}, ""},
          Case{HttpMethod::Get, {}, "text/plain\r\nEvil: 1"},
          Case{HttpMethod::Post, {}, "text/plain\r\nEvil: 1"}}) {
        HttpRequest request;
        request.method = bad.method;
        request.url = server.Url("/");
        request.headers = bad.headers;
        request.contentType = bad.contentType;
        const auto responses = SendAndDeliver(dispatcher, client, request);
        ASSERT_EQ(responses.size(), 1u);
        EXPECT_EQ(responses[0].statusCode, 0);
        EXPECT_NE(responses[0].error.find("invalid request header"), std::string::npos) << responses[0].error;
    }
    EXPECT_FALSE(server.Contacted());
}

// A header that fails the checks is refused also when the request's lines would hold the same
// bytes as those of a request the client sent before (under another split into name and value, or
// as a line of the client's own), and a refused request leaves nothing of it in the next one.
TEST_F(BeastHttpClientRequestTest, ARefusedRequestIsCheckedWholeAndLeavesNothingBehind) {
    struct Row {
        const char* name;
        HttpRequest before;
        std::vector<HttpHeader> bad;
    };
    HttpRequest ownLine;
    ownLine.contentType = ";";
    HttpRequest otherSplit;
    otherSplit.headers = {{"a", "b: c"}};
    HttpRequest longer;
    longer.headers = {{"access-token", "tok"}, {"request-id", "1"}, {"hash", "h"}};
    const Row rows[] = {
        {"the client's own line", ownLine, {{"Content-Type: ", ""}}},
        {"another split", otherSplit, {{"a: b", "c"}}},
        {"a break after written lines",
         longer,
         {{"access-token", "tok"}, {"request-id", "2"}, {"hash", "h\r\nx: 1"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BeastHttpClient client(dispatcher);
        RawServer first;
        HttpRequest before = row.before;
        before.url = first.Url("/");
        ASSERT_EQ(SendAndDeliver(dispatcher, client, before).size(), 1u);

        RawServer unused;
        HttpRequest refused;
        refused.url = unused.Url("/");
        refused.headers = row.bad;
        const auto responses = SendAndDeliver(dispatcher, client, refused);
        ASSERT_EQ(responses.size(), 1u);
        EXPECT_NE(responses[0].error.find("invalid request header"), std::string::npos) << responses[0].error;
        EXPECT_FALSE(unused.Contacted());

        RawServer again;
        before.url = again.Url("/");
        const auto answers = SendAndDeliver(dispatcher, client, before);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].statusCode, 200) << answers[0].ErrorText();
        EXPECT_EQ(Normalised(again), Normalised(first));
    }
}

// Values are read several bytes at a time: a line break or NUL is found wherever it stands in a long
// value, and every other byte passes.
TEST_F(BeastHttpClientRequestTest, FindsABreakAnywhereInALongValueAndLetsEveryOtherByteThrough) {
    BeastHttpClient client(dispatcher);
    RawServer unused;
    for (const char bad : {'\r', '\n', '\0'}) {
        for (std::size_t at = 0; at < 19; ++at) {
            std::string value(19, 'v');
            value[at] = bad;
            HttpRequest request;
            request.url = unused.Url("/");
            request.headers = {{"x-long", value}};
            const auto responses = SendAndDeliver(dispatcher, client, request);
            ASSERT_EQ(responses.size(), 1u);
            EXPECT_NE(responses[0].error.find("invalid request header"), std::string::npos)
                << "byte " << static_cast<int>(bad) << " at " << at;
        }
    }
    EXPECT_FALSE(unused.Contacted());

    std::string every;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\r' && byte != '\n') {
            every.push_back(static_cast<char>(byte));
        }
    }
    RawServer server;
    HttpRequest request;
    request.url = server.Url("/");
    request.headers = {{"x-every", every}};
    const auto responses = SendAndDeliver(dispatcher, client, request);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].statusCode, 200) << responses[0].ErrorText();
    EXPECT_NE(server.Head().find("\r\nx-every: " + every + "\r\n"), std::string::npos);
}

TEST_F(BeastHttpClientRequestTest, ReportsHeadersOfTheAnswerAndItsSize) {
    RawServer server(
        "HTTP/1.1 201 Created\r\nCompress-Enable: 1\r\nETag: \"abc\"\r\nContent-Length: 5\r\nConnection: "
        "close\r\n\r\nhello");
    BeastHttpClient client(dispatcher);
    HttpRequest request;
    request.url = server.Url("/");
    const auto responses = SendAndDeliver(dispatcher, client, request);
    ASSERT_EQ(responses.size(), 1u);
    const HttpResponse& response = responses[0];
    EXPECT_TRUE(response.Succeeded());
    EXPECT_EQ(response.statusCode, 201);
    EXPECT_EQ(response.BodyText(), "hello");
    EXPECT_EQ(response.downloadedBytes, 5u);
    EXPECT_TRUE(response.HasHeaders());
    EXPECT_EQ(response.Header("compress-enable"), "1");
    EXPECT_EQ(response.Header("ETAG"), "\"abc\"");
    EXPECT_EQ(response.Header("X-Missing"), "");
    ASSERT_GE(response.headers.size(), 3u);
    EXPECT_EQ(response.headers[0], (HttpHeader{"Compress-Enable", "1"}));
}

TEST_F(BeastHttpClientRequestTest, AnErrorStatusStillCarriesBodyAndHeaders) {
    RawServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 7\r\nConnection: close\r\n\r\nmissing");
    BeastHttpClient client(dispatcher);
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = server.Url("/v1/user/building");
    const auto responses = SendAndDeliver(dispatcher, client, request);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_FALSE(responses[0].Succeeded());
    EXPECT_TRUE(responses[0].error.empty());
    EXPECT_EQ(responses[0].statusCode, 404);
    EXPECT_EQ(responses[0].BodyText(), "missing");
    EXPECT_EQ(responses[0].ErrorText(), "HTTP 404");
}

// However the server frames its answer, the body comes whole, or the request fails with no body
// at all: by its length, in chunks, up to the end of the connection, after an interim answer; one
// over the client's size limit or cut short is an error.
struct AnswerFormRow {
    const char* name;
    const char* reply;
    long status;            // 0: the request fails
    const char* body;       // expected body when it succeeds
    const char* errorPart;  // expected in the error when it fails
};

class BeastHttpClientAnswerFormTest : public ::testing::TestWithParam<AnswerFormRow> {
protected:
    rx::MainThreadDispatcher dispatcher;
};

TEST_P(BeastHttpClientAnswerFormTest, ReadsTheBodyWholeOrFails) {
    const AnswerFormRow& row = GetParam();
    RawServer server(row.reply);
    BeastHttpClient::Options options;
    options.maxBodyBytes = 8;
    BeastHttpClient client(dispatcher, options);
    HttpRequest request;
    request.url = server.Url("/");
    const auto responses = SendAndDeliver(dispatcher, client, request);
    ASSERT_EQ(responses.size(), 1u);
    const HttpResponse& response = responses[0];
    EXPECT_EQ(response.statusCode, row.status) << response.ErrorText();
    if (row.status != 0) {
        EXPECT_TRUE(response.error.empty()) << response.error;
        EXPECT_EQ(response.BodyText(), row.body);
        EXPECT_EQ(response.downloadedBytes, std::string(row.body).size());
        EXPECT_EQ(response.Header("X-Final"), "1") << "the headers are not the final answer's";
        EXPECT_EQ(response.Header("X-Interim"), "");
    } else {
        EXPECT_TRUE(response.body.empty());
        EXPECT_FALSE(response.HasHeaders());
        EXPECT_NE(response.error.find(row.errorPart), std::string::npos) << response.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BeastHttpClientAnswerFormTest,
    ::testing::Values(
        AnswerFormRow{"Length", "HTTP/1.1 200 OK\r\nX-Final: 1\r\nContent-Length: 5\r\n\r\nhello", 200,
                      "hello", ""},
        AnswerFormRow{"Chunked",
                      "HTTP/1.1 200 OK\r\nX-Final: 1\r\nTransfer-Encoding: "
                      "chunked\r\n\r\n3\r\nhel\r\n2\r\nlo\r\n0\r\n\r\n",
                      200, "hello", ""},
        AnswerFormRow{"ToTheEnd", "HTTP/1.1 200 OK\r\nX-Final: 1\r\nConnection: close\r\n\r\nhello", 200,
                      "hello", ""},
        AnswerFormRow{"OldVersion", "HTTP/1.0 200 OK\r\nX-Final: 1\r\n\r\nhello", 200, "hello", ""},
        AnswerFormRow{
            "AfterInterim",
            "HTTP/1.1 100 Continue\r\nX-Interim: 1\r\n\r\nHTTP/1.1 200 OK\r\nX-Final: 1\r\nContent-Length: "
            "5\r\n\r\nhello",
            200, "hello", ""},
        AnswerFormRow{"LengthOverLimit", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nnine-byte", 0, "",
                      "larger than"},
        AnswerFormRow{
            "ChunksOverLimit",
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n5\r\nworld\r\n0\r\n\r\n", 0,
            "", "larger than"},
        AnswerFormRow{"ToTheEndOverLimit", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nnine-byte", 0, "",
                      "larger than"},
        AnswerFormRow{"CutShort", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhel", 0, "", "broke off"},
        AnswerFormRow{"NoAnswer", "", 0, "", "no answer"},
        AnswerFormRow{"NotHttp", "SSH-2.0-OpenSSH\r\n\r\n", 0, "", ""}),
    [](const auto& row) { return std::string(row.param.name); });

// A redirect names another host; whatever its status and verb, the client answers with it and
// never contacts that host, so the request's headers (the game's token, device id and hash) stay
// with the host the caller named.
struct RedirectRow {
    const char* name;
    int status;
    HttpMethod method;
};

class BeastHttpClientRedirectTest : public ::testing::TestWithParam<RedirectRow> {
protected:
    rx::MainThreadDispatcher dispatcher;
};

TEST_P(BeastHttpClientRedirectTest, TheRedirectIsTheAnswerAndItsTargetIsNeverContacted) {
    RawServer elsewhere;
    const std::string location = elsewhere.Url("/collect");
    RawServer server("HTTP/1.1 " + std::to_string(GetParam().status) + " Moved\r\nLocation: " + location +
                     "\r\nContent-Length: 5\r\nConnection: close\r\n\r\nmoved");
    BeastHttpClient client(dispatcher);
    HttpRequest request;
    request.method = GetParam().method;
    request.url = server.Url("/v1/auth/login");
    request.body = "device_id=abc";
    request.headers = {{"access-token", "token-1"}, {"device_id", "abc"}, {"hash", "0123"}};
    const auto responses = SendAndDeliver(dispatcher, client, request);

    ASSERT_EQ(responses.size(), 1u);
    const HttpResponse& response = responses[0];
    EXPECT_TRUE(response.error.empty()) << response.error;
    EXPECT_EQ(response.statusCode, GetParam().status);
    EXPECT_FALSE(response.Succeeded());
    EXPECT_EQ(response.Header("Location"), location);
    EXPECT_EQ(response.BodyText(), "moved");
    EXPECT_NE(server.Head().find("access-token: token-1"), std::string::npos) << "sent where it was asked";
    EXPECT_FALSE(elsewhere.Contacted()) << "the redirect was followed to the host it names";
}

INSTANTIATE_TEST_SUITE_P(Rows, BeastHttpClientRedirectTest,
                         ::testing::Values(RedirectRow{"MovedPermanently", 301, HttpMethod::Get},
                                           RedirectRow{"Found", 302, HttpMethod::Get},
                                           RedirectRow{"FoundPost", 302, HttpMethod::Post},
                                           RedirectRow{"SeeOther", 303, HttpMethod::Post},
                                           RedirectRow{"TemporaryPut", 307, HttpMethod::Put},
                                           RedirectRow{"PermanentDelete", 308, HttpMethod::Delete}),
                         [](const ::testing::TestParamInfo<RedirectRow>& row) {
                             return std::string(row.param.name);
                         });

// A local server whose one route waits until the test lets it answer.
class GatedServer {
public:
    GatedServer() {
        m_server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            m_gate.wait();
            response.set_content("late", "text/plain");
        });
        m_server.Get("/sized", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(1234, 's'), "application/octet-stream");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        for (long step = 0; !m_server.is_running(); ++step) {
            if (step > 100'000'000) {
                ADD_FAILURE() << "the local server did not start";
                break;
            }
            std::this_thread::yield();
        }
    }
    ~GatedServer() {
        Open();
        m_server.stop();
        m_thread.join();
    }
    void Open() {
        if (!m_opened) {
            m_opened = true;
            m_release.set_value();
        }
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    std::promise<void> m_release;
    std::shared_future<void> m_gate = m_release.get_future().share();
    bool m_opened = false;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

TEST_F(BeastHttpClientRequestTest, TimeOutGivesStatusZeroWithTheReason) {
    GatedServer server;
    BeastHttpClient client(dispatcher);
    HttpRequest request;
    request.url = server.Url("/slow");
    request.timeout = std::chrono::milliseconds(100);
    const auto responses = SendAndDeliver(dispatcher, client, request);
    server.Open();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].statusCode, 0);
    EXPECT_TRUE(responses[0].body.empty());
    EXPECT_FALSE(responses[0].HasHeaders());
    EXPECT_NE(responses[0].error.find("imed out"), std::string::npos) << responses[0].error;
}

TEST_F(BeastHttpClientRequestTest, HeadReadsHeadersWithoutBody) {
    GatedServer server;
    BeastHttpClient client(dispatcher);
    HttpRequest request;
    request.method = HttpMethod::Head;
    request.url = server.Url("/sized");
    const auto responses = SendAndDeliver(dispatcher, client, request);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].statusCode, 200) << responses[0].ErrorText();
    EXPECT_TRUE(responses[0].body.empty());
    EXPECT_EQ(responses[0].downloadedBytes, 0u);
    EXPECT_EQ(responses[0].Header("Content-Length"), "1234");
}

// A client that knows only GET: the inherited Send must neither lose a request nor complete one
// inside the call.
class GetOnlyClient final : public IHttpClient {
public:
    void Get(const std::string& url, HttpCompletion completion) override {
        urls.push_back(url);
        pending.push_back(std::move(completion));
    }
    // Completes every pending request the way a real client would: refusing other schemes.
    void CompleteAll() {
        for (std::size_t i = 0; i < pending.size(); ++i) {
            HttpResponse response;
            if (urls[i].starts_with("http")) {
                response.statusCode = 200;
            } else {
                response.error = "only http and https addresses are allowed";
            }
            pending[i](std::move(response));
        }
        pending.clear();
    }
    std::vector<std::string> urls;
    std::vector<HttpCompletion> pending;
};

TEST(HttpClientDefaultSendTest, ForwardsPlainGetsAndRefusesTheRestAsynchronously) {
    GetOnlyClient client;
    std::vector<HttpResponse> responses;
    HttpRequest plain;
    plain.url = "http://127.0.0.1/x";
    HttpRequest post;
    post.method = HttpMethod::Post;
    post.url = "http://127.0.0.1/y";
    client.Send(plain, [&responses](const HttpResponse& response) { responses.push_back(response); });
    client.Send(post, [&responses](const HttpResponse& response) { responses.push_back(response); });
    EXPECT_TRUE(responses.empty());
    ASSERT_EQ(client.urls.size(), 2u);
    EXPECT_EQ(client.urls[0], "http://127.0.0.1/x");
    client.CompleteAll();
    ASSERT_EQ(responses.size(), 2u);
    EXPECT_EQ(responses[0].statusCode, 200);
    EXPECT_EQ(responses[1].statusCode, 0);
    EXPECT_EQ(responses[1].error, "request not supported by this client");
}

}  // namespace beast_http_client_request_tests
}  // namespace fd::http::test
