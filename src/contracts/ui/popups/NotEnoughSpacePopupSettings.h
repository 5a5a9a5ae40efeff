#pragma once

#include <string_view>

#include "contracts/ui/popups/IPopupManager.h"

namespace fd {

// The settings of the popup that tells the player the warehouse is full; its confirm button
// reports Ok. No content of its own. Its view comes with the warehouse's panels; until then it is
// named by its kind.
class NotEnoughSpacePopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "NotEnoughSpacePopupView";
    std::string_view PopupKind() const override { return kPopupKind; }
};

}  // namespace fd
