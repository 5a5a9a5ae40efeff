#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "vocabulary/Result.h"

namespace fd {

// The player's switches, stored as one JSON object under "PlayerGameSettings", each member under
// its own name.
struct ToggleSettings {
    bool IsMusicEnabled = true;
    bool IsEffectsEnabled = true;
    bool IsPushNotificationsEnabled = true;
    bool IsHighQualityGraphic = false;
    bool GraphicWasChanged = false;

    friend bool operator==(const ToggleSettings&, const ToggleSettings&) = default;
};

// The preference store's object form (see IGamePrefs::GetObject).
Result<bool> ReadJsonText(std::string_view text, ToggleSettings& into);
std::string WriteJsonText(const ToggleSettings& value);

}  // namespace fd
