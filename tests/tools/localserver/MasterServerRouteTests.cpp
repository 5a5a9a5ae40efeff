/*
 * Starts a local server and sends it HTTP requests without the game headers, checking that the
 * master route answers them while a game path refuses them. Besides the response, the tests read
 * the server's own record of the request, whose problems list shows whether the wire rules found
 * fault with it.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "localserver/LocalServer.h"
#include "platform/http/BeastHttpClient.h"
#include "platform/rx/MainThreadDispatcher.h"

#include <gtest/gtest.h>

namespace fd::localserver::test {
namespace master_server_route_tests {

class MasterServerRouteTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()) << server.LastError(); }

    // A plain GET, without the game server's headers, as the client's master request is.
    http::HttpResponse PlainGet(const std::string& path) {
        std::vector<http::HttpResponse> responses;
        client.Get(server.BaseUrl() + path,
                   [&responses](const http::HttpResponse& response) { responses.push_back(response); });
        // WaitIdle lets the request finish, then Drain runs the queued callback on this thread.
        // Both must happen before the return, since the callback writes into the local vector.
        client.WaitIdle();
        dispatcher.Drain();
        EXPECT_EQ(responses.size(), 1u);
        return responses.empty() ? http::HttpResponse{} : responses.front();
    }

    // Declared before the client that is built on it, so it is also destroyed after the client.
    rx::MainThreadDispatcher dispatcher;
    http::BeastHttpClient client{dispatcher};
    LocalServer server;
};

TEST_F(MasterServerRouteTest, NamesThisServerForABundleVersionWithoutWireRules) {
    const http::HttpResponse response = PlainGet("/master/57");
    ASSERT_EQ(response.statusCode, 200) << response.BodyText();
    // With exceptions off, a body that is not JSON parses to a discarded value, and the next check
    // fails with the body printed.
    const nlohmann::json entry = nlohmann::json::parse(response.BodyText(), nullptr, false);
    ASSERT_TRUE(entry.is_object()) << response.BodyText();
    EXPECT_EQ(entry.value("name", ""), "Local");
    EXPECT_EQ(entry.value("url", ""), server.BaseUrl());
    EXPECT_EQ(entry.value("asset_bundles_url", ""), server.BaseUrl() + "/bundles");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(server.Requests()[0].problems.empty());
}

TEST_F(MasterServerRouteTest, AVersionThatIsNoNumberIsNotFound) {
    EXPECT_EQ(PlainGet("/master/").statusCode, 404);
    EXPECT_EQ(PlainGet("/master/5x").statusCode, 404);
}

TEST_F(MasterServerRouteTest, OtherPathsStillFollowTheWireRules) {
    const http::HttpResponse response = PlainGet("/v1/ping/1");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_FALSE(server.Requests()[0].problems.empty());
    EXPECT_EQ(response.statusCode, 400);
}

}  // namespace master_server_route_tests
}  // namespace fd::localserver::test
