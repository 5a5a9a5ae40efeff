#pragma once

#include <string_view>

#include "contracts/ui/popups/IPopupManager.h"

namespace fd {

// The popup that offers to skip a consumer's timer, as far as the map views ask whether it is
// shown (IsPopupActive<SkipTimerPopupSettings>). Its content comes with the popup.
class SkipTimerPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "SkipTimerPopupView";
    std::string_view PopupKind() const override { return kPopupKind; }
};

}  // namespace fd
