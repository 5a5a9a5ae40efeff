#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsValue.h"

namespace fd {

// What never leaves the game in an analytics event. The device id is the player's only login
// credential, so it is never sent (neither under "device_id" nor as any other text value), and
// addresses are cut before their query string, which may carry it.
class AnalyticsPrivacy final {
public:
    static constexpr std::string_view kDeviceIdParameter = "device_id";

    // The address up to (not including) the first "?".
    static std::string StripQueryString(std::string_view url);
    // An absolute address ("scheme://...") or a path ("/...").
    static bool LooksLikeUrl(std::string_view text);

    // Cuts the query string of address-like text values, then removes every parameter named
    // "device_id" and every text parameter that holds `deviceId` (empty: none). Returns the
    // number of parameters removed.
    static int Sanitize(analytics::ParameterMap& parameters, std::string_view deviceId);
    static int Sanitize(std::vector<analytics::FirebaseParameter>& parameters, std::string_view deviceId);
    // For one parameter: false when it must not be sent; `value` has its query string cut.
    static bool SanitizeOne(std::string_view name, analytics::Value& value, std::string_view deviceId);
};

}  // namespace fd
