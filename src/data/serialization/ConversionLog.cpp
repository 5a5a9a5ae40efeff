#include "data/serialization/ConversionLog.h"

#include <utility>

#include "core/logging/Logging.h"

namespace fd {
namespace {

std::vector<ConversionLog::Line>*& Current() {
    thread_local std::vector<ConversionLog::Line>* current = nullptr;
    return current;
}

void LogNow(const ConversionLog::Line& line) {
    switch (line.level) {
        case ConversionLog::Level::Info: FD_LOG(line.channel, line.message); break;
        case ConversionLog::Level::Warning: FD_LOG_WARNING(line.channel, line.message); break;
        case ConversionLog::Level::Error: FD_LOG_ERROR(line.channel, line.message); break;
    }
}

}  // namespace

void ConversionLog::Write(Level level, LoggingChannel channel, std::string message) {
    Line line{level, channel, std::move(message)};
    if (std::vector<Line>* collector = Current()) {
        collector->push_back(std::move(line));
        return;
    }
    LogNow(line);
}

ConversionLog::Collect::Collect() : m_previous(Current()) {
    Current() = &m_lines;
}

ConversionLog::Collect::~Collect() {
    Current() = m_previous;
}

std::vector<ConversionLog::Line> ConversionLog::Collect::Take() {
    return std::exchange(m_lines, {});
}

void ConversionLog::Replay(const std::vector<Line>& lines) {
    for (const Line& line : lines) {
        LogNow(line);
    }
}

}  // namespace fd
