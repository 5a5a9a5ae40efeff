#include <string>
#include <vector>

#include "frametrace/FrameTrace.h"

#include <gtest/gtest.h>

namespace fd::frametrace::test {
namespace {

constexpr std::uint64_t kStart = 0x1000;
constexpr std::uint64_t kReady = 0x2000;

FrameTrace TraceOf(const std::vector<std::string>& lines, long settle) {
    FrameTrace trace({kStart, kReady, settle});
    for (const std::string& line : lines) {
        trace.Feed(line);
    }
    trace.Finish();
    return trace;
}

TEST(FrameTraceTest, CountsWhatEachFrameTouchesFromOneStartToTheNext) {
    const FrameTrace trace = TraceOf(
        {
            "==12== Lackey, an example Valgrind tool",  // valgrind's own lines and the start before
            "I  00000500,3",                            // the first frame are not counted
            " L 7ff000,8",
            "I  00001000,4\n",  // frame 0
            " S 0000a03c,8",    // runs over the line's end: two lines, one page
            " M 0000a040,4",
            " L 0000bffc,8",  // over the page's end: two lines, two pages
            "I  00001004,2", "I  00001040,5",
            "I  0000107e,4",  // an instruction over a line's end
            "I  00001000,4",  // frame 1
            " X 0000c000,4",  // not an access
            " L zz,4",
            "I  00001000,4",  // frame 2: only its start
        },
        0);
    const auto& frames = trace.Frames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].instructions, 4);
    EXPECT_EQ(frames[0].codeLines, 3);
    EXPECT_EQ(frames[0].codePages, 1);
    EXPECT_EQ(frames[0].dataLines, 4);
    EXPECT_EQ(frames[0].dataPages, 3);
    EXPECT_EQ(frames[1].instructions, 1);
    EXPECT_EQ(frames[1].dataLines, 0);
    EXPECT_EQ(frames[2].instructions, 1);
}

TEST(FrameTraceTest, IdleFramesStartAfterTheReadyFrameAndItsSettleAndLeaveTheLastOut) {
    std::vector<std::string> lines;
    for (int frame = 0; frame < 8; ++frame) {
        lines.push_back("I  00001000,4");
        if (frame == 2) {
            lines.push_back("I  00002000,4");
        }
        lines.push_back(" L 00009000,8");
        if (frame % 2 == 0) {
            lines.push_back(" S 00009100,8");
        }
        if (frame == 2) {
            lines.push_back("I  00002000,4");  // ready runs again: the first frame counts
        }
    }
    lines.push_back("I  00003000,4");
    const FrameTrace trace = TraceOf(lines, 2);
    // Ready in frame 2; idle from frame 4 to 6, frame 7 is the last.
    std::vector<bool> idle;
    for (const FrameCounts& frame : trace.Frames()) {
        idle.push_back(frame.idle);
    }
    EXPECT_EQ(idle, (std::vector<bool>{false, false, false, false, true, true, true, false}));
    EXPECT_EQ(trace.IdleFrames(), 3);
    EXPECT_EQ(trace.IdleData().at(0x9000), 3);
    EXPECT_EQ(trace.IdleData().at(0x9100), 2);  // frames 4 and 6
    EXPECT_EQ(trace.IdleCode().at(kStart), 3);
    EXPECT_FALSE(trace.IdleCode().contains(0x3000));  // ran in the last frame only
}

TEST(FrameTraceTest, WithoutReadyNoFrameIsIdle) {
    const FrameTrace trace = TraceOf({"I  00001000,4", " L 00009000,8", "I  00001000,4", "I  00001000,4"}, 0);
    EXPECT_EQ(trace.Frames().size(), 3u);
    EXPECT_EQ(trace.IdleFrames(), 0);
    EXPECT_EQ(IdleMedian(trace.Frames(), &FrameCounts::instructions), 0);
}

TEST(FrameTraceTest, IdleMedianTakesOnlyIdleFrames) {
    std::vector<FrameCounts> frames(5);
    const std::vector<long> instructions{100, 5, 7, 9, 1000};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].instructions = instructions[i];
        frames[i].idle = i > 0 && i < 4;
    }
    EXPECT_EQ(IdleMedian(frames, &FrameCounts::instructions), 7);
    frames[3].idle = false;
    EXPECT_EQ(IdleMedian(frames, &FrameCounts::instructions), 6);
}

}  // namespace
}  // namespace fd::frametrace::test
