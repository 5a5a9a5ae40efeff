#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "contracts/ui/popups/IPopupManager.h"

namespace fd {

class IAwardAction;

// Where the rewards in a reward box come from.
enum class RewardSource { Other = 0, Event = 1, LevelUp = 2 };

// The reward box popup's settings: the awards it shows, the kind of gift box and where they come
// from. The awards are granted by whoever shows the box, when the popup raises
// OnActionRewardBoxHide: once per showing, however the popup closes.
class RewardBoxPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "RewardBoxPopupView";
    std::string_view PopupKind() const override { return kPopupKind; }

    static constexpr int kGiftBoxTypeLevelUp = 0;
    static constexpr int kGiftBoxTypeBrown = 1;
    static constexpr int kGiftBoxTypeYellow = 2;
    static constexpr int kGiftBoxType3 = 3;

    std::vector<std::shared_ptr<IAwardAction>> Awards;
    // One of the constants above, or any box the box animator knows (a loot box id).
    int GiftBoxType = kGiftBoxTypeLevelUp;
    RewardSource Source = RewardSource::Other;

    std::function<void()> OnActionRewardBoxHide;
    // Raises OnActionRewardBoxHide when it has a listener.
    void OnActionHide() {
        if (OnActionRewardBoxHide) {
            OnActionRewardBoxHide();
        }
    }
    void RewardBoxHide() { OnActionHide(); }
};

}  // namespace fd
