#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "contracts/ui/popups/IPopupManager.h"

namespace fd {

// The final product's purchase popup after the live event's end: its price, the countdown to the
// end of the after-event phase and the buy button.
class PurchaseEventPopupSetting final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "PurchaseEventPopupView";
    std::string_view PopupKind() const override { return kPopupKind; }

    float Price = 0.0f;
    // The buy button.
    std::function<void()> OnBuyEventBuilding;
    // The purchase's outcome.
    std::function<void(bool success)> OnPurchase;
    std::function<void()> OnDisappearAnimationEnds;
    // The countdown text, at once and at each tick; the countdown's end.
    std::function<void(const std::string& text)> TimerTickAction;
    std::function<void()> OnTimerEnds;
};

// The popup before the live event's start, or for a player below its level.
class PreEventPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "PreEventPopupView";
    std::string_view PopupKind() const override { return kPopupKind; }

    // The player is below the event's level; UnlockLevel is the level shown (counted from 1).
    bool LowLevel = false;
    int UnlockLevel = 0;
    // No countdown is shown.
    bool DisableTimer = false;
    std::function<void()> OnPopupHide;
    std::function<void(const std::string& text)> TimerTickAction;
    std::function<void()> OnTimerEnds;
};

// The popup after the last building stage was claimed: its message, the claim of the reward
// building and the end of its disappear animation.
class CongratsEventFinishSetting final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "CongratsEventFinishPopupView";
    std::string_view PopupKind() const override { return kPopupKind; }

    std::string Message;
    std::function<void()> OnClaim;
    std::function<void()> OnDisappearAnimationEnds;
};

}  // namespace fd
