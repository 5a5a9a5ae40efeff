/*
 * Sends each line to the log macro of its level, in list order; an empty list logs nothing.
 */
#include "data/serialization/ConversionLog.h"

#include "core/logging/Logging.h"

namespace fd {

void ConversionLog::Replay(const std::vector<Line>& lines) {
    for (const Line& line : lines) {
        switch (line.level) {
            case Level::Info: FD_LOG(line.channel, line.message); break;
            case Level::Warning: FD_LOG_WARNING(line.channel, line.message); break;
            case Level::Error: FD_LOG_ERROR(line.channel, line.message); break;
        }
    }
}

}  // namespace fd
