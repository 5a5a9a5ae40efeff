#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "city/mapobjects/Mergeable.h"
#include "city/mapobjects/rewards/ClaimableRewards.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IRewardAttention.h"
#include "contracts/city/merge/ICommonDepositProvider.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/city/merge/IMapObjectProvider.h"
#include "contracts/city/merge/IMergeConsumer.h"
#include "platform/signals/Signal.h"
#include "vocabulary/Price.h"

namespace fd {

class DecorationMapObjectView;
class ICityMap;
class ITimer;

// A decoration: a mergeable building that adorns the city and adds happiness. The player turns it
// (the shown direction runs ahead of the server's until the decorations panel closes, which sends
// the last turn once), stores it back in the shop, merges two equal ones into the next level, at
// once or through a merge timer whose end replaces it by the next level, and delivers it to a
// consumer that requires it. Each merge draws a reward from the pool of the level merged, claimed on
// the map through the reward button (IRewardAttention); the rewards of the server's list are
// restored on load, those that are no building from the pool entry their record names.
//
// Its dimensions are those of its catalogue entry, swapped while it faces an odd direction; the
// turn is kept on the instance (a new catalogue level keeps it), never written into the catalogue.
// Main thread only.
class DecorationMapObject final : public Mergeable,
                                  public IDecorationMapObject,
                                  public IMergeConsumer,
                                  public IFulfillable,
                                  public IMapObjectProvider,
                                  public ICommonDepositProvider,
                                  public IRewardAttention {
public:
    DecorationMapObject();
    ~DecorationMapObject() override;

    // JSON: the building's members, "direction", "happiness_population" and "lock" (a timed merge
    // runs on it).
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::Decoration; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}

    // The direction the server knows (0 to 3; 0 and 1 for a single-sprite decoration).
    int Direction() const override { return m_direction; }
    // The direction shown now: ahead of Direction while the panel is open.
    int CurrentDirection() const { return m_curDirection; }
    int PreviewDirection() const override { return m_curDirection; }
    int HappinessPopulation() const { return m_happinessPopulation; }
    void UpdateUiPiece() override;

    // IDecorationMapObject.
    void Rotate() override;
    void SyncRotation() override;
    void Remove(std::function<void()> onSuccess) override;
    void InitRewardsAfterMerge() override;
    void ShowRewards() override;

    // Fixed answers.
    bool IsNeedRoad() const override { return false; }
    int BuildingUnlockLevel() const override { return 0; }
    bool IsFunctional() const override;
    bool CanBeMergedDependsOnConnectToRoad() const override { return false; }
    bool IsFulfilled() const override { return false; }
    bool HasUnclaimedRewards() const override { return m_rewards.HasUnclaimedRewards(); }

    // IRewardAttention.
    signals::Signal<>& OnRewardsChanged() override { return m_rewards.OnRewardsChanged(); }
    signals::Signal<>& ClickOnRewardButton() override { return m_rewards.ClickOnRewardButton(); }
    const RewardList& RewardsToSpawn() const override { return m_rewards.Rewards(); }
    bool IsRewardAttentionAvailable() const override { return m_rewards.IsRewardAttentionAvailable(); }
    bool RewardAvailable() const override { return m_rewards.RewardAvailable(); }
    void RewardAvailable(bool value) override { m_rewards.RewardAvailable(value); }
    bool IncludeSelfPosition() const override { return false; }
    const IAutoClaimBehaviour& AutoClaimBehaviour() const override { return IAutoClaimBehaviour::Default(); }
    void OnRewardsClaimed(const ReceivedData* received, std::function<void()> done) override;
    void OnRewardClickProcessed() override {}
    void OnBeforeRewardsSpawned(const ReceivingDataInfo& /*info*/, std::function<void()> done) override;
    void TryClaimReward() override { m_rewards.TryClaimReward(); }
    // The pool entry of the last merge reward (0 before any).
    int RewardId() const { return m_rewardId; }
    // The records of the rewards, as the next claim reports them.
    std::vector<UsedReward> RewardRecords() const { return m_rewards.MappedRecords(); }

    // IMergeable: refused while rewards wait to be claimed or a timed merge runs or waits.
    bool MergeIsEnabled() const override;
    bool IsMergeInProgress() const override { return m_isMergeInProgress; }
    // A changed value is stored and reported by IsMergeInProgressChanged; the same value does
    // nothing.
    void SetMergeInProgress(bool value) override;
    signals::Signal<bool>& IsMergeInProgressChanged() { return m_isMergeInProgressChanged; }
    signals::Signal<bool>* MergeInProgressChanged() override { return &m_isMergeInProgressChanged; }
    bool IsMergeCheckWorkers() const { return m_isMergeCheckWorkers; }

    // IBaseConsumer / IMergeConsumer: the merge timer of the decoration's map id.
    void Unlock() override;
    std::optional<Price> StartTimerPrice() const override;
    signals::Signal<>* OnTimerStarted() override { return &m_onTimerStarted; }
    signals::Signal<>* OnTimerEnded() override { return &m_onTimerEnded; }
    signals::Signal<>* OnUnlocked() override { return &m_onUnlocked; }
    bool ReadyToPickUp() const override;
    bool IsConstructionInProgress() const override;
    void StartTimer() override;
    using Mergeable::StartTimer;
    bool IsNeedAndCanDecreaseWorkers() override;
    bool IsNeedWorkers() const override;
    bool IsNeedWorker() const override { return IsNeedWorkers(); }
    void IsNeedWorker(bool /*value*/) override {}
    bool IsWaitingForPickUpAnimationEnd() const override { return m_isWaitingForPickUpAnimationEnd; }
    void IsWaitingForPickUpAnimationEnd(bool value) { m_isWaitingForPickUpAnimationEnd = value; }
    void EndWaitingForPickUpAnimation() override { m_isWaitingForPickUpAnimationEnd = false; }

    // IMapObjectProvider.
    bool HasAvailableMapObjectConsumers() const override;
    // Hands the decoration to the first consumer that requires it and is not fulfilled or removed:
    // the consumer takes it and it leaves its map (each delivery, with or without the consumer's
    // view); the consumer's attention and the camera follow when it has a view. Returns whether a
    // consumer took it.
    bool SendToMapObjectConsumer() override;
    // ICommonDepositProvider.
    IUseDepositButton* UseDepositButtonView() const override { return m_useDepositButton; }
    void UseDepositButtonView(IUseDepositButton* button) override { m_useDepositButton = button; }

    // The map object's life.
    void OnInitOnMap(IMapObject& prototype) override;
    void InitFromPrototype(IMapObject* prototype) override;
    void CopyMembersTo(IMapObject& target) const override;
    void SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) override;
    using MapBuilding::SetData;
    void SyncServerModel(IMapObject* model) override;
    using MapBuilding::SyncServerModel;
    void StartMerging(Id_IMapObject removeMapId, std::function<void()> callback) override;
    void UpgradeMapObject() override;
    // The base finish, then the camera's focus on it after DecorationBuildFocus::kDelaySeconds
    // (replacing the pending focus of any decoration built before); built from a click in the shop,
    // it opens the decorations panel for itself at once.
    void FinishBuildingLocal() override;
    void BuildFinishVerified(const SyncBuildingResponse& answer) override;
    void RemoveMapObject() override;
    // Destroys the decoration instead of returning it to a pool.
    void FreeObject() override {}
    std::shared_ptr<IMapObject> Clone() override;

    // Whether removal to storage was asked for (and not refused by the server).
    bool IsRemovedToStorage() const { return m_removed; }

private:
    // The running merge timer of the map id; null without one (or while no timed merge runs).
    std::shared_ptr<ITimer> MergeTimer() const;
    const struct TimersData* MergeTimerConfiguration() const;
    // Swaps the dimensions when the parity of `direction` differs from the parity they face now
    // (square decorations never swap).
    void FaceDimensions(int direction);
    // Sets both directions (server's and shown) and faces the dimensions to them.
    void Face(int direction);
    ICityMap* SectorMap() const;
    DecorationMapObjectView* FindView() const;
    // The rewards of the server's list (non-building ones from their pool entry).
    void InitExistRewards();
    void ListenToSwaps();
    // Registers the drawn rewards with the server (after the general tutorial's step, while it runs).
    void RegisterRewards();
    ClaimableRewardsPolicy RewardsPolicy();
    // The focus a build schedules: points an open decorations panel at it and flies the camera to
    // it; nothing once it has left the map.
    void FocusAfterBuild();
    // Reports the timer's end as the consumer's OnTimerEnded.
    void WatchTimer(const std::shared_ptr<ITimer>& timer);

    int m_direction = 0;               // "direction"
    bool m_hasDirection = false;       // "direction" was read
    int m_curDirection = 0;            // the direction shown now
    bool m_dimensionsSwapped = false;  // the dimensions face an odd direction
    int m_happinessPopulation = 0;     // "happiness_population"
    bool m_isMergeInProgress = false;  // "lock"
    bool m_rotating = false;
    bool m_removed = false;
    mutable bool m_isMergeCheckWorkers = false;
    bool m_isWaitingForPickUpAnimationEnd = false;
    int m_rewardId = 0;
    IUseDepositButton* m_useDepositButton = nullptr;

    signals::Signal<> m_onTimerStarted;
    signals::Signal<> m_onTimerEnded;
    signals::Signal<> m_onUnlocked;
    signals::Signal<bool> m_isMergeInProgressChanged;

    ClaimableRewards m_rewards;
    signals::ScopedConnection m_swaps;
    signals::ScopedConnection m_registerAfterStep;
    signals::ScopedConnection m_unlockOnTimerEnded;
    signals::ScopedConnection m_timerFinished;
    signals::ScopedConnection m_unlockWhenReady;
    // Expires with the decoration: late answers hold it weakly.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

}  // namespace fd
