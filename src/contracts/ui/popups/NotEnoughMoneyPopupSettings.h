#pragma once

#include <string_view>
#include <utility>

#include "contracts/ui/popups/IPopupManager.h"
#include "vocabulary/WorthData.h"
#include "vocabulary/WorthType.h"

namespace fd {

// The settings of a currency shortage popup: the missing currency and amount. The popup shown
// follows the worth's type: hard currency, keys, bricks and energy have their own, every other type
// (soft currency, workers) shows the money popup.
class NotEnoughMoneyPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "NotEnoughMoneyPopupView";
    static constexpr std::string_view kHardPopupKind = "NotEnoughHardPopupView";
    static constexpr std::string_view kKeysPopupKind = "NotEnoughKeysPopupView";
    static constexpr std::string_view kBricksPopupKind = "NotEnoughBricksPopupView";
    static constexpr std::string_view kEnergyPopupKind = "NotEnoughEnergyPopupView";

    explicit NotEnoughMoneyPopupSettings(WorthData missing) : Missing(std::move(missing)) {}
    std::string_view PopupKind() const override { return KindFor(Missing.Type); }
    static constexpr std::string_view KindFor(WorthType type) {
        switch (type) {
            case WorthType::Hard: return kHardPopupKind;
            case WorthType::Key: return kKeysPopupKind;
            case WorthType::Bricks: return kBricksPopupKind;
            case WorthType::Energy: return kEnergyPopupKind;
            default: return kPopupKind;
        }
    }
    WorthData Missing;
};

}  // namespace fd
