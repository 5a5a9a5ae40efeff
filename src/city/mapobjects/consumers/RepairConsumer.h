#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/consumers/Requirements.h"
#include "contracts/city/merge/IBaseConsumer.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/city/merge/IMapObjectConsumer.h"
#include "platform/signals/Signal.h"

namespace fd {

struct TimersData;

// What the kinds repaired after their deliveries share (the ruins, the castle, the seaport): the
// requirement list of their record ("requirements", each object its own copy), the matching of the
// buildings delivered to them, and their repair timer (UpgradeTimer of their type id and level,
// keyed by their map id) with its start, end and skip. The kind decides what a delivery and the
// pick-up (Unlock) do, and its start price. Main thread only.
class RepairConsumer : public MapBuilding,
                       public IMapObjectConsumer,
                       public IBaseConsumer,
                       public IFulfillable {
public:
    ~RepairConsumer() override;

    // JSON: the building's members and "requirements".
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    // IRequirementsProvider.
    // Its own records; empty when its record carried none.
    const MapObjectRequirements& Requirements() const override;
    void Requirements(RequirementList value) { m_requirements = std::move(value); }
    // An open requirement names the object's type id and level, and the object is not blocked.
    bool Requires(const IMapObject& mapObject) const override;
    // The registered map object providers it requires now, grouped by key; none once fulfilled.
    ProviderGroups AvailableProviders() const override;

    // IMapObjectConsumer.
    signals::Signal<>* OnDroppedProvider() override { return &m_onDroppedProvider; }
    signals::Signal<>* OnDroppedInvalidProvider() override { return &m_onDroppedInvalidProvider; }

    // IFulfillable: every requirement delivered (an empty list as the kind says); never without a
    // list.
    bool IsFulfilled() const override {
        return requirements::AllDelivered(m_requirements, m_emptyIsFulfilled);
    }

    // IBaseConsumer.
    signals::Signal<>* OnTimerStarted() override { return &m_onTimerStarted; }
    signals::Signal<>* OnTimerEnded() override { return &m_onTimerEnded; }
    signals::Signal<>* OnUnlocked() override { return &m_onUnlocked; }
    bool ReadyToPickUp() const override;
    bool IsConstructionInProgress() const override;
    // Starts the repair timer on the server; without a configuration (logged) the server is told
    // of the repair and the object is unlocked at once, as it is when no timer results.
    using MapBuilding::StartTimer;
    void StartTimer() override;
    bool IsNeedAndCanDecreaseWorkers() override;
    bool IsNeedWorkers() const override;
    // UpgradeTimer of its map id.
    ConsumerTimerKey TimerKey() const override;
    void AddConsumerFinishedListener() override;
    void SkipTimer(std::function<void()> onSkipped) override;

    // The timer configuration of the repair, or null.
    const TimersData* GetTimerData() const;

protected:
    // `emptyIsFulfilled`: whether an empty requirement list counts as fulfilled.
    explicit RepairConsumer(bool emptyIsFulfilled);

    bool EmptyIsFulfilled() const { return m_emptyIsFulfilled; }
    RequirementList& RequirementRecords() { return m_requirements; }
    const RequirementList& RequirementRecords() const { return m_requirements; }
    // The first open requirement of the building's type id and level, or null.
    IMapObjectRequirement* FirstOpenRequirementFor(const IMapObject& building) const;
    // Tells the server that `building` was delivered here (its map id, cell and sector); `onAnswer`
    // runs once it answered (may be empty). Logged without the deposit requests.
    void ReportDelivery(const IMapObject& building, std::function<void()> onAnswer);

private:
    bool m_emptyIsFulfilled = true;
    RequirementList m_requirements;  // "requirements"

    signals::Signal<> m_onTimerStarted;
    signals::Signal<> m_onTimerEnded;
    signals::Signal<> m_onUnlocked;
    signals::Signal<> m_onDroppedProvider;
    signals::Signal<> m_onDroppedInvalidProvider;
    signals::ScopedConnection m_timerEnd;
};

}  // namespace fd
