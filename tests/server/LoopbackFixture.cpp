/*
 * Points the request queue at a server on this machine and gives a test the loop that turns the
 * frames. A test queues its requests, calls TickUntil until its condition holds, then reads what
 * the server recorded.
 */
#include "server/LoopbackFixture.h"

namespace fd::test {

LoopbackFixture::LoopbackFixture() = default;
LoopbackFixture::~LoopbackFixture() = default;

void LoopbackFixture::SetUp() {
    ServerFixture::SetUp();
    server.SetServerTime(1700000000);
    // A failed start leaves SetUp here, so the lines below read the address of a server that runs.
    ASSERT_TRUE(server.Start()) << server.LastError();
    network._currentServer->GameServerUrl = server.BaseUrl();
    queue.jTransport = &httpTransport;
    queue.jFrameHooks = &frames;
}

void LoopbackFixture::TearDown() {
    server.Stop();
    ServerFixture::TearDown();
}

::testing::AssertionResult LoopbackFixture::TickUntil(const std::function<bool()>& done,
                                                      const std::string& what) {
    constexpr long kMaxSteps = 5'000'000;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (long step = 0; step < kMaxSteps; ++step) {
        frames.Tick(1.0f / 60.0f);
        serializer.DispatcherWorker();
        if (done()) {
            return ::testing::AssertionSuccess();
        }
        // The clock is read after the condition, so an answer that lands in a frame past the
        // deadline still counts as success.
        if (std::chrono::steady_clock::now() > deadline) {
            return ::testing::AssertionFailure()
                   << "timed out after " << step << " frames waiting for " << what;
        }
        std::this_thread::yield();
    }
    return ::testing::AssertionFailure() << "gave up after " << kMaxSteps << " frames waiting for " << what;
}

std::vector<localserver::RecordedRequest> LoopbackFixture::RequestsTo(const std::string& path) const {
    std::vector<localserver::RecordedRequest> found;
    for (const localserver::RecordedRequest& request : server.Requests()) {
        if (request.path == path) {
            found.push_back(request);
        }
    }
    return found;
}

}  // namespace fd::test
