#pragma once

#include <string_view>

#include "contracts/ui/popups/IPopupManager.h"

namespace fd {

// The settings of the popup that tells the player the warehouse is full (WarehousePopUpView); its
// confirm button reports Ok when the warehouse can be enlarged, Cancel when it is at its last level.
// No content of its own: the view's texts are its own.
class NotEnoughSpacePopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "NotEnoughSpacePopupView";
    std::string_view PopupKind() const override { return kPopupKind; }
};

}  // namespace fd
