#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/Mergeable.h"
#include "city/mapobjects/MineRecords.h"
#include "city/mapobjects/rewards/MapObjectButtons.h"
#include "contracts/city/mapobjects/IInteractable.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IRewardAttention.h"
#include "contracts/city/mapobjects/IRockBuilding.h"
#include "contracts/views/map/IMineWorldButton.h"
#include "platform/engine/Vector2Int.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"

namespace fd {

class ITimer;
class MapObjectView;
class RockService;
struct TimersData;
struct SwappedPlayerBuildingsData;

// A mineable rock or tree on the city map (kind RockMapObject). Its partitions (shared with the
// rock service and every rock of its type) are bought in order with their price; a partition's
// timer, when it has one, runs on the server's clock; then its rewards are drawn by its scenario
// and wait over the rock as reward buttons, each claimed reward becoming a building at its cell.
// Once a partition's rewards are all claimed the next one is current; the claim of the last
// partition's last reward asks the server to delete the rock, which leaves the map when the answer
// comes, and the rock sends no claim after that. A tree buys and mines its partitions by itself.
// A rock without partitions is a plain mergeable object that shows its info button.
//
// Where the rock differs from a plain reading of its rules: a draw that yields nothing hands the
// partition's price back (logged) and is not reported, so a partition is never charged twice and
// stays on offer; claimed rewards leave the
// unclaimed list by identity, not from its front; a timer whose time left no skip price covers
// offers no skip (logged). A draw made while a tutorial merge step runs is reported once the step
// has finished. Main thread only.
class RockBuilding final : public Mergeable,
                           public IRockBuilding,
                           public IRewardAttention,
                           public IInteractable {
public:
    using MineRewards = std::vector<std::shared_ptr<MineRewardData>>;
    using Partitions = std::vector<std::shared_ptr<MinePartitionData>>;

    // The delay before drawn rewards show over the rock.
    static constexpr double kRewardDelaySeconds = 1.5;

    RockBuilding();
    ~RockBuilding() override;

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::RockMapObject; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}
    bool Discoverable() const override { return true; }
    void Discoverable(bool /*value*/) override {}
    bool HaveProductsForUpgrade() const override { return false; }
    int BuildingUnlockLevel() const override { return 0; }
    void InitializeBuildingTimers() override {}
    // The current partition's timer configuration needs a worker.
    bool IsNeedWorker() const override;
    void IsNeedWorker(bool /*value*/) override {}
    bool HasUnclaimedRewards() const override { return !m_rewardsToSpawn.empty(); }

    // IMergeable: only a rock without partitions merges.
    bool MergeIsEnabled() const override { return !m_hasPartitions; }
    bool CanBeMergedDependsOnConnectToRoad() const override { return true; }
    bool Interactable() const override { return true; }

    // IRockBuilding.
    int IndexPartition() const override { return m_index; }
    void IndexPartition(int value) { m_index = value; }
    int PartitionCount() const override { return static_cast<int>(m_partitions.size()); }
    bool HasPartitions() const override { return m_hasPartitions; }
    void HasPartitions(bool value) { m_hasPartitions = value; }
    bool TreeMode() const override { return m_treeMode; }
    void TreeMode(bool value) { m_treeMode = value; }
    bool IsTimerActive() const override;
    bool IsTimerPartitionFinished() const override;
    bool MineAnimationIsActive() const override { return m_mineAnimationIsActive; }
    void OnBuildingTap(int mapId) override;
    void OnFastClaimTap(int mapId) override;
    void OnBuildFinalLevel() override;
    void HideButton() override;
    signals::Signal<>& OnPartitionChanged() override { return m_onPartitionChanged; }
    signals::Signal<bool>& OnButtonStateChanged() override { return m_onButtonStateChanged; }
    signals::Signal<bool>& OnClaimAnimation() override { return m_onClaimAnimation; }
    signals::Signal<>& OnTimerChanged() override { return m_onTimerChanged; }
    // Raised by the mine button when it shows (true) and hides (false).
    void OnButtonStateChangedHandler(bool shown) { m_onButtonStateChanged.Dispatch(shown); }

    const Partitions& MinePartitionDataList() const { return m_partitions; }
    void MinePartitionDataList(Partitions value) { m_partitions = std::move(value); }
    const MineRewards& UsedSubPartitions() const { return m_usedSubPartition; }
    int RewardsToClaimCount() const { return static_cast<int>(m_notClaimed.size()); }
    // The current partition, or null when they are used up.
    std::shared_ptr<MinePartitionData> GetCurrentPartition() const;
    bool IsMineable() const { return m_isMineable; }
    bool ShowRockButton() const { return m_showRockButton; }
    const std::vector<UsedPartition>& UsedPartitions() const { return m_usedPartitions; }
    void UsedPartitions(std::vector<UsedPartition> value) { m_usedPartitions = std::move(value); }
    // What the mine button shows now (its press buys the partition); none while it is hidden.
    const std::optional<MineButtonData>& MineButtonOffer() const { return m_mineOffer; }
    // Whether the last claim (with the delete flag) has been sent; no claim is sent after it.
    // IsClaiming is set while a claim is out.
    bool DidSendClaimDelete() const { return m_didSendClaimDelete; }
    // Set by the merging machinery; the end of a partition timer clears it.
    bool IsMergeCheckWorkers() const { return m_isMergeCheckWorkers; }
    void IsMergeCheckWorkers(bool value) { m_isMergeCheckWorkers = value; }

    // Buys the current partition for `price`: takes the price (after the money and worker checks)
    // and starts its timer, or draws at once without one.
    void BuyPartition(const std::shared_ptr<WorthData>& price);
    // The skip of the held partition timer: free at once, else the skip popup.
    void OnSkipClick();

    // IRewardAttention.
    signals::Signal<>& OnRewardsChanged() override { return m_onRewardsChanged; }
    signals::Signal<>& ClickOnRewardButton() override { return m_clickOnRewardButton; }
    const RewardList& RewardsToSpawn() const override { return m_rewardsToSpawn; }
    bool IsRewardAttentionAvailable() const override { return true; }
    bool RewardAvailable() const override { return m_rewardAvailable; }
    void RewardAvailable(bool value) override { m_rewardAvailable = value; }
    bool IncludeSelfPosition() const override { return false; }
    const IAutoClaimBehaviour& AutoClaimBehaviour() const override { return IAutoClaimBehaviour::Default(); }
    void OnRewardsClaimed(const ReceivedData* received, std::function<void()> done) override;
    void OnRewardClickProcessed() override {}
    void OnBeforeRewardsSpawned(const ReceivingDataInfo& /*info*/, std::function<void()> done) override {
        if (done) {
            done();
        }
    }
    void TryClaimReward() override;

    // The timer attention's side.
    bool IsTimerEnabled() const;
    std::shared_ptr<ITimer> RewardTimer() const { return m_timer; }
    void OnTimerButtonClicked() { OnSkipClick(); }
    signals::Signal<>& OnTimerClicked() { return m_onTimerClicked; }

    void OnInitOnMap(IMapObject& prototype) override;
    void OnPostInitObject() override;
    void OnUnlock() override;
    void RemoveMapObject() override;
    void SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) override;
    using MapBuilding::SetData;
    using MapBuilding::SyncServerModel;
    void SyncServerModel(IMapBuilding* model) override;
    void CopyMembersTo(IMapObject& target) const override;
    std::shared_ptr<IMapObject> Clone() override;

    // Applies a swap of building types to the rewards waiting, drawn and offered (see the rock
    // service); a rock whose partitions it empties leaves the map.
    void SwapWorthData(const SwappedPlayerBuildingsData& swap);

protected:
    void InitInternal() override;
    void OnBlockedStateChanged(bool isBlocked) override;
    std::string GetNameLocalization() const override;

private:
    void InitRock();
    void UpdateRewardGroups();
    void CalculateIndex();
    void GetSubPartitions();
    void CalculateNotClaimedBuildings();
    void Subscribe();
    void Unsubscribe();
    const TimersData* GetTimerData() const;
    bool HasTimedReward() const;
    void EnableTimedReward();
    void OnRewardTimerFinished();
    // A skip that costs nothing: reported to the server, then the timer's end.
    void SkipFree();
    void GeneratePartitionRewardByRange(bool ignoreDelay);
    void InvokeOnRewardsChangedWithDelay(bool ignoreDelay);
    void RefreshPartitionState();
    bool TryClaim(int partitionId, bool mustBeDeleted, const MineRewards& rewards,
                  std::function<void(std::vector<MapBuildingResponse>)> callback);
    bool SendClaim(engine::Vector2Int cell, int sectorId, int partitionId, bool mustBeDeleted,
                   const MineRewards& rewards,
                   std::function<void(std::vector<MapBuildingResponse>)> callback);
    // While a tutorial merge step runs, a draw is reported only once the step has finished.
    bool IsTutorialMergeStepActive() const;
    void DeferDrawReport(int partitionId);
    void ReportClaimedBuilding(const IMapBuilding& building) const;
    void OnClaimAnswer(std::vector<MapBuildingResponse> answer,
                       const std::vector<std::shared_ptr<IMapBuilding>>& spawned);
    void RemoveRock();
    void ShowMineButton(const std::shared_ptr<WorthData>& price);
    void ShowMergeableButtonView();
    void OnMapObjectViewTap(MapObjectView* view);
    void TakeRockFields(const IMapObject& model);
    bool TakeCatalogueHasPartitions(const IMapObject& model);
    Vector3F ViewPosition();
    std::shared_ptr<WorthData> CurrentPrice() const;
    std::shared_ptr<WorthData> MakeBuildingWorth(const MineRewardData& reward) const;
    int MapIdValue() const;
    RockService* Rocks() const;

    bool m_treeMode = false;
    bool m_isMineable = false;
    bool m_showRockButton = false;
    bool m_hasPartitions = false;
    bool m_mineAnimationIsActive = false;
    bool m_rewardAvailable = false;
    bool m_didInit = false;
    bool m_didSendClaimDelete = false;
    bool m_isMergeCheckWorkers = false;
    int m_index = 0;
    std::vector<UsedPartition> m_usedPartitions;  // "used_rewards"
    Partitions m_partitions;
    MineRewards m_usedSubPartition;
    MineRewards m_notClaimed;
    RewardList m_rewardsToSpawn;
    std::shared_ptr<ITimer> m_timer;
    std::optional<MineButtonData> m_mineOffer;
    // A draw held back by a tutorial merge step: what is reported, and where the draw was.
    struct DrawReport {
        engine::Vector2Int Cell;
        int SectorId = 0;
        int PartitionId = 0;
        MineRewards Rewards;
    };
    std::vector<DrawReport> m_deferredReports;
    signals::ScopedConnection m_tutorialStepFinished;
    IMineWorldButton* m_mineButton = nullptr;
    MapObjectButtons m_buttons;

    signals::Signal<> m_onPartitionChanged;
    signals::Signal<bool> m_onButtonStateChanged;
    signals::Signal<bool> m_onClaimAnimation;
    signals::Signal<> m_onTimerChanged;
    signals::Signal<> m_onTimerClicked;
    signals::Signal<> m_onRewardsChanged;
    signals::Signal<> m_clickOnRewardButton;
    signals::ScopedConnection m_timerFinished;
    signals::ScopedConnection m_timerCancelled;
    signals::ConnectionGroup m_listeners;
    rx::SerialDisposable m_rewardDelay;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

}  // namespace fd
