#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "contracts/city/mapobjects/IRewardAttention.h"

namespace fd {
class IMapObject;
namespace ioc {
class InjectionBinder;
}
}  // namespace fd

namespace fd::test {

// Stands in for the reward world button over a claimable map object, calling the object in the
// button's order: find free cells for the building rewards, OnBeforeRewardsSpawned, grant the other
// rewards through the reward service (source ClaimBuilding), place the buildings through the
// building service, OnRewardsClaimed, SignalOnClaimReward, OnRewardClickProcessed. The button's
// wait for OnBeforeRewardsSpawned ends at once when it has not completed (as its 2000 ms limit
// would). Main thread only.
// Kept only where the game's own button cannot make the claim: a reward box with room opens the
// chest popup instead of its reward button, and `placeLimit` leaves places out without filling the map.
class RewardButtonDriver {
public:
    struct Claim {
        // Whether OnBeforeRewardsSpawned completed before the button went on.
        bool spawnedCompleted = false;
        ReceivedData received;
        std::vector<std::shared_ptr<IMapObject>> placed;
    };

    explicit RewardButtonDriver(ioc::InjectionBinder& binder);

    // What the button does when the rewards change: sets RewardAvailable once it knows whether
    // they can be received.
    void Recalculate(IRewardAttention& object);
    // A claim of the object's rewards; `placeLimit` lets only that many building rewards find a
    // place (a partial claim). The object must be an IRewardAttention.
    Claim ClaimRewards(const std::shared_ptr<IMapObject>& object,
                       std::optional<std::size_t> placeLimit = std::nullopt);

private:
    ioc::InjectionBinder& m_binder;
};

}  // namespace fd::test
