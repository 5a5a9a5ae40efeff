#include <httplib.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/BeastHttpClient.h"
#include "platform/rx/MainThreadDispatcher.h"

#include <gtest/gtest.h>

namespace fd::http::test {
namespace beast_http_client_tests {

// A local server on an ephemeral port, listening from construction (the socket is bound and
// listening before the serving thread starts, so no request can come too early). The constructor
// returns once the serving loop runs, so that stopping it cannot come before it started.
class LocalServer {
public:
    LocalServer() {
        m_server.Get("/image.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string("\x89PNG-bytes", 10), "image/png");
        });
        m_server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(4096, 'b'), "application/octet-stream");
        });
        m_server.Get("/moved", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(Url("/image.png"));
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
    ~LocalServer() {
        m_server.stop();
        m_thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

class BeastHttpClientTest : public ::testing::Test {
protected:
    // Starts a GET and returns the responses it completed with once everything has been delivered.
    std::vector<HttpResponse> Fetch(BeastHttpClient& client, const std::string& url) {
        std::vector<HttpResponse> responses;
        client.Get(url, [&responses](const HttpResponse& response) { responses.push_back(response); });
        EXPECT_TRUE(responses.empty()) << "completion ran inside Get";
        client.WaitIdle();
        dispatcher.Drain();
        return responses;
    }

    rx::MainThreadDispatcher dispatcher;
    LocalServer server;
};

TEST_F(BeastHttpClientTest, DeliversTheBodyOnTheMainThread) {
    BeastHttpClient client(dispatcher);
    const auto responses = Fetch(client, server.Url("/image.png"));
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_TRUE(responses[0].Succeeded()) << responses[0].ErrorText();
    EXPECT_EQ(responses[0].statusCode, 200);
    EXPECT_EQ(std::string(responses[0].body.begin(), responses[0].body.end()),
              std::string("\x89PNG-bytes", 10));
}

TEST_F(BeastHttpClientTest, ARedirectIsTheAnswerAndIsNotFollowed) {
    BeastHttpClient client(dispatcher);
    const auto responses = Fetch(client, server.Url("/moved"));
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_FALSE(responses[0].Succeeded());
    EXPECT_TRUE(responses[0].error.empty()) << responses[0].error;
    EXPECT_EQ(responses[0].statusCode, 302);
    EXPECT_EQ(responses[0].Header("Location"), server.Url("/image.png"));
    EXPECT_NE(responses[0].BodyText(), std::string("\x89PNG-bytes", 10)) << "the redirect was followed";
}

struct FailureRow {
    const char* name;
    const char* path;       // on the local server, or a full address when it has a scheme
    long status;            // expected status; 0 when no answer
    const char* errorPart;  // expected in ErrorText()
};

class BeastHttpClientFailureTest : public BeastHttpClientTest,
                                   public ::testing::WithParamInterface<FailureRow> {};

TEST_P(BeastHttpClientFailureTest, FailsWithOneCompletion) {
    BeastHttpClient::Options options;
    options.maxBodyBytes = 1024;
    BeastHttpClient client(dispatcher, options);
    const std::string path = GetParam().path;
    const std::string url = path.find("://") != std::string::npos ? path : server.Url(path);
    const auto responses = Fetch(client, url);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_FALSE(responses[0].Succeeded());
    EXPECT_TRUE(responses[0].body.empty() || GetParam().status != 0);
    if (GetParam().status != 0) {
        EXPECT_EQ(responses[0].statusCode, GetParam().status);
    }
    EXPECT_NE(responses[0].ErrorText().find(GetParam().errorPart), std::string::npos)
        << responses[0].ErrorText();
}

INSTANTIATE_TEST_SUITE_P(Rows, BeastHttpClientFailureTest,
                         ::testing::Values(FailureRow{"NotFound", "/missing", 404, "HTTP 404"},
                                           FailureRow{"BodyTooLarge", "/big", 0, "larger than"},
                                           FailureRow{"OtherScheme", "file:///etc/passwd", 0, "only http"},
                                           FailureRow{"Refused", "http://127.0.0.1:1/x", 0, ""}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(BeastHttpClientTest, TheSystemsTlsConfigurationIsReadByTheFirstHttpsRequestOnly) {
    BeastHttpClient client(dispatcher);
    // Another test of this program may have sent an https request already: plain http leaves the
    // state as it found it.
    const bool readBefore = BeastHttpClient::TlsConfigurationRead();
    ASSERT_EQ(Fetch(client, server.Url("/image.png")).size(), 1u);
    EXPECT_EQ(BeastHttpClient::TlsConfigurationRead(), readBefore);

    // The local server speaks plain http: the TLS handshake that is tried fails, and the request
    // ends with one failed completion, after the configuration was read.
    const std::string https =
        "https://127.0.0.1:" + server.Url("/image.png").substr(std::string("http://127.0.0.1:").size());
    const auto responses = Fetch(client, https);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_FALSE(responses[0].Succeeded());
    EXPECT_TRUE(BeastHttpClient::TlsConfigurationRead());
}

TEST_F(BeastHttpClientTest, DestructionStillCompletesEveryRequest) {
    int completions = 0;
    {
        BeastHttpClient client(dispatcher);
        for (int i = 0; i < 3; ++i) {
            client.Get(server.Url("/image.png"), [&completions](const HttpResponse&) { ++completions; });
        }
    }
    dispatcher.Drain();
    EXPECT_EQ(completions, 3);
}

}  // namespace beast_http_client_tests
}  // namespace fd::http::test
