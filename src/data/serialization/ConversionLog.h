#pragma once

#include <string>
#include <vector>

#include "core/logging/LoggingChannel.h"

namespace fd {

// Log lines of a conversion. The game's log is main-thread only, while conversions also run on
// workers: a conversion's ConversionContext keeps the lines its readers write, and the owner
// replays them on the main thread.
class ConversionLog final {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level = Level::Info;
        LoggingChannel channel = LoggingChannel::None;
        std::string message;
    };

    // Logs `lines` (main thread).
    static void Replay(const std::vector<Line>& lines);
};

}  // namespace fd
