#pragma once

#include <map>
#include <string_view>

#include "core/logging/Logging.h"
#include "core/logging/LoggingChannel.h"
#include "platform/engine/Color.h"

namespace fd {

// Settings asset of the logger: a colour per channel and a channel mask. The field names are
// the asset's stored names. A new asset has no colours and mask None.
class LoggingSettings {
public:
    static constexpr std::string_view kAssetName = "LoggingSettings";

    // A new table on each call: the same channels, each colour as six upper-case hexadecimal
    // digits, two each for red, green and blue on the 0-255 scale (rounded to nearest, components
    // clamped to 0..1, NaN read as 0); alpha is dropped. Pure red gives "FF0000".
    Logging::ColorTable Channels() const;
    LoggingChannel ActiveChannels() const { return _activeChannels; }

    // Makes the asset's mask the active and stored one (Logging::SetChannels), then logs
    // "Applied logs channels: <names>" on the Editor channel. An editor tool; game code does not
    // call it.
    void Apply() const;

    void SetChannelColor(LoggingChannel channel, const engine::Color& color) {
        _channelsSettings[channel] = color;
    }
    void SetActiveChannels(LoggingChannel mask) { _activeChannels = mask; }
    const std::map<LoggingChannel, engine::Color>& ChannelsSettings() const { return _channelsSettings; }

private:
    // The stored field names of the settings asset.
    std::map<LoggingChannel, engine::Color> _channelsSettings;  // NOLINT(readability-identifier-naming)
    LoggingChannel _activeChannels = LoggingChannel::None;      // NOLINT(readability-identifier-naming)
};

}  // namespace fd
