#pragma once

#include <string_view>

#include "contracts/ui/popups/IPopupManager.h"

namespace fd {

// The download popup's settings: it shows the size of the high-quality bundles and asks before
// downloading them. No content of its own.
class DownloadPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "DownloadPopupView";
    std::string_view PopupKind() const override { return kPopupKind; }
};

}  // namespace fd
