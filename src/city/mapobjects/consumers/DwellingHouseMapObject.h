#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/consumers/TimedRewardCycle.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IPopulationProvider.h"
#include "contracts/city/mapobjects/IRewardAttention.h"
#include "contracts/city/mapobjects/ITimedRewards.h"
#include "contracts/city/merge/IDepositConsumer.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/city/merge/IMapObjectConsumer.h"
#include "contracts/city/merge/IMapObjectProvider.h"
#include "contracts/city/merge/IMergeConsumer.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"

namespace fd {

class ICityMap;
class MapObjectView;
struct TimersData;

// The one pending camera focus on a newly built house, for all the houses of a game: a newer
// construction cancels the older one's. Bound as a value by the consumers' bindings.
class DwellingHouseFocus final {
public:
    rx::SerialDisposable Pending;
};

// A dwelling house: adds population, grants energy when it reaches a level, and grows to its next
// level as a consumer. The player delivers the buildings it requires (each house holds its own
// requirement records, taking the statuses its server model carries) or pays its deposit; once
// fulfilled its upgrade timer (UpgradeTimer of its map id) runs, and Unlock replaces it on the same
// cell, with the same map id, by the model of the next level. A house whose type and level have a
// reward timer fills a reward on it (TimedRewardCycle). Refused deliveries are logged and change
// nothing. Main thread only.
class DwellingHouseMapObject final : public MapBuilding,
                                     public IDwellingHouseMapObject,
                                     public IDepositConsumer,
                                     public IMergeConsumer,
                                     public IFulfillable,
                                     public IMapObjectConsumer,
                                     public IPopulationProvider,
                                     public IRewardAttention,
                                     public ITimedRewards,
                                     public IMapObjectProvider {
public:
    DwellingHouseMapObject();
    ~DwellingHouseMapObject() override;

    // JSON: the building's members, "max_population", "custom_population", "deposit_actual_amount",
    // "deposit_total_amount", "user_energy_for_up" and "requirements".
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::DwellingHouse; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}
    bool IsNeedRoad() const override { return false; }
    bool IsLocked() const override { return false; }
    using MapBuilding::IsLocked;
    int BuildingUnlockLevel() const override { return 0; }
    bool HaveProductsForUpgrade() const override { return false; }
    bool IsNeedWorker() const override { return IsNeedWorkers(); }
    void IsNeedWorker(bool /*value*/) override {}

    // IDwellingHouseMapObject.
    int EnergyUp() const override { return m_energyUp; }
    int DepositActualAmount() const override { return m_depositActualAmount; }
    int DepositTotalAmount() const override { return m_depositTotalAmount; }
    bool ContainRequirement(const IMapBuilding& building) const override;
    void RemoveLastHighlight() override;
    void UpdateUiPiece() override;
    // True when no reward waits, it is not ready to pick up and no upgrade timer runs.
    bool MergeIsEnabled() const;

    // IDepositConsumer.
    float TotalDeposit() const override { return static_cast<float>(m_depositTotalAmount); }
    float RemainingDeposit() const override { return m_remainingDeposit; }
    void AddDeposit(IDepositProvider* provider) override;

    // IBaseConsumer / IMergeConsumer: the upgrade timer of its map id.
    void Unlock() override;
    std::optional<Price> StartTimerPrice() const override;
    signals::Signal<>* OnTimerStarted() override { return &m_onTimerStarted; }
    signals::Signal<>* OnTimerEnded() override { return &m_onTimerEnded; }
    signals::Signal<>* OnUnlocked() override { return &m_onUnlocked; }
    bool ReadyToPickUp() const override;
    bool IsConstructionInProgress() const override;
    void StartTimer() override;
    using MapBuilding::StartTimer;
    bool IsNeedAndCanDecreaseWorkers() override;
    bool IsNeedWorkers() const override;
    ConsumerTimerKey TimerKey() const override;
    void AddConsumerFinishedListener() override;
    void SkipTimer(std::function<void()> onSkipped) override;
    bool IsWaitingForPickUpAnimationEnd() const override { return m_isWaitingForPickUpAnimationEnd; }
    void IsWaitingForPickUpAnimationEnd(bool value) { m_isWaitingForPickUpAnimationEnd = value; }
    void EndWaitingForPickUpAnimation() override { m_isWaitingForPickUpAnimationEnd = false; }

    // IFulfillable.
    bool IsFulfilled() const override;

    // IMapObjectConsumer / IRequirementsProvider.
    signals::Signal<>* OnDroppedProvider() override { return &m_onDroppedProvider; }
    signals::Signal<>* OnDroppedInvalidProvider() override { return &m_onDroppedInvalidProvider; }
    const MapObjectRequirements& Requirements() const override { return m_requirements; }
    ProviderGroups AvailableProviders() const override;
    void AddRequiredMapObject(const std::shared_ptr<IMapObject>& mapObject) override;
    bool Requires(const IMapObject& mapObject) const override;

    // IPopulationProvider.
    int MaxPopulation() const override { return m_maxPopulation; }
    int CustomPopulation() const override { return m_customPopulation; }

    // IRewardAttention.
    signals::Signal<>& OnRewardsChanged() override { return m_cycle.Rewards().OnRewardsChanged(); }
    signals::Signal<>& ClickOnRewardButton() override { return m_cycle.Rewards().ClickOnRewardButton(); }
    const RewardList& RewardsToSpawn() const override { return m_cycle.Rewards().Rewards(); }
    bool IsRewardAttentionAvailable() const override {
        return m_cycle.Rewards().IsRewardAttentionAvailable();
    }
    bool RewardAvailable() const override { return m_cycle.Rewards().RewardAvailable(); }
    void RewardAvailable(bool value) override { m_cycle.Rewards().RewardAvailable(value); }
    bool IncludeSelfPosition() const override { return false; }
    const IAutoClaimBehaviour& AutoClaimBehaviour() const override { return IAutoClaimBehaviour::Default(); }
    void OnRewardsClaimed(const ReceivedData* received, std::function<void()> done) override;
    void OnRewardClickProcessed() override;
    void OnBeforeRewardsSpawned(const ReceivingDataInfo& info, std::function<void()> done) override;
    void TryClaimReward() override;

    // ITimedRewards.
    void InitTimerForReward() override { m_cycle.InitTimerForReward(); }
    bool HasTimedReward() override { return m_cycle.HasTimedReward(); }
    bool AutoCollectRewards() override { return m_cycle.AutoCollectRewards(); }
    std::shared_ptr<ITimer> RewardTimer() const override { return m_cycle.RewardTimer(); }
    void OnRewardTimerFinished() override { m_cycle.OnRewardTimerFinished(); }
    signals::Signal<>& RewardIconClicked() override { return m_cycle.RewardIconClicked(); }
    signals::Signal<>& TimerIsReady() override { return m_cycle.TimerIsReady(); }
    bool HasUnclaimedRewards() const override { return m_cycle.Rewards().HasUnclaimedRewards(); }

    // IMapObjectProvider: the house delivered to a consumer that requires it.
    bool HasAvailableMapObjectConsumers() const override;
    bool SendToMapObjectConsumer() override;

    // The map object's life.
    void InitFromPrototype(IMapObject* prototype) override;
    void CopyMembersTo(IMapObject& target) const override;
    void SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) override;
    using MapBuilding::SetData;
    void SyncServerModel(IMapObject* model) override;
    using MapBuilding::SyncServerModel;
    void OnInitOnMap(IMapObject& prototype) override;
    void UpgradeMapObject() override;
    void AddRewardAfterCreatedBuilding(ExperienceType type) override;
    void LocalUpdateBuilding(bool addReward) override;
    // The building's step; then, once the game is ready, 0.25 s later, the house's panel piece and
    // a camera focus on it (cancelling the focus any other house still waited for). A house
    // finished while the city loads leaves the camera to the start.
    void FinishBuildingLocal() override;
    void RemoveMapObject() override;
    void OnPop() override;
    void FreeObject() override;
    std::shared_ptr<IMapObject> Clone() override;

private:
    const TimersData* UpgradeTimerData() const;
    ICityMap* SectorMap() const;
    void RecomputeRemainingDeposit();
    // Starts the upgrade timer when the house is fulfilled and nothing holds it back.
    void StartWhenFulfilled(bool priceHoldsBack);
    // Grants the level's energy ("user_energy_for_up", overfilling allowed) and reports it.
    void GrantEnergy();
    // The icons of what the level brings fly from the house's view: the population it adds to the
    // citizens counter (also 0), its energy to the energy counter.
    void FlyLevelIcons(const MapObjectView& view);
    // The start-up has ended (always, in a game without a loading model).
    bool GameIsReady() const;
    // Shows or hides the reward button after waiting in steps of 200 ms while the pick-up animation
    // plays and 200 ms more; a newer call replaces a waiting one. At once without frames.
    void ShowRewardAttentionAfterWait(bool value);
    void WaitThenShowRewardAttention(bool value);

    int m_maxPopulation = 0;        // "max_population"
    int m_customPopulation = 0;     // "custom_population"
    int m_depositActualAmount = 0;  // "deposit_actual_amount"
    int m_depositTotalAmount = 0;   // "deposit_total_amount"
    int m_energyUp = 0;             // "user_energy_for_up"
    bool m_requirementsRead = false;
    MapObjectRequirements m_requirements;  // "requirements"
    float m_remainingDeposit = 0.0F;
    bool m_isWaitingForPickUpAnimationEnd = false;
    mutable bool m_isMergeCheckWorkers = false;
    int m_poppedLevel = 0;

    signals::Signal<> m_onTimerStarted;
    signals::Signal<> m_onTimerEnded;
    signals::Signal<> m_onUnlocked;
    signals::Signal<> m_onDroppedInvalidProvider;
    signals::Signal<> m_onDroppedProvider;
    signals::ScopedConnection m_timerFinished;

    TimedRewardCycle m_cycle;
    rx::SerialDisposable m_attentionWait;
};

}  // namespace fd
