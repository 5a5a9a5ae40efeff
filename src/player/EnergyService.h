#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "player/EnergyShopData.h"
#include "player/IEnergyService.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}

class IPlayerProfile;
class IPlayerResources;
class IStoreEndpoints;
class ITimerManager;
class SignalEnergyCapacityUpdate;
class SignalEnergyCurrencyUpdate;
class SignalOnEnergyTimerTick;
class SignalPopulationUpdate;
class SignalReloadApplication;
class SignalUpdateEnergyTimerVisibility;
class UserLevelUpSignal;

// The energy capacity, the regeneration of one energy per period up to it, the energy earned
// while the game was closed, and the energy offers of the shop. The amount lives in the wallet.
//
// A period is a wait of game time stepped by frames, one second at a time, held as a cancellable
// subscription: starting a period cancels the running one. A configuration whose frequency is not
// above 0 is logged as an error and regenerates nothing. Times are the server clock's seconds and
// are subtracted as they are, never through local time. After Dispose a late answer changes
// nothing. Main thread only.
class EnergyService final : public IEnergyService, public IGameService {
public:
    EnergyService();
    ~EnergyService() override;

    void Inject(ioc::Injector& in);

    void Init() override;
    void PostInit() override {}
    // Cancels the running period (also run on SignalReloadApplication).
    void Dispose() override;

    signals::Signal<>& EnergyAmountUpdated() override { return m_energyAmountUpdated; }
    int Capacity() const override { return m_baseCapacity + m_bonusCapacity; }
    int BonusCapacity() const override { return m_bonusCapacity; }
    void BonusCapacity(int value) override { m_bonusCapacity = value; }
    bool TimerIsActive() const override { return m_timerIsActive; }
    bool ConfigIsUpdating() const override { return m_configIsUpdating; }
    bool ReachedFullCapacity() const override;
    const std::vector<EnergyLotData>& Offers() const override { return m_offers; }
    std::vector<EnergyLotData> InAppPurchaseOffers() const override;
    void UpdateEnergyOffers(std::function<void()> callback) override;
    int CalculateFullCapacityRemainTime() const override;

    // Restarts the regeneration: cancels the running period and starts the next one unless the
    // energy is at capacity.
    void StartTimer();

    IPlayerProfile* jPlayerProfile = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    IStoreEndpoints* jServerCommunicator = nullptr;
    ITimerManager* jTimerManager = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    SignalEnergyCapacityUpdate* jSignalEnergyCapacityUpdate = nullptr;
    SignalEnergyCurrencyUpdate* jSignalEnergyCurrencyUpdate = nullptr;
    SignalPopulationUpdate* jSignalPopulationUpdate = nullptr;
    UserLevelUpSignal* jUserLevelUpSignal = nullptr;
    SignalReloadApplication* jSignalReloadApplication = nullptr;
    SignalOnEnergyTimerTick* jSignalOnEnergyTimerTick = nullptr;
    SignalUpdateEnergyTimerVisibility* jSignalUpdateEnergyTimerVisibility = nullptr;

private:
    void OnFirstConfig(const EnergyConfig& config);
    void OnLevelUpConfig(const EnergyConfig& config);
    void OnLevelUp();
    void OnEnergyChanged();
    void OnOffers(EnergyShopData data);
    // Adds the energy earned since the profile's last update; `done` runs when it is added.
    void AddEnergyEarnedWhileClosed(std::function<void()> done);
    // Adds up to `amount` energy without passing the capacity; `done` runs when it is added.
    void AddEnergyUpToCapacity(std::int64_t amount, std::function<void()> done);
    void StartPeriod(int seconds);
    void EndPeriod();
    void CancelPeriod();
    void Tick(int secondsLeft);
    // Logs a frequency that is not above 0; true when the frequency is usable.
    bool CheckFrequency() const;
    // `fn` wrapped so that it runs only while this service exists and has not been disposed.
    template <typename Fn>
    auto WhileAlive(Fn fn);

    signals::Signal<> m_energyAmountUpdated;
    int m_baseCapacity = 0;
    int m_frequency = 0;
    int m_bonusCapacity = 0;
    std::int64_t m_startTime = 0;
    int m_adjustedFrequencyOnStart = 0;
    bool m_timerIsActive = false;
    bool m_configIsUpdating = false;
    bool m_periodRunning = false;
    bool m_disposed = false;
    std::vector<EnergyLotData> m_offers;
    EnergyShopData m_inAppShopEnergyOffers;
    std::function<void()> m_updateOfferCallback;
    rx::SerialDisposable m_hudTimer;
    signals::ConnectionGroup m_connections;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace fd
