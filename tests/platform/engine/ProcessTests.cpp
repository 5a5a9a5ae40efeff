#include <csignal>

#include "platform/engine/Process.h"

#include <gtest/gtest.h>

namespace fd::engine {
namespace {

extern "C" void StopOnSignal(int /*signal*/) {
    Process::RequestStop();
}

// A stop request (as the SIGINT/SIGTERM handler makes it) reaches the newest live run only, and an
// earlier run is asked again once the newer one has ended.
TEST(Process, AStopRequestReachesTheNewestLiveRunOnly) {
    Process outer;
    {
        Process inner;
        Process::RequestStop();
        EXPECT_TRUE(inner.StopRequested().load());
        EXPECT_FALSE(outer.StopRequested().load()) << "an older run saw the newer run's stop";
    }
    EXPECT_FALSE(outer.StopRequested().load());
    Process::RequestStop();
    EXPECT_TRUE(outer.StopRequested().load());

    Process fresh;
    EXPECT_FALSE(fresh.StopRequested().load()) << "a new run started asked to stop";
}

TEST(Process, ASignalHandlerStopsTheRun) {
    Process run;
    const auto previous = std::signal(SIGUSR1, StopOnSignal);
    ASSERT_NE(previous, SIG_ERR);
    ASSERT_EQ(std::raise(SIGUSR1), 0);
    std::signal(SIGUSR1, previous);
    EXPECT_TRUE(run.StopRequested().load());
}

}  // namespace
}  // namespace fd::engine
