/*
 * Keeps a mask of active log channels and a colour per channel, and turns log calls into coloured
 * lines for the engine log. Mask and colours live in the process's log state, so all callers share
 * them. Initialize fills the colours and then restores the mask from the player preferences.
 * LogException tests the mask itself, while Write formats whatever it is given.
 */
#include "core/logging/Logging.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "core/logging/VantorLogsProvider.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Process.h"

namespace fd {
namespace {

// The channel state is the process's (engine::Process): a new run starts with every channel off.
engine::Process::LogState& State() {
    return engine::Process::ServedLog();
}

LoggingChannel SavedChannels() {
    const auto all = static_cast<std::int32_t>(LoggingChannel::All);
    // Without a saved choice every channel is on, unlike the state before Initialize.
    if (!engine::PlayerPrefs::HasKey(Logging::kPrefsChannelsKey)) {
        return LoggingChannel::All;
    }
    return static_cast<LoggingChannel>(engine::PlayerPrefs::GetInt(Logging::kPrefsChannelsKey, all));
}

}  // namespace

LoggingChannel Logging::ActiveChannels() {
    return static_cast<LoggingChannel>(State().activeChannels);
}

void Logging::ActiveChannels(LoggingChannel mask) {
    State().activeChannels = static_cast<std::int32_t>(mask);
}

bool Logging::IsActive(LoggingChannel channel) {
    // One shared bit is enough: with a mask of 6, a channel value of 2 passes, while 1 does not.
    return (channel & ActiveChannels()) != LoggingChannel::None;
}

void Logging::Initialize(const ColorTable& colors) {
    std::map<std::int32_t, std::string>& table = State().colors;
    // Clearing comes first because emplace keeps the colour of a channel already present, so a
    // second Initialize could not replace it.
    table.clear();
    for (const auto& [channel, color] : colors) {
        table.emplace(static_cast<std::int32_t>(channel), color);
    }
    // SetChannels also saves the mask, so a run without a saved choice stores All.
    SetChannels(SavedChannels());
}

void Logging::SetChannels(LoggingChannel activeChannels) {
    ActiveChannels(activeChannels);
    engine::PlayerPrefs::SetInt(kPrefsChannelsKey, static_cast<std::int32_t>(activeChannels));
}

void Logging::LogException(std::exception_ptr exception, LoggingChannel channel) {
    if (IsActive(channel)) {
        VantorLogsProvider().WriteToConsole(std::move(exception), engine::LogType::Exception);
    }
}

void Logging::LogException(LoggingChannel channel, std::exception_ptr exception) {
    LogException(std::move(exception), channel);
}

void Logging::Write(engine::LogType type, LoggingChannel channel, std::string_view text,
                    const engine::Object* context) {
    const std::map<std::int32_t, std::string>& colors = State().colors;
    // The lookup is by the exact number, so a combination of channels gets the default colour
    // unless the table lists that combination.
    const auto color = colors.find(static_cast<std::int32_t>(channel));
    const std::string_view colorText =
        color != colors.end() ? std::string_view(color->second) : kDefaultColor;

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
