#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/mapobjects/RoadPieces.h"
#include "city/mapobjects/rewards/ClaimableRewards.h"
#include "contracts/city/mapobjects/IHighwayRoad.h"
#include "contracts/city/mapobjects/IRewardAttention.h"
#include "contracts/views/map/IHighwayUpgradeWorldButton.h"
#include "platform/signals/Signal.h"
#include "vocabulary/Price.h"

namespace fd {

// A highway piece (kind IntercityRoad): upgraded level by level, each level paying a reward set
// from the building reward pools of its type and level, claimed on the map through its reward
// button. A tap claims what waits; else it upgrades at once to a next level without price, or
// offers the upgrade for the next level's price, with a preview of what the next level may pay, on
// the upgrade button of the world-space canvas. The upgrade's timer runs by the level reached;
// its view's animation (or, without one, the view at once) raises OnFinishedUpgrade, which draws
// the new level's set and refreshes the adornments and the traffic. Main thread only.
class HighwayRoad final : public MRoad, public IHighwayRoad, public IRewardAttention {
public:
    HighwayRoad();
    ~HighwayRoad() override;

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::IntercityRoad; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}
    bool BlockPath() const override { return !IsMovable(); }
    bool HasUnclaimedRewards() const override {
        return m_rewards.HasUnclaimedRewards() || m_rewards.IsClaiming();
    }
    const std::string& StyleId() const override { return m_styleId; }

    // IHighwayRoad.
    signals::Signal<>& OnUpgraded() override { return m_onUpgraded; }
    signals::Signal<>& OnFinishedUpgrade() override { return m_onFinishedUpgrade; }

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
    void OnBeforeRewardsSpawned(const ReceivingDataInfo& info, std::function<void()> done) override;
    void TryClaimReward() override { m_rewards.TryClaimReward(); }
    const ClaimableRewards& Rewards() const { return m_rewards; }

    // A tap on the highway's view: claims what waits, else upgrades or offers the upgrade.
    void OnBuildingTap() override;
    const std::optional<HighwayUpgradeOffer>& UpgradeOffer() const { return m_offer; }
    // The upgrade button shown now, or null (also while the canvas has none to give).
    IHighwayUpgradeWorldButton* UpgradeWorldButtonView() const { return m_button; }
    void CloseButtonView();
    // The preview of the next level's rewards: drawn from its pools once, when first asked after
    // the last redraw (the set the level pays later is drawn anew); empty when they give nothing.
    const std::vector<RewardPoolPick>& GetNextLevelRewards();
    // While set (a tutorial step points at the button) nothing closes the upgrade offer.
    void TutorialLock(bool value) { m_tutorialLock = value; }

    // Raises the level, times it by the level reached, tells the server and the view.
    void UpgradeMapObject() override;
    void FinishBuilding() override;
    void RecalculateReward();

    // Takes the style of the catalogue entry it is placed from.
    void InitFromPrototype(IMapObject* prototype) override;
    void SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) override;
    using MapBuilding::SetData;
    using MapBuilding::SyncServerModel;
    void SyncServerModel(IMapBuilding* model) override;
    void CopyMembersTo(IMapObject& target) const override;
    std::shared_ptr<IMapObject> Clone() override;
    void RemoveMapObject() override;

protected:
    void InitInternal() override;
    void OnBlockedStateChanged(bool isBlocked) override;
    std::string GetNameLocalization() const override;

private:
    void ShowHighwayUpgradeWorldButtonView(const IMapBuilding& next);
    void ListenToClosers();
    Vector3F ViewPosition();
    void ConfirmUpgrade();
    void OnUpgradeFinished();
    void ShowRewards();
    bool HasNotClaimedRecord() const;
    void TakeHighwayFields(const IMapObject& from, const char* what);

    std::string m_styleId;  // "style"
    bool m_tutorialLock = false;
    ClaimableRewards m_rewards;
    std::optional<HighwayUpgradeOffer> m_offer;
    IHighwayUpgradeWorldButton* m_button = nullptr;
    std::function<bool()> m_buttonAlive;  // whether m_button is still there
    std::vector<RewardPoolPick> m_nextLevelRewards;
    signals::Signal<> m_onUpgraded;
    signals::Signal<> m_onFinishedUpgrade;
    signals::ScopedConnection m_levelUp;
    signals::ScopedConnection m_swapped;
    signals::ScopedConnection m_finished;
    signals::ConnectionGroup m_closers;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

}  // namespace fd
