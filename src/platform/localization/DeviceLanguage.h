#pragma once

#include <string>
#include <string_view>

namespace fd::localization {

// What the device says about its language: the English name of the system language
// ("Portuguese", or "Unknown" when the device does not say) and the name of the installed
// user-interface culture ("pt-BR"). The headless host sets both at start-up; tests set them and
// call Reset() in their set-up. Process-wide, main thread only.
class DeviceLanguage final {
public:
    static constexpr std::string_view kUnknown = "Unknown";

    static const std::string& SystemLanguage();
    static const std::string& UiCultureName();
    static bool IsUnknown() { return SystemLanguage() == kUnknown; }

    static void Set(std::string_view systemLanguage, std::string_view uiCultureName);
    // Back to "English" and "en".
    static void Reset();
};

}  // namespace fd::localization
