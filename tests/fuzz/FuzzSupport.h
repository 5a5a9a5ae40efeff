#pragma once

// What every fuzz target shares: quiet logging that still runs every logging path, and a check
// that stops the run (as a crash libFuzzer records) when a property of a reader does not hold.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/engine/Log.h"

namespace fd::fuzz {

// Engine log entries go to a sink that drops them, so that nothing is printed per input while the
// log lines are still made (and masked) as in the game.
inline void QuietEngineLog() {
    static const int token = engine::Log::AddSink([](const engine::LogEntry&) {});
    (void)token;
}

// Ends the run with `what` when `condition` does not hold.
inline void Require(bool condition, std::string_view what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz property failed: %.*s\n", static_cast<int>(what.size()), what.data());
        std::abort();
    }
}

}  // namespace fd::fuzz
