/*
 * Checks the translation between the queue's transport types and the HTTP client's types, in both
 * directions, without a network. Requests go through HttpServerTransport into a capturing client,
 * and the tests then complete them by hand with an answer or an error.
 */
#include "platform/http/IHttpClient.h"
#include "server/HttpServerTransport.h"

#include <gtest/gtest.h>

namespace fd {
namespace http_server_transport_tests {

// Holds back the completions so that a test decides when and how a request ends. Requests and
// completions are appended together, so the same index in both lists belongs to the same Send.
class CapturingHttpClient final : public http::IHttpClient {
public:
    void Get(const std::string&, http::HttpCompletion) override {
        ADD_FAILURE() << "the transport must use Send";
    }
    void Send(const http::HttpRequest& request, http::HttpCompletion completion) override {
        requests.push_back(request);
        completions.push_back(std::move(completion));
    }
    std::vector<http::HttpRequest> requests;
    std::vector<http::HttpCompletion> completions;
};

TEST(HttpServerTransportTest, PassesVerbHeadersBodyAndTimeOutThrough) {
    CapturingHttpClient client;
    HttpServerTransport transport(client);
    TransportRequest request;
    request.method = "DELETE";
    request.url = "https://game.example/v1/x";
    request.headers = {{"time", "1"}, {"hash", "h"}};
    // A body of one space is not empty, so trimming it or treating it as no body would be noticed.
    request.body = " ";
    request.timeoutSeconds = 7;
    transport.Send(request, {});
    ASSERT_EQ(client.requests.size(), 1u);
    const http::HttpRequest& sent = client.requests[0];
    EXPECT_EQ(sent.method, http::HttpMethod::Delete);
    EXPECT_EQ(sent.url, "https://game.example/v1/x");
    EXPECT_EQ(sent.body, " ");
    EXPECT_EQ(sent.headers, (std::vector<http::HttpHeader>{{"time", "1"}, {"hash", "h"}}));
    EXPECT_TRUE(sent.contentType.empty()) << "no content type of the transport's own";
    // The request counts in seconds and the client in milliseconds, so 7 becomes 7000.
    EXPECT_EQ(sent.timeout, std::chrono::milliseconds(7000));
}

TEST(HttpServerTransportTest, AnswersAndTransferFailuresMapToTheQueuesForm) {
    CapturingHttpClient client;
    HttpServerTransport transport(client);
    std::vector<TransportResponse> answers;
    transport.Send({}, [&answers](const TransportResponse& response) { answers.push_back(response); });
    transport.Send({}, [&answers](const TransportResponse& response) { answers.push_back(response); });

    http::HttpResponse ok;
    ok.statusCode = 404;
    ok.headers = {{"Compress-Enable", "1"}};
    ok.body = "hi";
    // The first request gets an HTTP answer with an error status, which still counts as an answer
    // and keeps its code, headers and body.
    client.completions[0](std::move(ok));
    http::HttpResponse failed;
    failed.error = "Timeout was reached";
    client.completions[1](std::move(failed));

    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].statusCode, 404);
    EXPECT_TRUE(answers[0].hasHeaders);
    // The header arrived as Compress-Enable and is asked for in lower case, so the lookup must not
    // depend on case.
    EXPECT_EQ(answers[0].Header("compress-enable"), "1");
    EXPECT_EQ(answers[0].body, "hi");
    // With no HTTP answer there is no status to pass on: 0 together with the error text marks a
    // failed transfer.
    EXPECT_EQ(answers[1].statusCode, 0);
    EXPECT_FALSE(answers[1].hasHeaders);
    EXPECT_EQ(answers[1].error, "Timeout was reached");
}

}  // namespace http_server_transport_tests
}  // namespace fd
