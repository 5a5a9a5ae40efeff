#pragma once

#include <functional>
#include <memory>

namespace fd {

struct BaseEventData;
struct ClaimStageRewardData;
struct FinishEventData;

// The live event on the game server: its base data (GET "/v1/event"), its claims, its closing and
// products bought for bricks. A base data answer without a running event ("[]") or with invalid data calls
// `onError` (invalid data is logged); a failed request goes to the central request-error handler and calls no
// callback. Callbacks run on the main thread.
class IEventBaseDataProvider {
public:
    IEventBaseDataProvider() = default;
    IEventBaseDataProvider(const IEventBaseDataProvider&) = delete;
    IEventBaseDataProvider& operator=(const IEventBaseDataProvider&) = delete;
    virtual ~IEventBaseDataProvider() = default;

    virtual void GetEventBaseData(std::function<void(std::shared_ptr<BaseEventData>)> onSuccess,
                                  std::function<void()> onError) = 0;
    // POST "/v1/event/product/{product id}" with "amount"; the answer is not read. The caller checks
    // the player's bricks first and changes the local model itself.
    virtual void PurchaseEventProduct(int productId, int count, std::function<void()> callback) = 0;
    // GET "/v1/event/status": the final store product sold after the event's end.
    virtual void GetEventFinishedData(std::function<void(FinishEventData)> callback) = 0;
    // GET "/v1/event/reward/claim/{rewardId}": a daily reward; the answer is not read.
    virtual void ClaimDailyReward(int rewardId, std::function<void()> callback) = 0;
    // GET "/v1/event/reward/claim-stage/{stageId}": a building stage's reward (the stage's day).
    virtual void ClaimStageReward(int stageId, std::function<void(ClaimStageRewardData)> callback) = 0;
    // GET "/v1/event/finalise": closes the event for the player; the answer is not read.
    virtual void FinalizeEvent(std::function<void()> callback) = 0;
};

}  // namespace fd
