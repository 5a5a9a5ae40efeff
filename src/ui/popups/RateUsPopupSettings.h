#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/data/conditions/ConditionData.h"
#include "ui/popups/BasePopupSettings.h"

namespace fd {

// The rate-us popup: its texts are translated when read; the store addresses are carried for the
// view and left empty.
class RateUsPopupSettings final : public BasePopupSettings {
public:
    static constexpr std::string_view kPopupKind = "RateUsPopupView";

    std::string_view PopupKind() const override { return kPopupKind; }
    std::optional<std::string> Title(const PopupTexts& texts) const override;
    std::optional<std::string> Message(const PopupTexts& texts) const override;
    std::optional<std::string> ConfirmButtonText(const PopupTexts& texts) const override;
    std::optional<std::string> CancelButtonText(const PopupTexts& texts) const override;

    std::string UrlAndroid;
    std::string UrlIOS;
};

// When the popup manager offers the rate-us popup (scene content, JSON "id" and
// "condition_groups"): each condition of each group is a trigger of its own, and the first one met
// shows the popup.
struct RateUsData {
    int Id = 0;
    std::vector<fd::ConditionGroup> ConditionGroup;
};

}  // namespace fd
