#pragma once

#include <memory>
#include <string_view>

#include "contracts/city/map/TimerType.h"
#include "contracts/ui/popups/IPopupManager.h"

namespace fd {

class ITimer;
class WorthData;

// The popup that offers to skip a timer for its price: the timer, the map id it runs for, the
// price of the time left and the timer's kind. The map views ask whether it is shown
// (IsPopupActive<SkipTimerPopupSettings>).
class SkipTimerPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "SkipTimerPopupView";
    std::string_view PopupKind() const override { return kPopupKind; }

    std::shared_ptr<ITimer> Timer;
    int MapId = 0;
    std::shared_ptr<WorthData> Price;
    TimerType Type = TimerType::Non;
};

}  // namespace fd
