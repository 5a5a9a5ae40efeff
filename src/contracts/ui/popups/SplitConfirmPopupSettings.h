#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "contracts/ui/popups/IPopupManager.h"
#include "vocabulary/WorthData.h"

namespace fd {

// Asks before a split that costs something: the prices, one of which the player pays. The popup
// closes with Ok when the player holds one of them. Shown by the split drop below the UI.
class SplitConfirmPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "SplitConfirmPopupView";

    explicit SplitConfirmPopupSettings(std::vector<WorthData> prices) : Prices(std::move(prices)) {}
    std::string_view PopupKind() const override { return kPopupKind; }

    std::vector<WorthData> Prices;
};

}  // namespace fd
