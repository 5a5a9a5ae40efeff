#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "localserver/LocalServer.h"
#include "platform/engine/FrameTime.h"
#include "platform/http/BeastHttpClient.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "server/HttpServerTransport.h"
#include "server/ServerTestDoubles.h"

#include <gtest/gtest.h>

namespace fd::test {

// The real client stack (queue, facade, HTTP transport on Beast) against the local server on a
// loopback port, started for each test and stopped after it. The server's clock reads 1700000000.
// Completions arrive in the Deferred phase of frames the test ticks by hand.
class LoopbackFixture : public ServerFixture {
protected:
    LoopbackFixture();
    ~LoopbackFixture() override;
    void SetUp() override;
    void TearDown() override;

    // Ticks frames (and the serializer's completions) until `done` holds. Real sockets answer in
    // wall time, so the bound is both a step count and a wall-clock limit; either one ends the wait
    // with a failure.
    ::testing::AssertionResult TickUntil(const std::function<bool()>& done, const std::string& what);

    // The requests the server received for `path`, in order.
    std::vector<localserver::RecordedRequest> RequestsTo(const std::string& path) const;

    engine::ManualFrameHooks frames;
    rx::MainThreadDispatcher dispatcher{frames};  // outlives the client, which posts to it
    http::BeastHttpClient client{dispatcher};
    HttpServerTransport httpTransport{client};
    localserver::LocalServer server;
};

}  // namespace fd::test
