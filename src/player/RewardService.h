#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "player/IRewardService.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace ioc {
class IInstanceProvider;
class Injector;
}  // namespace ioc

class AddRewardItemSignal;
class IGeneratorBoosterService;
class IIconProvider;
class IPopupManager;

// Turns reward records into award actions (a new award from the container for each record) and
// grants them. Building awards are executed with the caller's callback, every other award with
// the source alone. Main thread only.
//
// The popup manager and the icon provider are used when the game has them: without the popup
// manager a reward box cannot be shown and its awards are granted at once (logged), so that
// nothing is lost; without the icon provider no award gets an icon and no icon flies.
class RewardService final : public IRewardService, public IGameService {
public:
    void Inject(ioc::Injector& in);

    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}

    void AddReward(const WorthData& worthData, AwardSourcePlace source,
                   std::optional<engine::Vector2Int> startPosition, PlacedCallback callback) override;
    void AddAward(const std::shared_ptr<IAwardAction>& award, AwardSourcePlace source,
                  PlacedCallback callback) override;
    // `callback` is never called: the awards are executed without one.
    void AddRewards(const std::vector<WorthData>& rewards, AwardSourcePlace source,
                    PlacedCallback callback) override;
    void AddAwards(const std::vector<std::shared_ptr<IAwardAction>>& rewards, AwardSourcePlace source,
                   PlacedCallback callback) override;
    void AddRewardsUsingRewardBox(const std::vector<WorthData>& rewards, int lootBoxType,
                                  AwardSourcePlace source) override;
    void AddRewardsUsingFlyAnimation(const std::vector<WorthData>& rewards, Vector3F targetPosition,
                                     AwardSourcePlace source, const StartPositions* startPositions,
                                     PlacedCallback callback) override;
    void AddAwardsUsingRewardBox(const std::vector<std::shared_ptr<IAwardAction>>& awards, int lootBoxType,
                                 AwardSourcePlace source) override;
    std::shared_ptr<IAwardAction> ConvertRewardDataToAwardAction(
        const WorthData& worthData, std::optional<engine::Vector2Int> startPosition) override;
    std::vector<std::shared_ptr<IAwardAction>> ConvertListRewardsDataToAwardActions(
        const std::vector<WorthData>& rewardsData, const StartPositions* startPositions) override;

    IPopupManager* jPopupManager = nullptr;
    IIconProvider* jIconProvider = nullptr;
    IGeneratorBoosterService* jGeneratorBoosterService = nullptr;
    AddRewardItemSignal* jAddRewardItemSignal = nullptr;

private:
    static void ExecuteOne(const std::shared_ptr<IAwardAction>& award, AwardSourcePlace source,
                           const PlacedCallback& callback);
    template <typename I>
    std::shared_ptr<I> MakeAward() const;
    void SetIcon(IAwardAction& award) const;

    ioc::IInstanceProvider* m_awards = nullptr;  // the context's binder: makes the award objects
    // The awards and source of the reward box on screen.
    std::vector<std::shared_ptr<IAwardAction>> m_awardsToCollect;
    AwardSourcePlace m_rewardSource = AwardSourcePlace::None;
};

}  // namespace fd
