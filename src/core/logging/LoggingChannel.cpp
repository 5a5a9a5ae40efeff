/*
 * Turns channel values into text. Both functions treat the value as an unsigned bit pattern and
 * share one name table indexed by bit position, so ChannelName can return a view into that table
 * while ToString builds a new string.
 */
#include "core/logging/LoggingChannel.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace fd {
namespace {

// Entry i names the flag 1 << i, so the order must follow the enum: Network is 32, bit 5, the
// sixth name.
constexpr std::array<std::string_view, 24> kFlagNames = {
    "Debug",     "Editor",    "Core",     "Commands",      "Saves",        "Network",
    "Ui",        "Camera",    "Sounds",   "Mechanics",     "Quests",       "Events",
    "Map",       "Buildings", "Tutorial", "SpriteAtlases", "AssetBundles", "Facebook",
    "Analytics", "Purchases", "Ads",      "Notification",  "Prompts",      "Orbs",
};

}  // namespace

std::string_view ChannelName(LoggingChannel channel) {
    const auto bits = static_cast<std::uint32_t>(channel);
    // Clearing the lowest set bit leaves something only for combinations: 33 & 32 is 32.
    if (bits == 0 || (bits & (bits - 1)) != 0 || bits > static_cast<std::uint32_t>(LoggingChannel::All)) {
        return {};
    }
    return kFlagNames[static_cast<std::size_t>(std::countr_zero(bits))];
}

std::string ToString(LoggingChannel channel) {
    const auto bits = static_cast<std::uint32_t>(channel);
    const auto all = static_cast<std::uint32_t>(LoggingChannel::All);
    if (bits == 0) {
        return "None";
    }
    if (bits == all) {
        return "All";
    }
    if ((bits & ~all) != 0) {
        // Printed signed, so ~Network gives "-33".
        return std::to_string(static_cast<std::int32_t>(channel));
    }
    std::string names;
    for (std::size_t flag = 0; flag < kFlagNames.size(); ++flag) {
        if ((bits & (std::uint32_t{1} << flag)) != 0) {
            if (!names.empty()) {
                names += ", ";
            }
            names += kFlagNames[flag];
        }
    }
    return names;
}

}  // namespace fd
