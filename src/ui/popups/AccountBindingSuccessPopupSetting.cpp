/*
 * Looks both texts up anew on each call, so a changed SocialName shows in the next message; the
 * name is the single format argument, number 0.
 */
#include "ui/popups/AccountBindingSuccessPopupSetting.h"

#include <array>

#include "core/localization/LocalizationUtils.h"
#include "ui/popups/PopupTexts.h"

namespace fd {

std::optional<std::string> AccountBindingSuccessPopupSetting::Title(const PopupTexts& texts) const {
    return texts.Text(kTitleKey);
}

std::optional<std::string> AccountBindingSuccessPopupSetting::Message(const PopupTexts& texts) const {
    const std::array<FormatArg, 1> args{FormatArg(SocialName)};
    return LocalizationUtils::SafeFormat(texts.Text(kMessageKey), args);
}

}  // namespace fd
