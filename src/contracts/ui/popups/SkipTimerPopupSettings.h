#pragma once

#include <memory>
#include <string_view>

#include "contracts/city/map/TimerType.h"
#include "contracts/ui/popups/IPopupManager.h"

namespace fd {

class ITimer;
class WorthData;

// The popup that offers to skip a timer for its price: the timer, the map id it runs for, the
// price of the time left (the popup prices the time left again itself) and the timer's kind. The
// popup charges the price and reports the skip to the timer service, so a caller does neither
// again on its Ok; with IgnoreTimerService it reports nothing and counts from TimeLeft seconds
// instead of the timer's time left. Results: Ok after a paid skip, Cancel when declined or when the
// timer ended meanwhile, Hide when the player went from the shortage popup to get more. The map
// views ask whether it is shown (IsPopupActive<SkipTimerPopupSettings>).
class SkipTimerPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "SkipTimerPopupView";
    std::string_view PopupKind() const override { return kPopupKind; }

    std::shared_ptr<ITimer> Timer;
    int MapId = 0;
    std::shared_ptr<WorthData> Price;
    TimerType Type = TimerType::Non;
    bool IgnoreTimerService = false;
    // Whole seconds; read only with IgnoreTimerService.
    int TimeLeft = 0;
};

}  // namespace fd
