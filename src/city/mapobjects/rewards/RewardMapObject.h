#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/rewards/ClaimableRewards.h"
#include "city/mapobjects/rewards/ICollectable.h"
#include "city/mapobjects/rewards/MapObjectButtons.h"
#include "contracts/city/mapobjects/IInteractable.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/mapobjects/IRewardAttention.h"
#include "contracts/city/mapobjects/IRewardMapObject.h"
#include "contracts/citylife/attentions/ITimerAttention.h"
#include "platform/signals/Signal.h"

namespace fd {

class ITimer;

// The reward box (kind Chest): a chest on the map whose rewards come from every entry of the
// building reward pools for its type and level. Tapped, it shows its rewards at once or, when its
// level has a reward timer configured, offers its open button; opening starts the server timer, and
// when it ends (or is skipped) the rewards are drawn and shown. A claim that takes every reward
// opens the chest for good and the view then removes it; a partial claim leaves the rest waiting.
// Until it is opened, each level-up or discovery draws the rewards again. Main thread only.
class RewardMapObject final : public MapBuilding,
                              public IRewardMapObject,
                              public ICollectable,
                              public IMergeable,
                              public IRewardAttention,
                              public ITimerAttention,
                              public IInteractable {
public:
    RewardMapObject();
    ~RewardMapObject() override;

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::Chest; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}
    bool Discoverable() const override { return true; }
    void Discoverable(bool /*value*/) override {}
    int BuildingUnlockLevel() const override { return 0; }
    bool HaveProductsForUpgrade() const override { return false; }

    // The prototype's reward list ("reward"); copied to clones, not used by the logic.
    const std::vector<std::shared_ptr<WorthData>>& PrototypeRewards() const { return m_prototypeRewards; }

    // IRewardMapObject.
    void UpdateAnimationState() override;
    signals::Signal<>* OnChestAnimationChange() override { return &m_onChestAnimationChange; }
    ChestAnimationState CurrentChestAnimationState() const override { return m_chestState; }
    // Setting raises OnChestAnimationChange, also when the state does not change.
    void CurrentChestAnimationState(ChestAnimationState value);
    void OnBuildingTap() override;
    void OnOpenTap() override;
    void OnRewardBoxOpenAnimationHandler() override;
    void RemoveMapObjectInternal() override;
    signals::Signal<>& OnRewardBoxOpenAnimation() { return m_onRewardBoxOpenAnimation; }
    signals::Signal<>& OnShowRequested() { return m_onShowRequested; }

    // ICollectable: nothing in the models sets these flags.
    bool IsCollectable() const override { return m_isCollectable; }
    bool ShowPickButton() const override { return m_showPickButton; }
    void ShowPickButton(bool value) override { m_showPickButton = value; }
    bool IsPickButtonVisible() const override { return false; }
    bool ShouldShowRewardButton() const override { return m_shouldShowRewardButton; }
    void ShouldShowRewardButton(bool value) override { m_shouldShowRewardButton = value; }
    // The box is claimed through its reward button: collecting does nothing.
    void CollectMapBuilding(Vector3F /*position*/) override {}
    // Draws the rewards again, unless a claim runs or the box has been opened.
    void RecalculateReward() override;
    bool SpawningRewards() const { return m_spawningRewards; }
    void SpawningRewards(bool value) { m_spawningRewards = value; }

    // IMergeable.
    bool MergeIsEnabled() const override { return !HasUnclaimedRewards(); }
    bool CanBeMergedDependsOnConnectToRoad() const override { return false; }
    bool IsMergeInProgress() const override { return m_isMergeInProgress; }
    void SetMergeInProgress(bool value) override { m_isMergeInProgress = value; }
    signals::Signal<>* EventOnMergeCompletedLocal() override { return &m_mergeCompletedLocal; }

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
    // Opens the chest (for good when every reward will be received, which also blocks moving it)
    // and completes when the view reports the end of the open animation.
    void OnBeforeRewardsSpawned(const ReceivingDataInfo& info, std::function<void()> done) override;
    void TryClaimReward() override { m_rewards.TryClaimReward(); }

    // IInteractable: a long tap is refused while the box is blocked or claiming.
    bool Interactable() const override { return !IsBlockedOrClaiming(); }
    bool IsBlockedOrClaiming() const { return m_blockMove || m_rewards.IsClaiming(); }

    // ITimerAttention: the open timer, once started.
    signals::Signal<>& OnTimerChanged() override { return m_onTimerChanged; }
    signals::Signal<>& OnTimerClicked() override { return m_onTimerClicked; }
    bool IsTimerEnabled() const override { return true; }
    std::shared_ptr<ITimer> RewardTimer() const override { return m_timer; }
    void OnTimerButtonClicked() override { ShowSkipTime(); }

    // The tap hook of the box's attention switcher; true when it handled the tap.
    std::function<bool()> HandleTapPressed;
    // Sets the reward button's attention and asks the chest popup (or the reward button) to show.
    void ShowRewards();
    // Opens the info panel of the box and closes its buttons.
    void ShowAppearInfo();
    void CloseButtonView() { m_buttons.Close(); }
    bool IsOpenButtonShown() const { return m_buttons.IsOpenShown(); }

    bool HasUnclaimedRewards() const override;
    bool NotRewardAvailable() const { return m_rewards.NotRewardAvailable(); }
    const ClaimableRewards& Rewards() const { return m_rewards; }

    void OnInitOnMap(IMapObject& prototype) override;
    void RemoveMapObject() override;
    void LocalUpdateBuilding(bool addRewardAfterServerCallback) override;
    void CopyMembersTo(IMapObject& target) const override;
    void SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) override;
    using MapBuilding::SetData;
    std::shared_ptr<IMapObject> Clone() override;

private:
    void OnRandomServiceInitialized();
    // Builds the list: the server records when there are any, else every pool entry's rewards.
    void AddRewards();
    void InitRewardTimer();
    void ListenToTimer();
    void OnTimerFinished();
    void ShowSkipTime();
    // The timer exists and has finished or been skipped.
    bool TimerEnded() const;
    // The world position of the box's view; the origin without a view.
    Vector3F ViewPosition();
    void ShowRewardBoxButton();
    void ShowMergeableButton();
    void OnSwapped(const std::shared_ptr<std::vector<SwappedPlayerBuildingsData>>& swaps);
    void ReleaseOpenAnimationWait();

    std::vector<std::shared_ptr<WorthData>> m_prototypeRewards;  // "reward"
    ClaimableRewards m_rewards;
    std::shared_ptr<ITimer> m_timer;
    ChestAnimationState m_chestState = ChestAnimationState::Idle;
    bool m_blockMove = false;
    bool m_timerEnded = false;
    bool m_isCollectable = false;
    bool m_showPickButton = false;
    bool m_shouldShowRewardButton = false;
    bool m_spawningRewards = false;
    bool m_isMergeInProgress = false;
    std::function<void()> m_openAnimationWait;
    MapObjectButtons m_buttons;

    signals::Signal<> m_onTimerChanged;
    signals::Signal<> m_onTimerClicked;
    signals::Signal<> m_onChestAnimationChange;
    signals::Signal<> m_onRewardBoxOpenAnimation;
    signals::Signal<> m_onShowRequested;
    signals::Signal<> m_mergeCompletedLocal;
    signals::ScopedConnection m_timerFinished;
    signals::ScopedConnection m_timerCancelled;
    signals::ScopedConnection m_levelUp;
    signals::ScopedConnection m_discovered;
    signals::ScopedConnection m_swapped;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

}  // namespace fd
