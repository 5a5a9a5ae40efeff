#include "ui/popups/RateUsPopupSettings.h"

#include "core/localization/LocalizationUtils.h"

namespace fd {

std::optional<std::string> RateUsPopupSettings::Title() const {
    return LocalizationUtils::LocalizeL2("Localization/RATEUS_LABEL_RATE_US");
}

std::optional<std::string> RateUsPopupSettings::Message() const {
    return LocalizationUtils::LocalizeL2("Localization/RATEUS_MSG_RATE_US");
}

std::optional<std::string> RateUsPopupSettings::ConfirmButtonText() const {
    return LocalizationUtils::LocalizeL2("Localization/RATEUS_BTN_RATE");
}

std::optional<std::string> RateUsPopupSettings::CancelButtonText() const {
    return LocalizationUtils::LocalizeL2("Localization/RATEUS__BTN_STOP_ASKING");
}

}  // namespace fd
