#include "core/logging/Logging.h"

#include <cstdint>
#include <utility>

#include "core/logging/VantorLogsProvider.h"
#include "platform/engine/PlayerPrefs.h"

namespace fd {
namespace {

struct LoggingState {
    Logging::ColorTable colors;
    VantorLogsProvider provider;
    LoggingChannel activeChannels = LoggingChannel::None;
};

LoggingState& State() {
    static LoggingState state;
    return state;
}

LoggingChannel SavedChannels() {
    const auto all = static_cast<std::int32_t>(LoggingChannel::All);
    if (!engine::PlayerPrefs::HasKey(Logging::kPrefsChannelsKey)) {
        return LoggingChannel::All;
    }
    return static_cast<LoggingChannel>(engine::PlayerPrefs::GetInt(Logging::kPrefsChannelsKey, all));
}

}  // namespace

LoggingChannel Logging::ActiveChannels() {
    return State().activeChannels;
}

void Logging::ActiveChannels(LoggingChannel mask) {
    State().activeChannels = mask;
}

bool Logging::IsActive(LoggingChannel channel) {
    return (channel & State().activeChannels) != LoggingChannel::None;
}

void Logging::Initialize(const ColorTable& colors) {
    State().colors = colors;
    SetChannels(SavedChannels());
}

void Logging::SetChannels(LoggingChannel activeChannels) {
    State().activeChannels = activeChannels;
    engine::PlayerPrefs::SetInt(kPrefsChannelsKey, static_cast<std::int32_t>(activeChannels));
}

void Logging::LogException(std::exception_ptr exception, LoggingChannel channel) {
    if (IsActive(channel)) {
        State().provider.WriteToConsole(std::move(exception), engine::LogType::Exception);
    }
}

void Logging::LogException(LoggingChannel channel, std::exception_ptr exception) {
    LogException(std::move(exception), channel);
}

void Logging::Write(engine::LogType type, LoggingChannel channel, std::string_view text,
                    const engine::Object* context) {
    LoggingState& state = State();
    const auto color = state.colors.find(channel);
    const std::string_view colorText =
        color != state.colors.end() ? std::string_view(color->second) : kDefaultColor;

    const std::string_view name = ChannelName(channel);
    std::string entry;
    entry.reserve(text.size() + colorText.size() + 24 + (name.empty() ? 64 : name.size()));
    entry += "<color=#";
    entry += colorText;
    entry += "><b>[";
    if (name.empty()) {
        entry += ToString(channel);
    } else {
        entry += name;
    }
    entry += "]</b></color> ";
    entry += text;
    // Only the informational, warning and error severities come here, which the engine log takes
    // as they are; the finished line is handed over, not copied.
    engine::Log::Write(type, std::move(entry), context);
}

}  // namespace fd
