#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "contracts/ui/popups/IPopupManager.h"

namespace fd {

class IAwardAction;

// The reward box popup's settings: the awards it shows and the kind of gift box. The awards are
// granted by whoever shows the box, when the popup raises OnActionRewardBoxHide.
class RewardBoxPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "RewardBoxPopup";
    std::string_view PopupKind() const override { return kPopupKind; }
    std::vector<std::shared_ptr<IAwardAction>> Awards;
    // 0 level-up, 1 brown, 2 yellow, 3 the third kind.
    int GiftBoxType = 0;

    // Raised by RewardBoxHide when the player has closed the box.
    std::function<void()> OnActionRewardBoxHide;
    void RewardBoxHide() {
        if (OnActionRewardBoxHide) {
            OnActionRewardBoxHide();
        }
    }
};

}  // namespace fd
