/*
 * Works out the cost of ending a building reward timer early and offers it in a popup. The two
 * functions do not call each other, and the popup one passes its price on unchecked, so a null
 * price has to be caught by the caller in between.
 */
#include "city/mapobjects/rewards/RewardTimerSkip.h"

#include <utility>

#include "contracts/city/map/TimerType.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/SkipTimerPopupSettings.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"

namespace fd {

std::shared_ptr<WorthData> RewardTimerSkipPrice(ISkipTimerHelper* skip, const ITimer& timer,
                                                const std::string& tag, const std::string& owner) {
    // A missing helper gives the same null as a time left without a price, so both cases end in
    // the one error log below.
    std::shared_ptr<WorthData> price = skip != nullptr ? skip->GetWorthDataForTime(timer.TimeLeft()) : nullptr;
    if (price == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings, tag + " No skip price covers the " +
                                                    std::to_string(static_cast<int>(timer.TimeLeft())) +
                                                    " s left on the reward timer of " + owner +
                                                    ": no skip is offered.");
    }
    return price;
}

void ShowRewardTimerSkipPopup(IPopupManager* popups, std::shared_ptr<ITimer> timer, int mapId,
                              std::shared_ptr<WorthData> price) {
    // Without a popup manager the offer is dropped silently.
    if (popups == nullptr) {
        return;
    }
    auto settings = std::make_shared<SkipTimerPopupSettings>();
    settings->Timer = std::move(timer);
    settings->MapId = mapId;
    settings->Price = std::move(price);
    settings->Type = TimerType::BuildingRewardTimer;
    popups->Show(settings, nullptr);
}

}  // namespace fd
