#pragma once
// Splits a memory trace of a program (valgrind's lackey tool with --trace-mem=yes: a line
// "I  ADDRESS,SIZE" for each instruction run and " L|S|M ADDRESS,SIZE" for each load, store or
// both) into frames, each starting where the instruction at one address runs, and counts what each
// frame touches: instructions, distinct 64-byte lines and 4 KB pages of code and of data. The idle
// frames are those from `settleFrames` after the first frame that runs the `ready` address to the
// one before the last (the last frame holds whatever ran after it, such as the quit).
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace fd::frametrace {

struct FrameCounts {
    long instructions = 0;
    long codeLines = 0;
    long dataLines = 0;
    long codePages = 0;
    long dataPages = 0;
    bool idle = false;
};

class FrameTrace {
public:
    struct Options {
        std::uint64_t frameStart = 0;
        std::uint64_t ready = 0;
        long settleFrames = 60;
    };

    explicit FrameTrace(Options options);

    // One line of the trace; lines of any other shape (valgrind's own messages) are skipped.
    void Feed(std::string_view line);
    // Ends the trace: the frame still open is counted, but never as an idle one.
    void Finish();

    const std::vector<FrameCounts>& Frames() const { return m_frames; }
    long IdleFrames() const { return m_idleFrames; }
    // For each instruction and each data address the idle frames touched: in how many of them.
    const std::unordered_map<std::uint64_t, long>& IdleCode() const { return m_idleCode; }
    const std::unordered_map<std::uint64_t, long>& IdleData() const { return m_idleData; }

private:
    void CloseFrame(bool last);

    Options m_options;
    bool m_inFrame = false;
    long m_readyFrame = -1;
    long m_idleFrames = 0;
    FrameCounts m_current;
    std::unordered_set<std::uint64_t> m_code;
    std::unordered_set<std::uint64_t> m_data;
    std::vector<FrameCounts> m_frames;
    std::unordered_map<std::uint64_t, long> m_idleCode;
    std::unordered_map<std::uint64_t, long> m_idleData;
};

// The median of one figure over the idle frames (0 without any).
double IdleMedian(const std::vector<FrameCounts>& frames, long FrameCounts::*figure);

}  // namespace fd::frametrace
