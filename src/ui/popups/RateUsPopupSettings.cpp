/*
 * Supplies the rate-us popup's title, message and button labels, each looked up afresh from the
 * texts passed in.
 */
#include "ui/popups/RateUsPopupSettings.h"

namespace fd {

// Always holds a value: without a translation it is an empty string, not nullopt, and the other
// three behave alike.
std::optional<std::string> RateUsPopupSettings::Title(const PopupTexts& texts) const {
    return texts.Term("Localization/RATEUS_LABEL_RATE_US");
}

std::optional<std::string> RateUsPopupSettings::Message(const PopupTexts& texts) const {
    return texts.Term("Localization/RATEUS_MSG_RATE_US");
}

std::optional<std::string> RateUsPopupSettings::ConfirmButtonText(const PopupTexts& texts) const {
    return texts.Term("Localization/RATEUS_BTN_RATE");
}

std::optional<std::string> RateUsPopupSettings::CancelButtonText(const PopupTexts& texts) const {
    return texts.Term("Localization/RATEUS__BTN_STOP_ASKING");
}

}  // namespace fd
