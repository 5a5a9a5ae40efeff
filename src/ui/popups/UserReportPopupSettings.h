#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/popups/BasePopupSettings.h"

namespace fd {

// Opens the user report popup, which shows texts of its own: the title and message are kept as
// given, and the button texts are not supported (reading one logs "Not supported field" on the
// Debug channel and gives an empty text).
class UserReportPopupSettings final : public BasePopupSettings {
public:
    static constexpr std::string_view kPopupKind = "UserReportPopupView";
    std::string_view PopupKind() const override { return kPopupKind; }

    std::optional<std::string> ConfirmButtonText(const PopupTexts& texts) const override;
    std::optional<std::string> CancelButtonText(const PopupTexts& texts) const override;
};

}  // namespace fd
