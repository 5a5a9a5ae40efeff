#pragma once

#include <string_view>

#include "core/localization/MLSTextUtility.h"

namespace fd {

class LocalizationMLS;

// Plain keys of the multi-language system.
class LocalizationKeys final {
public:
    static constexpr std::string_view StartTurnMessage = "START_TURN";
    static constexpr std::string_view BestWordLabel = "BEST_WORD";
    static constexpr std::string_view MainScreenFun = "MAIN_SCREEN_FUN";
    static constexpr std::string_view TimeKey = "TIME_";
    static constexpr std::string_view WORLDS_RES = "WORLDS_RES";
    static constexpr std::string_view DISPLAY_HINT = "DISPLAY_HINT";

    // Unit names translated from "TIME_NONE", "TIME_D", "TIME_H", "TIME_M", "TIME_S", "TIME_MS"
    // and "TIME_DELIMETER" through `localization`; the defaults without one.
    static MultiLanguageSystem::TimeValuesString GetTimeLocalizeClass(const LocalizationMLS* localization);
};

}  // namespace fd
