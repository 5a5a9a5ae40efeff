#pragma once

#include <string_view>

#include "contracts/ui/popups/IPopupManager.h"

namespace fd {

// The popup that celebrates a bought worker; the workers service shows it after a successful
// purchase of a worker lot, unless one is shown already.
class CongratulationsWorkerPopUpSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "CongratulationsWorkerPopUp";
    std::string_view PopupKind() const override { return kPopupKind; }
};

}  // namespace fd
