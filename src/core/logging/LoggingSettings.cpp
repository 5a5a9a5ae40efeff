/*
 * Converts the settings asset's colours into the text table the logger takes, and hands the
 * asset's mask to the logger.
 */
#include "core/logging/LoggingSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fd {
namespace {

int ToByte(float component) {
    // Tested first because clamp passes NaN through and lround has no defined result for it.
    if (std::isnan(component)) {
        return 0;
    }
    // 0.5 becomes 127.5, which rounds away from zero to 128, written "80".
    return static_cast<int>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

void AppendHexByte(std::string& out, int value) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    out += kDigits[static_cast<std::size_t>(value >> 4)];
    out += kDigits[static_cast<std::size_t>(value & 0xF)];
}

std::string ToHexRgb(const engine::Color& color) {
    std::string text;
    text.reserve(6);
    AppendHexByte(text, ToByte(color.r));
    AppendHexByte(text, ToByte(color.g));
    AppendHexByte(text, ToByte(color.b));
    return text;
}

}  // namespace

Logging::ColorTable LoggingSettings::Channels() const {
    Logging::ColorTable channels;
    for (const auto& [channel, color] : _channelsSettings) {
        channels.emplace(channel, ToHexRgb(color));
    }
    return channels;
}

void LoggingSettings::Apply() const {
    // The mask is set first, so the next line is filtered by the new mask and appears only if that
    // includes Editor.
    Logging::SetChannels(_activeChannels);
    FD_LOG(LoggingChannel::Editor, "Applied logs channels: " + ToString(_activeChannels));
}

}  // namespace fd
