#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace fd::engine {
namespace {

TEST(EngineLog, CaptureSeesEntriesInOrderWithSeverity) {
    ScopedLogCapture capture;
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Entries()[0].type, LogType::Log);
    EXPECT_EQ(capture.Entries()[1].type, LogType::Warning);
    EXPECT_EQ(capture.Entries()[2].type, LogType::Error);
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"one", "two", "three"}));
}

TEST(EngineLog, DisabledLogReachesNoSink) {
    ScopedLogCapture capture;
    Log::SetEnabled(false);
    Log::Info("hidden");
    Log::SetEnabled(true);
    Log::Info("shown");
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"shown"}));
}

}  // namespace
}  // namespace fd::engine
