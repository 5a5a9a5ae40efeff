#pragma once

#include <functional>
#include <string>
#include <vector>

#include "contracts/player/IRandomRewardService.h"
#include "vocabulary/Price.h"
#include "vocabulary/Vector3F.h"

namespace fd {

// What a highway's upgrade button shows: where, the highway's name and the next level's, its
// building id and the levels it upgrades between (their icons), the next level's price, a preview of
// what the next level may pay (one list per pool entry; empty when its pools give nothing, and then
// not shown), whether other buttons stand beside it (its arrow points left, else down) and what its
// press does (buys the upgrade).
struct HighwayUpgradeOffer {
    Vector3F Position;
    std::string Title;
    std::string TargetTitle;
    int BuildingId = 0;
    int FromLevel = 0;
    int ToLevel = 0;
    bool OtherAttentions = false;
    Price NextPrice;
    std::vector<RewardPoolPick> NextLevelRewards;
    std::function<void()> Action;
};

// The pooled upgrade button over a highway. Taken from the world-space canvas's pool, shown,
// hidden and given back. Main thread only.
class IHighwayUpgradeWorldButton {
public:
    IHighwayUpgradeWorldButton() = default;
    IHighwayUpgradeWorldButton(const IHighwayUpgradeWorldButton&) = delete;
    IHighwayUpgradeWorldButton& operator=(const IHighwayUpgradeWorldButton&) = delete;
    virtual ~IHighwayUpgradeWorldButton() = default;

    virtual void Show(const HighwayUpgradeOffer& offer) = 0;
    virtual void Hide() = 0;
    // Asks whether the button is still there to be hidden and given back (see
    // IMapObjectWorldButton::AliveCheck).
    virtual std::function<bool()> AliveCheck() const {
        return [] { return true; };
    }
};

}  // namespace fd
