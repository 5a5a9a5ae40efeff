#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace fd::engine {

// The state of one run of the program that code reaches without injection: today the game log's
// channel state (the active channel mask and the channels' colours), which every log call reads
// before it builds a line, on any thread. Game code keeps no such state of its own; a service
// that outlives game scenes belongs to the game's process state and is injected.
//
// The executable makes one at the start of main, and each whole-game fixture makes its own, so a
// run starts with every channel off and nothing of an earlier run. Processes nest: the newest live
// one is served, and the one before it is served again when it ends. A program that makes none
// (a unit test program) is served one made at first use. Made and ended on the main thread; the
// mask is read on any thread.
class Process final {
public:
    struct LogState {
        std::int32_t activeChannels = 0;
        std::map<std::int32_t, std::string> colors;
    };

    Process();
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    LogState& Log() { return m_log; }

    // The log state of the newest live process (or of the one made at first use).
    static LogState& ServedLog();

private:
    LogState m_log;
    Process* m_previous;
};

}  // namespace fd::engine
