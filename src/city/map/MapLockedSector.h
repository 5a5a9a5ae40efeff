#pragma once

#include <memory>
#include <optional>

#include "city/map/CitySectors.h"
#include "city/mapobjects/MapBuilding.h"
#include "contracts/city/map/ILockedAreaObject.h"
#include "contracts/city/merge/IDepositConsumer.h"
#include "contracts/city/merge/IFulfillable.h"

namespace fd {

class IPopupManager;
class ITimerService;
struct TimersData;

// The map object of a locked sector: it takes deposits until the sector's deposit is complete,
// then runs the sector's server timer (kind LockedSectorTimer, keyed by the sector id at level 0)
// and opens when the timer is confirmed. Its map view makes it (kind LockedArea, map id = sector
// id + 10000, the sector's price as its cost price) and sets TotalDeposit and RemainingDeposit.
// The services it uses are looked up when it acts: without the timer service it has no timer data
// (and cannot confirm an unlock), without the deposit endpoints a deposit is counted but not
// reported, without the player's resources workers cannot be paid. Main thread only.
class MapLockedSector final : public MapBuilding,
                              public IDepositConsumer,
                              public IFulfillable,
                              public ILockedAreaObject {
public:
    // The sector it stands for.
    std::shared_ptr<fd::LockedSector> LockedSector;
    std::shared_ptr<fd::CityLockedSector> CityLockedSector;

    // IDepositConsumer.
    float TotalDeposit() const override { return m_totalDeposit; }
    void TotalDeposit(float value) { m_totalDeposit = value; }
    float RemainingDeposit() const override { return m_remainingDeposit; }
    void RemainingDeposit(float value) { m_remainingDeposit = value; }
    // Refusals are logged on the Debug channel and change nothing, except a provider that is not a
    // map object, whose amount is still taken off. Starts the timer when the deposit is complete,
    // the sector has no price and no workers are needed.
    void AddDeposit(IDepositProvider* provider) override;

    // IFulfillable: nothing remains to be paid in.
    bool IsFulfilled() const override { return m_remainingDeposit <= 0; }

    // IBaseConsumer.
    // Confirms the sector's timer with the server.
    void Unlock() override;
    std::optional<Price> StartTimerPrice() const override;
    // A locked sector raises none of these.
    signals::Signal<>* OnTimerStarted() override { return nullptr; }
    signals::Signal<>* OnTimerEnded() override { return nullptr; }
    signals::Signal<>* OnUnlocked() override { return nullptr; }
    // Nothing remains and the sector's timer exists with no time left.
    bool ReadyToPickUp() const override;
    // The sector's timer exists and has time left.
    bool IsConstructionInProgress() const override;
    // With timer data, starts the timer on the server; without, or when it does not start, unlocks.
    using MapBuilding::StartTimer;
    void StartTimer() override;
    bool IsNeedAndCanDecreaseWorkers() override;
    bool IsNeedWorkers() const override;

    ITimerService* jTimerService() const;
    IPopupManager* jPopupManager() const;

    // The id its timer is kept under in the timer service (the sector's id; 0 without a sector).
    int TimerMapId() const { return SectorIdValue(); }
    // ILockedAreaObject: the sector's id.
    int LockedAreaId() const override { return SectorIdValue(); }

    // Overrides of the building model: a locked sector has nothing to upgrade, and counts as removed
    // once its opening has begun.
    bool HaveProductsForUpgrade() const override { return false; }
    bool CanBeUpgraded() const override { return false; }
    bool IsRemovedBuilding() const override;
    void IsRemovedBuilding(bool value) override { MapBuilding::IsRemovedBuilding(value); }

private:
    // The sector's id; 0 without a sector.
    int SectorIdValue() const;
    // The sector's timer configuration, or null (no sector or no timer service).
    const TimersData* TimerData() const;
    // The sector's running timer, or null.
    std::shared_ptr<ITimer> ActiveTimer() const;
    // The sector's view refreshes its attention icon (the views come with the map view).
    void RefreshAttention() {}

    float m_totalDeposit = 0;
    float m_remainingDeposit = 0;
};

}  // namespace fd
