#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ui/popups/BasePopupSettings.h"

namespace fd {

// The generic popup that confirms a newly linked social account, with the network's name
// ("GooglePlay") in its message.
class AccountBindingSuccessPopupSetting final : public BasePopupSettings {
public:
    static constexpr std::string_view kTitleKey = "ACCOUNTBINDING_SUCCESS_LABEL";
    static constexpr std::string_view kMessageKey = "ACCOUNTBINDING_SUCCESS_TEXT";

    explicit AccountBindingSuccessPopupSetting(std::string socialName) : SocialName(std::move(socialName)) {}

    std::optional<std::string> Title(const PopupTexts& texts) const override;
    // The message's translation with {0} replaced by the network's name.
    std::optional<std::string> Message(const PopupTexts& texts) const override;

    std::string SocialName;
};

}  // namespace fd
