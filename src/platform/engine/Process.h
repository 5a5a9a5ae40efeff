#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

namespace fd::engine {

// The state of one run of the program that code reaches without injection: the game log's channel
// state (the active channel mask and the channels' colours), which every log call reads before it
// builds a line, on any thread; the counter of the run's local ids, which value records draw from
// as they are made, on any thread (JSON readers make them on workers); and the run's stop request,
// which a signal handler sets and which can reach nothing else. Game code keeps no such state of its own; a
// service that outlives game scenes belongs to the game's process state and is injected.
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

    // Whether this run was asked to stop; a frame loop polls it, and the run may set it itself.
    std::atomic<bool>& StopRequested() { return m_stopRequested; }

    // The log state of the newest live process (or of the one made at first use).
    static LogState& ServedLog();
    // The next local id of the newest live process (or of the one made at first use): 1 first in
    // each run, then counting up. Any thread.
    static int NextUniqueId();
    // Asks the newest live process to stop (nothing when none lives). Safe in a signal handler:
    // it touches lock-free atomics only.
    static void RequestStop();

private:
    LogState m_log;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<int> m_uniqueIds{0};
    Process* m_previous;

    static Process& Served();
};

}  // namespace fd::engine
