#pragma once

#include <memory>
#include <vector>

namespace fd::ui {
class RectTransform;
}

namespace fd {

class AddRewardItemSignal;
class IAwardAction;
class IGameCamera;
class IIconProvider;
class WorthData;

// Flies rewards from the middle of the screen to their HUD counters; they only show what was
// granted elsewhere. A reward without an icon flies its count alone. With `weeklyPointsTarget`
// the weekly points fly there instead.
void FlyAwardsFromScreenCentre(AddRewardItemSignal& signal, const IGameCamera* camera,
                               const IIconProvider* icons,
                               const std::vector<std::shared_ptr<IAwardAction>>& awards,
                               ui::RectTransform* weeklyPointsTarget = nullptr);
void FlyWorthsFromScreenCentre(AddRewardItemSignal& signal, const IGameCamera* camera,
                               const IIconProvider* icons,
                               const std::vector<std::shared_ptr<WorthData>>& worths);

}  // namespace fd
