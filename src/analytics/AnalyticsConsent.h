#pragma once

#include <string_view>

namespace fd {

// The player's answer to the data-collection question of the agreement popup, kept in the
// engine's preference store under a global key: 1 accepted, anything else (or no answer) not.
class AnalyticsConsent final {
public:
    static constexpr std::string_view kCollectingDataFlagKey = "CollectingDataFlagKey";

    // Read anew on every call, so a withdrawn answer counts at once.
    static bool PlayerAcceptedDataCollection();
};

}  // namespace fd
