#include "ui/popups/BasePopupSettings.h"

#include "core/localization/LocalizationUtils.h"
#include "ui/popups/PopupTexts.h"

namespace fd {

BasePopupSettings::BasePopupSettings()
    : m_confirmButtonText(LocalizationUtils::LocalizeL2(PopupTexts::kOkTerm)) {}

std::optional<std::string> DualConnectionPopupSettings::Title() const {
    return PopupTexts::Text("DUALCONNPOPUP_LABEL_DUAL_CONNECTION");
}

std::optional<std::string> DualConnectionPopupSettings::Message() const {
    return PopupTexts::Text("DUALCONNPOPUP_MSG_DUAL_CONNECTION");
}

std::optional<std::string> DualConnectionPopupSettings::ConfirmButtonText() const {
    return PopupTexts::Text("DUALCONNPOPUP_BTN_RELOAD_GAME");
}

}  // namespace fd
