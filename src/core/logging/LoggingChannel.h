#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fd {

// Log channels. A message names one channel (or a combination); it is written only when the
// channel shares a flag with the active mask (see Logging).
enum class LoggingChannel : std::int32_t {
    None = 0,
    Debug = 1,
    Editor = 2,
    Core = 4,
    Commands = 8,
    Saves = 16,
    Network = 32,
    Ui = 64,
    Camera = 128,
    Sounds = 256,
    Mechanics = 512,
    Quests = 1024,
    Events = 2048,
    Map = 4096,
    Buildings = 8192,
    Tutorial = 16384,
    SpriteAtlases = 32768,
    AssetBundles = 65536,
    Facebook = 131072,
    Analytics = 262144,
    Purchases = 524288,
    Ads = 1048576,
    Notification = 2097152,
    Prompts = 4194304,
    Orbs = 8388608,
    All = 16777215,  // all 24 flags
};

constexpr LoggingChannel operator|(LoggingChannel a, LoggingChannel b) {
    return static_cast<LoggingChannel>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

constexpr LoggingChannel operator&(LoggingChannel a, LoggingChannel b) {
    return static_cast<LoggingChannel>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

constexpr LoggingChannel operator~(LoggingChannel a) {
    return static_cast<LoggingChannel>(~static_cast<std::int32_t>(a));
}

constexpr LoggingChannel& operator|=(LoggingChannel& a, LoggingChannel b) {
    a = a | b;
    return a;
}

// The channel's name: "Network" for one flag; the names of its flags in ascending order joined by
// ", " for a combination ("Debug, Network"); "None" for 0 and "All" for all 24 flags. A value with
// bits outside the 24 flags has no name and is written as its decimal number.
std::string ToString(LoggingChannel channel);
// The name of a single flag ("Network"), without building a string; empty for any other value.
std::string_view ChannelName(LoggingChannel channel);

}  // namespace fd
