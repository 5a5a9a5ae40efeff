#pragma once

#include <string_view>

namespace fd {

namespace vendor {
class IAnalyticsConsent;
}

// The player's answer to the data-collection question of the agreement popup, kept in the
// engine's preference store under a global key: 1 accepted, anything else (or no answer) not.
class AnalyticsConsent final {
public:
    static constexpr std::string_view kCollectingDataFlagKey = "CollectingDataFlagKey";

    // Read anew on every call, so a withdrawn answer counts at once.
    static bool PlayerAcceptedDataCollection();
    // Hands the player's answer to the analytics service: with data collection accepted, grants ad
    // storage, analytics storage, ad user data and ad personalisation and enables collection;
    // otherwise denies them and disables collection.
    static void ApplyTo(vendor::IAnalyticsConsent& analytics);
};

}  // namespace fd
