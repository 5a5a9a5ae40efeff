/*
 * Looks up all three texts by fixed keys on each call, so the title, message and confirm setters
 * inherited from the base don't affect what is shown.
 */
#include "ui/popups/BasePopupSettings.h"

namespace fd {

std::optional<std::string> DualConnectionPopupSettings::Title(const PopupTexts& texts) const {
    return texts.Text("DUALCONNPOPUP_LABEL_DUAL_CONNECTION");
}

std::optional<std::string> DualConnectionPopupSettings::Message(const PopupTexts& texts) const {
    return texts.Text("DUALCONNPOPUP_MSG_DUAL_CONNECTION");
}

std::optional<std::string> DualConnectionPopupSettings::ConfirmButtonText(const PopupTexts& texts) const {
    return texts.Text("DUALCONNPOPUP_BTN_RELOAD_GAME");
}

}  // namespace fd
