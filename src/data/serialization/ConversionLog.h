#pragma once

#include <string>
#include <vector>

#include "core/logging/LoggingChannel.h"

namespace fd {

// Log lines of a conversion. The game's log is main-thread only, while conversions also run on
// workers: a conversion running inside a ConversionLog::Collect scope keeps its lines in that
// scope, and the owner replays them on the main thread; outside any scope a line is logged at once.
class ConversionLog final {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level = Level::Info;
        LoggingChannel channel = LoggingChannel::None;
        std::string message;
    };

    static void Write(Level level, LoggingChannel channel, std::string message);

    // Collects the lines written on this thread while it lives.
    class Collect final {
    public:
        Collect();
        ~Collect();
        Collect(const Collect&) = delete;
        Collect& operator=(const Collect&) = delete;
        std::vector<Line> Take();

    private:
        std::vector<Line> m_lines;
        std::vector<Line>* m_previous;
    };

    // Logs `lines` (main thread).
    static void Replay(const std::vector<Line>& lines);
};

}  // namespace fd
