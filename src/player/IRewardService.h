#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "contracts/player/AwardSourcePlace.h"
#include "platform/engine/Vector2Int.h"
#include "vocabulary/Vector3F.h"

namespace fd {

class IAwardAction;
class IMapObject;
class WorthData;

// Turns reward records into award actions and grants them: at once, after the player closes a
// reward box, or together with icons that fly to their HUD counters. Holds no balance of its own.
// Main thread only.
class IRewardService {
public:
    // Gets the buildings that a building award placed.
    using PlacedCallback = std::function<void(const std::vector<std::shared_ptr<IMapObject>>&)>;
    // Start cells by record, compared by the record's address (the record object itself).
    using StartPositions = std::map<const WorthData*, engine::Vector2Int>;

    IRewardService() = default;
    IRewardService(const IRewardService&) = delete;
    IRewardService& operator=(const IRewardService&) = delete;
    virtual ~IRewardService() = default;

    virtual void AddReward(const WorthData& worthData, AwardSourcePlace source,
                           std::optional<engine::Vector2Int> startPosition, PlacedCallback callback) = 0;
    virtual void AddAward(const std::shared_ptr<IAwardAction>& award, AwardSourcePlace source,
                          PlacedCallback callback) = 0;
    virtual void AddRewards(const std::vector<WorthData>& rewards, AwardSourcePlace source,
                            PlacedCallback callback) = 0;
    virtual void AddAwards(const std::vector<std::shared_ptr<IAwardAction>>& rewards, AwardSourcePlace source,
                           PlacedCallback callback) = 0;
    virtual void AddRewardsUsingRewardBox(const std::vector<WorthData>& rewards, int lootBoxType,
                                          AwardSourcePlace source) = 0;
    virtual void AddRewardsUsingFlyAnimation(const std::vector<WorthData>& rewards, Vector3F targetPosition,
                                             AwardSourcePlace source, const StartPositions* startPositions,
                                             PlacedCallback callback) = 0;
    virtual void AddAwardsUsingRewardBox(const std::vector<std::shared_ptr<IAwardAction>>& awards,
                                         int lootBoxType, AwardSourcePlace source) = 0;
    // The new award of the record's kind, or null for a kind without one.
    virtual std::shared_ptr<IAwardAction> ConvertRewardDataToAwardAction(
        const WorthData& worthData, std::optional<engine::Vector2Int> startPosition) = 0;
    // One award per convertible record, in record order.
    virtual std::vector<std::shared_ptr<IAwardAction>> ConvertListRewardsDataToAwardActions(
        const std::vector<WorthData>& rewardsData, const StartPositions* startPositions) = 0;
};

}  // namespace fd
