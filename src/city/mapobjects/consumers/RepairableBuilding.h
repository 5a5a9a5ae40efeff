#pragma once

#include <memory>
#include <optional>

#include "city/mapobjects/IUnlockableByCondition.h"
#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/consumers/Requirements.h"
#include "contracts/city/mapobjects/ICastleBuilding.h"
#include "contracts/city/merge/IBaseConsumer.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/city/merge/IMapObjectConsumer.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/signals/Signal.h"

namespace fd {

struct TimersData;

// The repair half of the global buildings that start broken (the castle, the seaport): the
// buildings its requirement list names are delivered to it, then its repair timer (UpgradeTimer,
// keyed by its map id) runs, and picking it up raises it one level and repairs it. Its start price
// is never set, so a free repair needs only its last delivery and, when its timer needs one, a
// worker. Main thread only.
class RepairableBuilding : public MapBuilding,
                           public virtual IRepairableBuilding,
                           public IMapObjectConsumer,
                           public IBaseConsumer,
                           public IFulfillable,
                           public IUnlockableByCondition {
public:
    RepairableBuilding();
    ~RepairableBuilding() override;

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    bool IsNeedRoad() const override { return false; }
    // The map object's step, then the repaired flag from the lock (through SetRepairedOnInit).
    void OnInitOnMap(IMapObject& prototype) override;
    // One level up, then the finish from the new level's catalogue record; the building's own
    // upgrade steps do not run.
    void UpgradeMapObject() override;
    // The building's step; a repairable target also takes the repaired flag and the availability.
    // The requirement list goes with SetData and with CopyRequirementsTo, as a copy.
    void CopyMembersTo(IMapObject& target) const override;
    // The record's requirements (a copy), then the building's step.
    void SetData(IMapObject& building, fd::Id<IBusinessSector> sectorId) override;
    using MapBuilding::SetData;

    // IRepairableBuilding.
    bool IsRepaired() const override { return m_isRepaired; }
    // The seaport dispatches SignalSeaportRepaired on every true it is given.
    virtual void IsRepaired(bool value) { m_isRepaired = value; }

    // IUnlockableByCondition.
    rx::ReactiveProperty<bool>& IsAvailable() override { return m_isAvailable; }

    // IRequirementsProvider.
    // Its own records; empty when its record carried none.
    const MapObjectRequirements& Requirements() const override;
    void Requirements(RequirementList value) { m_requirements = std::move(value); }
    // An open requirement names the object's type id and level, and the object is not blocked.
    bool Requires(const IMapObject& mapObject) const override;
    // The registered map object providers it requires now, grouped by key; none once fulfilled.
    ProviderGroups AvailableProviders() const override;
    // Marks the first open requirement of the building's type id and level delivered and reports
    // it; once fulfilled, a free repair starts at once, otherwise the repair bubble opens on the
    // next frame. Nothing (logged) for no building or one no open requirement names. Taking the
    // building off its map is the caller's part.
    void AddRequiredMapObject(const std::shared_ptr<IMapObject>& mapObject) override;

    // IMapObjectConsumer.
    signals::Signal<>* OnDroppedProvider() override { return &m_onDroppedProvider; }
    signals::Signal<>* OnDroppedInvalidProvider() override { return &m_onDroppedInvalidProvider; }

    // IBaseConsumer.
    const std::optional<Price>& StartTimerPrice() const override { return m_startTimerPrice; }
    signals::Signal<>* OnTimerStarted() override { return &m_onTimerStarted; }
    signals::Signal<>* OnTimerEnded() override { return &m_onTimerEnded; }
    signals::Signal<>* OnUnlocked() override { return &m_onUnlocked; }
    bool ReadyToPickUp() const override;
    bool IsConstructionInProgress() const override;
    // Starts the repair timer on the server; without a configuration (logged) the server is told
    // of the repair and the building is repaired at once, as it is when no timer results.
    using MapBuilding::StartTimer;
    void StartTimer() override;
    // Confirms the timer, raises the level on its map and clears the lock; then the kind's signals.
    void Unlock() override;
    bool IsNeedAndCanDecreaseWorkers() override;
    bool IsNeedWorkers() const override;
    // UpgradeTimer of its map id.
    ConsumerTimerKey TimerKey() const override;
    void AddConsumerFinishedListener() override;
    void SkipTimer(std::function<void()> onSkipped) override;

    // IFulfillable: every requirement delivered (an empty list as the kind says); never without a
    // list.
    bool IsFulfilled() const override {
        return requirements::AllDelivered(m_requirements, m_emptyIsFulfilled);
    }

    // The timer configuration of the repair, or null.
    const TimersData* GetTimerData() const;

protected:
    // `emptyIsFulfilled`: whether an empty requirement list counts as fulfilled.
    explicit RepairableBuilding(bool emptyIsFulfilled);
    bool EmptyIsFulfilled() const { return m_emptyIsFulfilled; }
    // The repaired flag set as the object is placed: the castle writes the field, the seaport the
    // property.
    virtual void SetRepairedOnInit(bool repaired) { m_isRepaired = repaired; }
    // After the repair: the kind's signals in its order.
    virtual void DispatchRepaired() = 0;
    void DispatchRepairAction();
    // This object's requirement list into `target`'s, as a copy of its own.
    void CopyRequirementsTo(RepairableBuilding& target) const;

private:
    // The active repair timer of this building, or null.
    std::shared_ptr<ITimer> ActiveTimer() const;
    void ReportDelivery(const IMapObject& building);
    void ShowRepairBubbleNextFrame();

    bool m_emptyIsFulfilled = true;
    RequirementList m_requirements;  // "requirements"
    bool m_isRepaired = false;
    rx::ReactiveProperty<bool> m_isAvailable{false};
    std::optional<Price> m_startTimerPrice;

    signals::Signal<> m_onTimerStarted;
    signals::Signal<> m_onTimerEnded;
    signals::Signal<> m_onUnlocked;
    signals::Signal<> m_onDroppedProvider;
    signals::Signal<> m_onDroppedInvalidProvider;
    signals::ScopedConnection m_timerEnd;
    rx::SerialDisposable m_bubbleWait;
};

}  // namespace fd
