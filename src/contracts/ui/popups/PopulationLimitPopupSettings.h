#pragma once

#include <string_view>

#include "contracts/ui/popups/IPopupManager.h"

namespace fd {

// The population limit popup's settings: no content of its own; the popup reads the city's
// population and its service limit when shown.
class PopulationLimitPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "PopulationLimitPopupView";
    std::string_view PopupKind() const override { return kPopupKind; }
};

}  // namespace fd
