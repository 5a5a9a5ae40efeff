#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "localserver/LocalServer.h"
#include "platform/engine/FrameTime.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "server/HttpServerTransport.h"
#include "server/ServerTestDoubles.h"

#include <gtest/gtest.h>

namespace fd::test {

// The real client stack (queue, facade, HTTP transport on libcurl) against the local server on a
// loopback port, started for each test and stopped after it. The server's clock reads 1700000000.
// Completions arrive in the Deferred phase of frames the test ticks by hand.
class LoopbackFixture : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        server.SetServerTime(1700000000);
        ASSERT_TRUE(server.Start()) << server.LastError();
        network._currentServer->GameServerUrl = server.BaseUrl();
        queue.jTransport = &httpTransport;
        queue.jFrameHooks = &frames;
    }
    void TearDown() override {
        server.Stop();
        ServerFixture::TearDown();
    }

    // Ticks frames (and the serializer's completions) until `done` holds. Real sockets answer in
    // wall time, so the bound is both a step count and a wall-clock limit; either one ends the wait
    // with a failure.
    ::testing::AssertionResult TickUntil(const std::function<bool()>& done, const std::string& what) {
        constexpr long kMaxSteps = 5'000'000;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (long step = 0; step < kMaxSteps; ++step) {
            frames.Tick(1.0f / 60.0f);
            serializer.DispatcherWorker();
            if (done()) {
                return ::testing::AssertionSuccess();
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return ::testing::AssertionFailure()
                       << "timed out after " << step << " frames waiting for " << what;
            }
            std::this_thread::yield();
        }
        return ::testing::AssertionFailure()
               << "gave up after " << kMaxSteps << " frames waiting for " << what;
    }

    // The requests the server received for `path`, in order.
    std::vector<localserver::RecordedRequest> RequestsTo(const std::string& path) const {
        std::vector<localserver::RecordedRequest> found;
        for (const localserver::RecordedRequest& request : server.Requests()) {
            if (request.path == path) {
                found.push_back(request);
            }
        }
        return found;
    }

    engine::ManualFrameHooks frames;
    rx::MainThreadDispatcher dispatcher{frames};  // outlives the client, which posts to it
    http::CurlHttpClient client{dispatcher};
    HttpServerTransport httpTransport{client};
    localserver::LocalServer server;
};

}  // namespace fd::test
