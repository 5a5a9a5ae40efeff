/*
 * Covers the life of an asynchronous operation and the scheduler that runs posted work on frame
 * phases. An operation's handles share one state: a producer finishes it through Succeed or Fail,
 * which runs the callbacks before returning, and waiting can make the producer's work run at once.
 * The scheduler tests drive frames by hand, so the frame in which work runs is exact.
 */
#include <string>
#include <vector>

#include "platform/assets/AsyncOperation.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace fd::assets {
namespace async_operation_tests {

TEST(AsyncOperationTest, CallbacksRunOnceInOrderWhenItFinishes) {
    const auto operation = AsyncOperation<int>::Create();
    std::vector<std::string> calls;
    operation.OnCompleted(
        [&](const AsyncOperation<int>& done) { calls.push_back("a" + std::to_string(done.Result())); });
    operation.OnCompleted([&](const AsyncOperation<int>&) { calls.push_back("b"); });
    EXPECT_FALSE(operation.IsDone());
    operation.Succeed(7);
    // The first outcome is final: these two calls neither replace the 7, nor set an error, nor run
    // the callbacks again.
    operation.Succeed(8);
    operation.Fail("late");
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b"}));
    EXPECT_EQ(operation.Result(), 7) << "a finished operation keeps its first outcome";
    EXPECT_TRUE(operation.Succeeded());
    EXPECT_TRUE(operation.Error().empty());
}

TEST(AsyncOperationTest, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
    const auto operation = AsyncOperation<int>::Create();
    bool second = false;
    operation.OnCompleted([](const AsyncOperation<int>&) { throw std::runtime_error("boom"); });
    operation.OnCompleted([&](const AsyncOperation<int>&) { second = true; });
    // Capturing must start before Fail, since the callbacks run, and the exception is logged,
    // inside that call.
    engine::ScopedLogCapture log;
    operation.Fail("no file");
    EXPECT_TRUE(second);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Exception);
    EXPECT_EQ(operation.Error(), "no file");
    EXPECT_EQ(ToString(operation.Status()), "Failed");
}

// A default-constructed handle reports Failed but not done, so a loop that polls IsDone on it
// would not end; check IsValid first. Waiting returns false at once, and reading the result
// throws.
TEST(AsyncOperationTest, InvalidHandleReadsAsFailedAndRefusesItsResult) {
    const AsyncOperation<int> invalid;
    EXPECT_FALSE(invalid.IsValid());
    EXPECT_FALSE(invalid.IsDone());
    EXPECT_EQ(invalid.Status(), OperationStatus::Failed);
    EXPECT_FALSE(invalid.WaitForCompletion());
    EXPECT_THROW(static_cast<void>(invalid.Result()), std::logic_error);
}

TEST(AsyncOperationTest, WaitForCompletionRunsTheProducersWorkOnce) {
    const auto operation = AsyncOperation<int>::Create();
    int runs = 0;
    // The work is stored in the operation's own state, so it captures a weak reference; a strong
    // handle here would make the state keep itself alive.
    operation.Core()->runNow = [weak = operation.WeakState(), &runs] {
        ++runs;
        AsyncOperation<int>::FromWeak(weak).Succeed(3);
    };
    EXPECT_TRUE(operation.WaitForCompletion());
    // The operation is already finished, so a second wait returns the outcome without running the
    // work again.
    EXPECT_TRUE(operation.WaitForCompletion());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(operation.Result(), 3);
}

TEST(AsyncOperationTest, DownloadPercentFollowsBytes) {
    DownloadStatus status;
    // With no total and not done, the answer is 0 rather than a division by zero.
    EXPECT_EQ(status.Percent(), 0.0f);
    status.totalBytes = 400;
    status.downloadedBytes = 100;
    EXPECT_FLOAT_EQ(status.Percent(), 0.25f);
    // 900 of 400 bytes would be 2.25, so the fraction is capped at 1.
    status.downloadedBytes = 900;
    EXPECT_FLOAT_EQ(status.Percent(), 1.0f);
    status = DownloadStatus{};
    status.isDone = true;
    EXPECT_EQ(status.Percent(), 1.0f) << "nothing to download is complete once done";
}

TEST(OperationSchedulerTest, RunsPostedWorkAtTheNextDeferredPhaseAndWorkPostedMeanwhileAFrameLater) {
    engine::ManualFrameHooks frames;
    OperationScheduler scheduler(frames);
    std::vector<std::int64_t> ranAt;
    // Starts at -1, which no tick sets, so the 0 expected for seenInUpdate later proves the
    // listener ran.
    std::int64_t updateFrame = -1;
    std::int64_t seenInUpdate = -1;
    signals::ScopedConnection update =
        frames.OnPhase(engine::FramePhase::Update).AddListener([&](const engine::FrameTime& time) {
            updateFrame = time.frameCount;
            seenInUpdate = static_cast<std::int64_t>(ranAt.size());
        });
    scheduler.Post([&] {
        ranAt.push_back(frames.Time().frameCount);
        // Work posted from running work must wait for the next frame; running it in the same pass
        // would give 1, 1 below, and work that keeps reposting itself would never let the frame
        // end.
        scheduler.Post([&] { ranAt.push_back(frames.Time().frameCount); });
    });
    EXPECT_TRUE(ranAt.empty());
    frames.Tick(0.016f);
    EXPECT_EQ(seenInUpdate, 0) << "posted work waits for the Deferred phase";
    EXPECT_EQ(ranAt, std::vector<std::int64_t>{1});
    frames.Tick(0.016f);
    EXPECT_EQ(ranAt, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(scheduler.PendingCount(), 0u);
    // The Update listener ran in the second frame too, so both ticks went through that phase.
    EXPECT_EQ(updateFrame, 2);
}

}  // namespace async_operation_tests
}  // namespace fd::assets
