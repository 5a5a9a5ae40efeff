#pragma once

#include <string_view>

#include "contracts/ui/popups/IPopupManager.h"

namespace fd {

// The graphics quality confirmation popup's settings: set for a change to default quality, clear
// for a change to high quality whose bundles are all cached.
class QualityPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "QualityPopup";
    std::string_view PopupKind() const override { return kPopupKind; }
    bool ChangeToLowQualityGraphic = false;
};

}  // namespace fd
