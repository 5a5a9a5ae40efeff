/*
 * Runs a retrying bundle download against a scripted downloader and checks its outcome, its number
 * of requests and their timing. Each test queues results, then the fixture's Run starts the
 * operation as a routine on a new game object and ticks the engine until the routine ends. The
 * operation asks the downloader for one request per attempt; the downloader notes path and time,
 * waits a frame and reports the next result. The path object is shared by operation, downloader
 * and tests, so a fallback set by the operation shows in the next recorded path.
 */
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ResourcesTestSupport.h"
#include "data/resources/AssetBundleWebRequestOperation.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace asset_bundle_web_request_operation_tests {

using bundles::WebRequestResult;
using SizeOperation = AssetBundleWebRequestOperation<std::uint64_t>;

// A downloader that answers each request, one frame after it starts, with the next scripted
// result, and records the bundle path each request would use and when it came.
class ScriptedDownloader {
public:
    struct Call {
        std::string path;
        double time = 0.0;
    };

    ScriptedDownloader(engine::Engine& engine, const AssetBundlePath& paths)
        : m_engine(engine), m_paths(paths) {}

    void Script(std::vector<WebRequestResult> results) { m_results.assign(results.begin(), results.end()); }

    // The returned function captures this object by pointer, so the downloader has to outlive any
    // operation still using it. The hash is ignored because no script depends on it.
    SizeOperation::Downloader Make() {
        return [this](const std::string& name, const bundles::Hash128&, SizeOperation::Report report) {
            return Run(name, std::move(report));
        };
    }

    std::vector<Call> calls;

private:
    // Name and report are taken by value: a coroutine keeps its by-value parameters in its frame,
    // so they are still valid after the wait for the next frame.
    engine::Routine Run(std::string name, SizeOperation::Report report) {
        // Recorded before the wait, so the path shows whether the bundle had already fallen back
        // when this request began.
        calls.push_back({m_paths.GetRemoteAssetBundlePath(name), m_engine.Time().unscaledTime});
        co_await engine::NextFrame{};
        // InProgress stands for a request that ends without reporting. An exhausted script gives
        // the same, so surplus attempts see silence rather than a read from an empty queue.
        const WebRequestResult result = m_results.empty() ? WebRequestResult::InProgress : m_results.front();
        if (!m_results.empty()) {
            m_results.pop_front();
        }
        if (result != WebRequestResult::InProgress) {
            // A failure reports 0 bytes, so a value of 1234 can only have come from a success.
            report(result == WebRequestResult::Success ? 1234u : 0u, result);
        }
    }

    engine::Engine& m_engine;
    const AssetBundlePath& m_paths;
    std::deque<WebRequestResult> m_results;
};

class WebRequestOperationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetResourcesState(managers);
        managers.Bundles().Paths().AssetBundlesFolderURI("http://store.test");
        managers.Bundles().Paths().Platform(RuntimePlatform::Android);
    }
    void TearDown() override { ClearResourcesState(); }

    // Runs one operation on `name` to its end; the outcome goes to `value` / `error`.
    void Run(const std::string& name, int frameLimit = 400) {
        // Both callbacks store their argument and also count the call, which lets the tests tell
        // one notification from several.
        operation = std::make_shared<SizeOperation>(
            managers.Bundles().Paths(), name, bundles::Hash128{},
            [this](const std::uint64_t& bytes) { value = bytes, ++completions; },
            [this](const std::string& message) { error = message, ++errors; });
        auto& runner = engine.CreateGameObject("runner").AddComponent<RoutineRunner>();
        const engine::RoutineHandle handle = runner.StartRoutine(operation->Download(downloader.Make()));
        // A fatal assertion in a helper leaves only the helper; the calling test goes on to its
        // own checks. The frame limit keeps an operation that never ends from hanging the run.
        ASSERT_TRUE(TickUntil(
            engine, [&] { return !handle.IsRunning(); }, "the operation", frameLimit));
    }

    testing_support::TempFolder temp;
    ResourceManagers managers{SettingsIn(temp.Path() / "settings")};
    engine::Engine engine;
    // Keeps references to the engine and to the path object inside managers, so both must be
    // declared above it.
    ScriptedDownloader downloader{engine, managers.Bundles().Paths()};
    std::shared_ptr<SizeOperation> operation;
    std::optional<std::uint64_t> value;
    std::optional<std::string> error;
    int completions = 0;
    int errors = 0;
};

TEST_F(WebRequestOperationTest, FiveConnectionErrorsEndWithTheAttemptsMessageAfterGrowingWaits) {
    downloader.Script(std::vector<WebRequestResult>(5, WebRequestResult::ConnectionError));
    Run("map");
    EXPECT_EQ(completions, 0);
    ASSERT_EQ(errors, 1);
    EXPECT_EQ(*error, "ConnectionError: Can't download bundle [map] with [5] attempts.");
    ASSERT_EQ(downloader.calls.size(), 5u);
    // Each retry waits longer than the one before, measured in frame time.
    double previousGap = 0.0;
    // Five calls leave four gaps. The index doubles as the retry number: the gap between calls[0]
    // and calls[1] is compared with RetryDelaySeconds(1).
    for (std::size_t call = 1; call < downloader.calls.size(); ++call) {
        const double gap = downloader.calls[call].time - downloader.calls[call - 1].time;
        EXPECT_GT(gap, previousGap) << "retry " << call;
        // The small tolerance absorbs rounding in the difference of two frame times.
        EXPECT_GE(gap, SizeOperation::RetryDelaySeconds(static_cast<int>(call)) - 1e-3) << "retry " << call;
        previousGap = gap;
    }
}

TEST_F(WebRequestOperationTest, SuccessOnTheThirdAttemptCompletesOnceWithTheReportedValue) {
    downloader.Script({WebRequestResult::ConnectionError, WebRequestResult::DataProcessingError,
                       WebRequestResult::Success});
    Run("map");
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 1234u);
    EXPECT_EQ(downloader.calls.size(), 3u);
}

TEST_F(WebRequestOperationTest, ADownloaderThatNeverReportsCountsAsAFailedAttempt) {
    // The first request ends without a report. The operation must notice this from the routine's
    // end and try again, hence two calls.
    downloader.Script({WebRequestResult::InProgress, WebRequestResult::Success});
    Run("map");
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(downloader.calls.size(), 2u);
}

TEST_F(WebRequestOperationTest, MissingBundleFallsBackToVersionZeroForThatBundleOnlyWithFreshAttempts) {
    // Call 0 misses under version 57. Calls 1 to 4 fail under version 0 and call 5 succeeds as the
    // fifth fallback attempt. If the miss counted against the same five attempts, the operation
    // would give up before call 5.
    downloader.Script({WebRequestResult::ProtocolError, WebRequestResult::ConnectionError,
                       WebRequestResult::ConnectionError, WebRequestResult::ConnectionError,
                       WebRequestResult::ConnectionError, WebRequestResult::Success});
    Run("map");
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(completions, 1) << "the fallback gets a full set of five attempts";
    ASSERT_EQ(downloader.calls.size(), 6u);
    EXPECT_EQ(downloader.calls[0].path, "http://store.test/Main/DefaultQuality/Android/57/map");
    EXPECT_EQ(downloader.calls[1].path, "http://store.test/Main/DefaultQuality/Android/0/map");
    EXPECT_GT(downloader.calls[1].time, downloader.calls[0].time) << "the fallback request waits too";
    EXPECT_TRUE(managers.Bundles().Paths().UseDefaultAssetBundlePath("map"));
    EXPECT_FALSE(managers.Bundles().Paths().UseDefaultAssetBundlePath("boosters"));
    EXPECT_EQ(managers.Bundles().Paths().GetRemoteAssetBundlePath("boosters"),
              "http://store.test/Main/DefaultQuality/Android/57/boosters")
        << "one missing bundle does not redirect the others";
}

TEST_F(WebRequestOperationTest, MissingAlsoUnderVersionZeroEndsWithTheNotFoundMessage) {
    // One miss under 57 and one under 0 make two calls; a second miss is final and is not retried.
    downloader.Script({WebRequestResult::ProtocolError, WebRequestResult::ProtocolError});
    Run("map");
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(*error, "ProtocolError: bundle with name [map] not found on server.");
    EXPECT_EQ(downloader.calls.size(), 2u);
}

TEST_F(WebRequestOperationTest, MissingWhileAlreadyFallingBackEndsAtOnce) {
    // Marked before the start, so the first request already uses version 0 and there is nothing
    // left to fall back to.
    managers.Bundles().Paths().SetUseDefaultAssetBundlePath("map");
    downloader.Script({WebRequestResult::ProtocolError});
    Run("map");
    EXPECT_EQ(*error, "ProtocolError: bundle with name [map] not found on server.");
    EXPECT_EQ(downloader.calls.size(), 1u);
}

TEST_F(WebRequestOperationTest, DownloadAfterASuccessEndsAtOnceWithoutCallingAnything) {
    downloader.Script({WebRequestResult::Success});
    Run("map");
    ASSERT_EQ(completions, 1);
    auto& runner = engine.CreateGameObject("again").AddComponent<RoutineRunner>();
    const engine::RoutineHandle again = runner.StartRoutine(operation->Download(downloader.Make()));
    // No tick happens between start and check, so the routine has to finish within the
    // StartRoutine call itself.
    EXPECT_FALSE(again.IsRunning());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(downloader.calls.size(), 1u);
}

TEST_F(WebRequestOperationTest, ABundleNameThatIsNotAPlainFileNameIsRefusedWithoutARequest) {
    for (const std::string name : {"../secrets", "a/b", "..", "c:\\x"}) {
        // Calls and error outlive one pass of the loop. Without clearing them, a result left by
        // the previous name could decide this one.
        downloader.calls.clear();
        error.reset();
        Run(name);
        // The refusal arrives through the error callback like any other failure, but before the
        // downloader is called.
        EXPECT_EQ(error, "Bundle name [" + name + "] is not a valid bundle name.") << name;
        EXPECT_TRUE(downloader.calls.empty()) << name;
    }
    EXPECT_EQ(completions, 0);
}

}  // namespace asset_bundle_web_request_operation_tests
}  // namespace fd::test
