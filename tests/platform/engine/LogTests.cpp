#include "platform/engine/Log.h"
#include "platform/engine/RichText.h"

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

namespace fd::engine {
namespace {

TEST(RichText, StripsTheMarkupTagsAndKeepsEverythingElse) {
    struct Row {
        const char* text;
        const char* plain;
    };
    const Row rows[] = {
        {"<color=#7fbfff>[Commands]</color> <b>AuthorizeCommand</b> execute.",
         "[Commands] AuthorizeCommand execute."},
        {"<size=12><i>small</i></size>", "small"},
        {"answer {\"a\":\"<b\"} 1 < 2 <unknown>", "answer {\"a\":\"<b\"} 1 < 2 <unknown>"},
        {"<color=red", "<color=red"},
        {"<color=a <b>x</b>", "<color=a x"},
        {"", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(StripRichText(row.text), row.plain) << row.text;
    }
}

TEST(RichText, TheCaptureGivesEntriesWithAndWithoutMarkup) {
    ScopedLogCapture capture;
    Log::Info("<b>Bold</b> plain");
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0], "<b>Bold</b> plain");
    EXPECT_EQ(capture.PlainMessages()[0], "Bold plain");
}

}  // namespace
}  // namespace fd::engine
