#include <cstdlib>
#include <string>
#include <vector>

#include "platform/http/BeastHttpClient.h"
#include "platform/http/RawServer.h"
#include "platform/rx/MainThreadDispatcher.h"

#include <gtest/gtest.h>

namespace fd::http::test {
namespace beast_http_client_proxy_tests {

// Sets the proxy variables of the environment for one test (the client reads them when it sends its
// first request) and clears them after it.
class ProxyEnvironment {
public:
    ProxyEnvironment() { Clear(); }
    ProxyEnvironment(const ProxyEnvironment&) = delete;
    ProxyEnvironment& operator=(const ProxyEnvironment&) = delete;
    ~ProxyEnvironment() { Clear(); }

    void Set(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

private:
    static void Clear() {
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                                 "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
            ::unsetenv(name);
        }
    }
};

class BeastHttpClientProxyTest : public ::testing::Test {
protected:
    std::vector<HttpResponse> Fetch(const std::string& url) {
        BeastHttpClient client(dispatcher);
        std::vector<HttpResponse> responses;
        client.Get(url, [&responses](const HttpResponse& response) { responses.push_back(response); });
        client.WaitIdle();
        dispatcher.Drain();
        return responses;
    }

    ProxyEnvironment environment;
    rx::MainThreadDispatcher dispatcher;
};

// Plain http goes to the proxy with the whole address in the request line; the proxy reaches the
// host (here a name that no resolver knows: only the proxy could).
TEST_F(BeastHttpClientProxyTest, AnHttpRequestGoesToTheProxyWithTheWholeAddress) {
    RawServer proxy;
    environment.Set("http_proxy", proxy.Url(""));
    const auto responses = Fetch("http://game.invalid:8080/v1/user/0?x=1");
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].statusCode, 200) << responses[0].ErrorText();
    EXPECT_EQ(proxy.Head(),
              "GET http://game.invalid:8080/v1/user/0?x=1 HTTP/1.1\r\nHost: game.invalid:8080\r\n"
              "Accept: */*\r\n");
}

// https asks the proxy for a tunnel to the host and shakes hands through it: a proxy that opens
// the tunnel but is no TLS server fails the handshake, and one that refuses fails the request
// with its status.
TEST_F(BeastHttpClientProxyTest, AnHttpsRequestAsksTheProxyForATunnel) {
    struct Row {
        const char* answer;
        const char* errorPart;
    };
    for (const Row& row : {Row{"HTTP/1.1 200 Connection established\r\n\r\n", "TLS handshake"},
                           Row{"HTTP/1.1 403 Forbidden\r\n\r\n", "refused the tunnel: HTTP 403"}}) {
        SCOPED_TRACE(row.answer);
        RawServer proxy(row.answer);
        environment.Set("https_proxy", proxy.Url(""));
        const auto responses = Fetch("https://game.invalid/v1/user/0");
        ASSERT_EQ(responses.size(), 1u);
        EXPECT_EQ(responses[0].statusCode, 0);
        EXPECT_NE(responses[0].error.find(row.errorPart), std::string::npos) << responses[0].error;
        EXPECT_EQ(proxy.Received(), "CONNECT game.invalid:443 HTTP/1.1\r\nHost: game.invalid:443\r\n\r\n");
    }
}

// Which requests take the proxy: by scheme and variable, and the hosts `no_proxy` names go
// directly.
struct RouteRow {
    const char* name;
    const char* variable;  // names the proxy
    const char* noProxy;   // nullptr: not set
    const char* host;      // of the request (the direct server listens on 127.0.0.1)
    bool throughProxy;
};

class BeastHttpClientProxyRouteTest : public BeastHttpClientProxyTest,
                                      public ::testing::WithParamInterface<RouteRow> {};

TEST_P(BeastHttpClientProxyRouteTest, TakesTheProxyUnlessTheHostIsExempt) {
    const RouteRow& row = GetParam();
    RawServer proxy;
    RawServer direct;
    environment.Set(row.variable, proxy.Url(""));
    if (row.noProxy != nullptr) {
        environment.Set("no_proxy", row.noProxy);
    }
    std::string url = direct.Url("/v1/user/0");
    url.replace(url.find("127.0.0.1"), 9, row.host);
    const auto responses = Fetch(url);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].statusCode, 200) << responses[0].ErrorText();
    EXPECT_EQ(proxy.Contacted(), row.throughProxy);
    EXPECT_EQ(direct.Contacted(), !row.throughProxy);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BeastHttpClientProxyRouteTest,
    ::testing::Values(RouteRow{"Proxied", "http_proxy", nullptr, "127.0.0.1", true},
                      RouteRow{"AllProxy", "ALL_PROXY", nullptr, "127.0.0.1", true},
                      RouteRow{"CapitalHttpProxyIgnored", "HTTP_PROXY", nullptr, "127.0.0.1", false},
                      RouteRow{"HttpsProxyOnlyForHttps", "https_proxy", nullptr, "127.0.0.1", false},
                      RouteRow{"ExemptAddress", "http_proxy", "example.com, 127.0.0.1", "127.0.0.1", false},
                      RouteRow{"ExemptAll", "http_proxy", "*", "127.0.0.1", false},
                      RouteRow{"ExemptName", "http_proxy", "LocalHost", "localhost", false},
                      RouteRow{"ExemptDomain", "http_proxy", ".localhost", "localhost", false},
                      RouteRow{"OtherAddress", "http_proxy", "127.0.0.2,0.0.1", "127.0.0.1", true},
                      RouteRow{"NotADomainBoundary", "http_proxy", "calhost", "localhost", true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(BeastHttpClientProxyTest, AProxyItCannotUseFailsTheRequestUnsent) {
    RawServer direct;
    for (const char* proxy : {"socks5://127.0.0.1:1080", "http://user:secret@127.0.0.1:3128"}) {
        SCOPED_TRACE(proxy);
        environment.Set("http_proxy", proxy);
        const auto responses = Fetch(direct.Url("/"));
        ASSERT_EQ(responses.size(), 1u);
        EXPECT_EQ(responses[0].statusCode, 0);
        EXPECT_NE(responses[0].error.find("proxy"), std::string::npos) << responses[0].error;
        EXPECT_EQ(responses[0].error.find("secret"), std::string::npos) << "the password is shown";
    }
    EXPECT_FALSE(direct.Contacted());
}

}  // namespace beast_http_client_proxy_tests
}  // namespace fd::http::test
