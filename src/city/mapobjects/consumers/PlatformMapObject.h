#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "city/mapobjects/IPlatformMapObject.h"
#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/consumers/PlatformRequirement.h"
#include "city/mapobjects/consumers/TimedRewardCycle.h"
#include "contracts/city/mapobjects/IPlatformSlots.h"
#include "contracts/city/mapobjects/IPopulationProvider.h"
#include "contracts/city/mapobjects/IRewardAttention.h"
#include "contracts/city/mapobjects/ITimedRewards.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/city/merge/IRequirementsProvider.h"
#include "vocabulary/Vector3F.h"

namespace fd {

class CityMapView;
class IPlatformMapObjectView;
class PlatformGroupRewardAttention;

// A platform: a building with numbered slots, each taking one building of a type and level, some
// only once their parent slot is filled. A building dropped into a slot leaves every cell of the
// grid and its view, stays a model registered as part of the platform (IPlatformsService), pays
// the slot's rewards and adds its catalogue population to the platform's. When the last slot is
// filled the buildings in it stop their own reward timers and the platform runs its timed reward
// (TimedRewardCycle). Each platform holds its own slot records. Main thread only.
class PlatformMapObject final : public MapBuilding,
                                public IPlatformMapObject,
                                public IRequirementsProvider,
                                public IFulfillable,
                                public IPopulationProvider,
                                public IRewardAttention,
                                public ITimedRewards,
                                public IPlatformSlots {
public:
    PlatformMapObject();
    ~PlatformMapObject() override;

    // JSON: the building's members and "platform_requirements".
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::PlatformMapObject; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}

    // IPlatformMapObject.
    std::vector<engine::Vector2Int> Points() const override;
    bool ContainsPoint(engine::Vector2Int cell) const override;
    std::vector<std::shared_ptr<PlatformRequirement>> PlatformRequirements() const override;
    // IPlatformSlots: the slots as the view draws them, in the same order.
    std::vector<PlatformSlotState> SlotStates() const override;
    void InitRequirementsAfterMap(CityMapView& mapView) override;
    bool IsRequirementValid(const IMapObject& building) const override;
    bool IsRequirementHaveLockedParent(const IMapObject& building) const override;
    bool IsAnyRewardAttentionPending(const IMapObject& building) const override;

    // IRequirementsProvider / IFulfillable.
    const MapObjectRequirements& Requirements() const override { return m_requirements; }
    ProviderGroups AvailableProviders() const override;
    // Puts the building into the first open, unlocked slot of its type and level (none: logged).
    void AddRequiredMapObject(const std::shared_ptr<IMapObject>& mapObject) override;
    bool Requires(const IMapObject& mapObject) const override;
    bool IsFulfilled() const override;

    // IPopulationProvider: the catalogue values of the filled slots' types and levels.
    int MaxPopulation() const override;
    int CustomPopulation() const override;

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
    void OnRewardsClaimed(const ReceivedData* received, std::function<void()> done) override {
        m_cycle.OnRewardsClaimed(received, std::move(done));
    }
    void OnRewardClickProcessed() override { m_cycle.OnRewardClickProcessed(); }
    void OnBeforeRewardsSpawned(const ReceivingDataInfo& /*info*/, std::function<void()> done) override {
        if (done) {
            done();
        }
    }
    void TryClaimReward() override { m_cycle.Rewards().TryClaimReward(); }

    // ITimedRewards.
    void InitTimerForReward() override { m_cycle.InitTimerForReward(); }
    bool HasTimedReward() override { return m_cycle.HasTimedReward(); }
    bool AutoCollectRewards() override { return m_cycle.AutoCollectRewards(); }
    std::shared_ptr<ITimer> RewardTimer() const override { return m_cycle.RewardTimer(); }
    void OnRewardTimerFinished() override { m_cycle.OnRewardTimerFinished(); }
    signals::Signal<>& RewardIconClicked() override { return m_cycle.RewardIconClicked(); }
    signals::Signal<>& TimerIsReady() override { return m_cycle.TimerIsReady(); }
    bool HasUnclaimedRewards() const override { return m_cycle.Rewards().HasUnclaimedRewards(); }

    // The map object's life.
    void InitFromPrototype(IMapObject* prototype) override;
    void CopyMembersTo(IMapObject& target) const override;
    void SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) override;
    using MapBuilding::SetData;
    void RemoveMapObject() override;
    std::shared_ptr<IMapObject> Clone() override;

private:
    IPlatformMapObjectView* PlatformView() const;
    // Where a slot's rewards fly from: the platform view's object of the slot, else the platform's
    // view; the origin without a view.
    Vector3F SlotPosition(const PlatformRequirement& slot) const;
    // Takes `building` into `slot`: off its view and every grid cell, shown in the slot, registered;
    // shown by a platform view, a building with rewards gets the slot's group reward attention.
    void TakeIn(CityMapView* mapView, const PlatformRequirement& slot,
                const std::shared_ptr<IMapObject>& building);

    // Makes and registers the group reward attention of the building in slot `slotIndex` of the
    // platform view; nothing for a building without rewards or without the attention service.
    void AddGroupAttention(int slotIndex, const std::shared_ptr<IMapObject>& building);
    // Unregisters and drops the group attentions of the slots.
    void DropGroupAttentions();

    MapObjectRequirements m_requirements;  // "platform_requirements"
    TimedRewardCycle m_cycle;
    // The reward attentions of the buildings in the slots, registered with the attention service
    // (the platform takes them out when it leaves the map or goes).
    std::vector<std::unique_ptr<PlatformGroupRewardAttention>> m_groupAttentions;
    // The service finder's lifetime, kept while there are group attentions to take out.
    std::weak_ptr<const void> m_servicesLifetime;
};

}  // namespace fd
