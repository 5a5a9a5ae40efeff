#pragma once

#include <functional>
#include <vector>

#include "platform/signals/Signal.h"
#include "player/EnergyShopData.h"

namespace fd {

// The energy capacity (the server's base plus the bonus won through rewards), the regeneration
// of one energy per period up to it, the energy earned while the game was closed, and the shop's
// energy offers. The amount itself lives in the wallet. Main thread only.
class IEnergyService {
public:
    IEnergyService() = default;
    IEnergyService(const IEnergyService&) = delete;
    IEnergyService& operator=(const IEnergyService&) = delete;
    virtual ~IEnergyService() = default;

    // Raised on every energy amount change.
    virtual signals::Signal<>& EnergyAmountUpdated() = 0;
    virtual int Capacity() const = 0;
    virtual int BonusCapacity() const = 0;
    // Starts or stops nothing and signals nothing.
    virtual void BonusCapacity(int value) = 0;
    virtual bool TimerIsActive() const = 0;
    // True while the configuration asked for on a level-up is outstanding.
    virtual bool ConfigIsUpdating() const = 0;
    virtual bool ReachedFullCapacity() const = 0;
    // The offers as last downloaded; empty before the first answer.
    virtual const std::vector<EnergyLotData>& Offers() const = 0;
    // The offers sold for real money (store id other than "-").
    virtual std::vector<EnergyLotData> InAppPurchaseOffers() const = 0;
    // Asks for the offers again; `callback` runs once when they arrive.
    virtual void UpdateEnergyOffers(std::function<void()> callback) = 0;
    // Seconds until full: the period length times the missing energy (0 when full).
    virtual int CalculateFullCapacityRemainTime() const = 0;
};

}  // namespace fd
