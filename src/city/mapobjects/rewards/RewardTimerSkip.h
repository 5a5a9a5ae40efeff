#pragma once

#include <memory>
#include <string>

namespace fd {

class IPopupManager;
class ISkipTimerHelper;
class ITimer;
class WorthData;

// The skip price of a running building reward timer; none, logged under `tag` for the object
// `owner`, when no timer configuration covers the time left: then no skip is offered.
std::shared_ptr<WorthData> RewardTimerSkipPrice(ISkipTimerHelper* skip, const ITimer& timer,
                                                const std::string& tag, const std::string& owner);

// Offers the skip of the building reward timer of map object `mapId` at `price` (the skip popup).
void ShowRewardTimerSkipPopup(IPopupManager* popups, std::shared_ptr<ITimer> timer, int mapId,
                              std::shared_ptr<WorthData> price);

}  // namespace fd
