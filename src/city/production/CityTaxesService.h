#pragma once

#include <functional>
#include <memory>

#include "contracts/city/map/CityRecords.h"
#include "contracts/city/production/ICityTaxesService.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace ioc {
class Injector;
}

class ICityServicesEndpoints;
class IPlayerResources;
class IQueltAnalytics;
class ITimer;
class ITimerManager;

// Counts the city hall's taxes: after every record from the server (a reload or a collection's
// answer) a server-time timer that never ends ticks once a second, and the coins waiting are the
// record's plus one per `1 / CoinsPerSecond` seconds since the timer started, until the record's
// `LeftCityHallTime` has passed (the count is then rounded, halves to even, and accrual stops
// until the next record). TaxesChanged is raised whenever the count or the record changes. A
// collection empties the count at once and stops accrual; a failed one leaves it so until the next
// reload. Answers after Dispose are dropped. Main thread only.
class CityTaxesService final : public ICityTaxesService, public IGameService {
public:
    CityTaxesService();
    ~CityTaxesService() override;

    void Inject(ioc::Injector& in);

    signals::Signal<int>& TaxesCollected() override { return m_taxesCollected; }
    const fd::CityTaxes* CityTaxes() const override { return &m_cityTaxes; }
    signals::Signal<>& TaxesChanged() override { return m_taxesChanged; }
    bool AnyTaxesAccrued() const override { return m_cityTaxes.CurrentCoins > 0; }
    void Collect() override;
    void LoadNewTaxes(std::function<void()> onSuccess) override;

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    // Whether the accrual timer runs.
    bool IsAccruing() const { return m_timer != nullptr; }

    // Injected.
    ICityServicesEndpoints* jServerCommunicator = nullptr;
    ITimerManager* jTimerManager = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    // When bound: without analytics a collection reports nothing.
    IQueltAnalytics* jQueltAnalytics = nullptr;

private:
    void Refresh();
    void StartTimer();
    void StopTimer();
    void OnTick(float secondsPassed);
    void OnCityHallTimeReached();

    fd::CityTaxes m_cityTaxes;
    float m_secondsPerCoin = 0.0f;
    int m_coinsBeforeTimerStart = 0;
    std::shared_ptr<ITimer> m_timer;
    signals::Signal<> m_taxesChanged;
    signals::Signal<int> m_taxesCollected;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
