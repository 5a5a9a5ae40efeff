/*
 * Runs the energy regeneration as a loop: StartTimer opens a period, StartPeriod ticks it down,
 * EndPeriod adds one energy and calls StartTimer again until the capacity is reached. Init enters
 * the loop through the first configuration answer, which credits the time spent closed before a
 * period starts. OnEnergyChanged stops the loop at full capacity and restarts it once energy is
 * spent. The periods, signals and server answers share the capacity, frequency and
 * m_periodRunning, and the server answers pass through WhileAlive.
 */
#include "player/EnergyService.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/IStoreEndpoints.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "core/utilities/UiUtilities.h"
#include "platform/engine/FrameTime.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "player/EnergySignals.h"
#include "player/IPlayerResources.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {

EnergyService::EnergyService() = default;
EnergyService::~EnergyService() = default;

void EnergyService::Inject(ioc::Injector& in) {
    in(jPlayerProfile)(jPlayerResources)(jServerCommunicator)(jTimerManager)(jFrameHooks)(jSignalEnergyCapacityUpdate)(jSignalEnergyCurrencyUpdate)(jSignalPopulationUpdate)(jUserLevelUpSignal)(jSignalReloadApplication)(jSignalOnEnergyTimerTick)(jSignalUpdateEnergyTimerVisibility);
}

// The weak pointer is tested first because m_disposed is read through `this`, which is gone once
// m_alive has expired. The flag covers the other case, a service that still exists but was
// disposed.
template <typename Fn>
auto EnergyService::WhileAlive(Fn fn) {
    return [this, alive = std::weak_ptr<int>(m_alive), fn = std::move(fn)](auto&&... args) {
        if (!alive.expired() && !m_disposed) {
            fn(std::forward<decltype(args)>(args)...);
        }
    };
}

void EnergyService::Init() {
    m_disposed = false;
    // Kept before the configuration is requested: OnFirstConfig measures the time closed from it.
    m_startTime = jPlayerProfile->Energy().LastUpdatedTime;
    jSignalPopulationUpdate->Dispatch();
    m_connections += jUserLevelUpSignal->AddListener([this] { OnLevelUp(); });
    jServerCommunicator->GetEnergyConfig(WhileAlive([this](EnergyConfig config) { OnFirstConfig(config); }));
    m_connections += jSignalEnergyCurrencyUpdate->AddListener([this] { OnEnergyChanged(); });
    jServerCommunicator->GetEnergyShopOffers(
        WhileAlive([this](EnergyShopData data) { OnOffers(std::move(data)); }));
    m_connections += jSignalReloadApplication->AddListener([this] { Dispose(); });
    m_bonusCapacity = jPlayerProfile->Energy().BonusCapacity;
}

void EnergyService::Dispose() {
    CancelPeriod();
    // Init connects its listeners anew, so dropping them here keeps a second Init from doubling
    // them.
    m_connections.DisconnectAll();
    m_disposed = true;
}

// At or above: energy beyond the capacity also counts as full and stops the regeneration.
bool EnergyService::ReachedFullCapacity() const {
    return jPlayerResources->EnergyCurrency() >= Capacity();
}

std::vector<EnergyLotData> EnergyService::InAppPurchaseOffers() const {
    std::vector<EnergyLotData> offers;
    std::copy_if(m_offers.begin(), m_offers.end(), std::back_inserter(offers),
                 [](const EnergyLotData& offer) { return offer.IsInAppPurchaseOffer(); });
    return offers;
}

// The offers are empty until the answer arrives. There is one callback slot, so a second call
// before the answer replaces the first callback.
void EnergyService::UpdateEnergyOffers(std::function<void()> callback) {
    m_offers.clear();
    m_updateOfferCallback = std::move(callback);
    jServerCommunicator->GetEnergyShopOffers(
        WhileAlive([this](EnergyShopData data) { OnOffers(std::move(data)); }));
}

// Counts whole periods for the missing energy: with a frequency of 300, capacity 20 and energy 17
// it gives 900 seconds.
int EnergyService::CalculateFullCapacityRemainTime() const {
    if (ReachedFullCapacity()) {
        return 0;
    }
    return m_frequency * (Capacity() - jPlayerResources->EnergyCurrency());
}

bool EnergyService::CheckFrequency() const {
    if (m_frequency > 0) {
        return true;
    }
    FD_LOG_ERROR(LoggingChannel::Mechanics, "[Energy] Configuration error: the energy frequency is " +
                                                std::to_string(m_frequency) +
                                                " seconds; no energy is regenerated.");
    return false;
}

void EnergyService::OnFirstConfig(const EnergyConfig& config) {
    m_baseCapacity = config.Capacity;
    m_frequency = config.Frequency;
    // The frequency check must come first, since AddEnergyEarnedWhileClosed divides by the
    // frequency.
    if (CheckFrequency() && !ReachedFullCapacity()) {
        AddEnergyEarnedWhileClosed(WhileAlive([this] {
            if (!ReachedFullCapacity()) {
                StartTimer();
            } else {
                // At full capacity no period is pending, so the shortened first period is dropped;
                // otherwise the next one, begun after energy is spent, would be too short.
                m_adjustedFrequencyOnStart = 0;
            }
        }));
    }
    jSignalEnergyCapacityUpdate->Dispatch();
}

// Splits the time closed into finished periods and a begun one. With a frequency of 300 and 750
// seconds closed, periods is 2.5: two energy are added, and the first period lasts 300 - 150 = 150
// seconds.
void EnergyService::AddEnergyEarnedWhileClosed(std::function<void()> done) {
    // Both are server-clock seconds since the epoch: their difference is the time closed, whatever
    // the device's time zone and its daylight-saving changes.
    const double elapsed = static_cast<double>(jTimerManager->CurrentTime() - m_startTime);
    const double periods = elapsed / m_frequency;
    // The first period lasts only what is left of the one already begun (the fraction keeps the
    // sign of the periods).
    const double begun = std::fmod(periods, 1.0);
    m_adjustedFrequencyOnStart = m_frequency - static_cast<int>(std::trunc(begun * m_frequency));
    if (periods >= 1.0) {
        // The cap of 1e15 keeps the value within std::int64_t, as converting a larger double would
        // be undefined.
        AddEnergyUpToCapacity(static_cast<std::int64_t>(std::min(std::trunc(periods), 1e15)),
                              std::move(done));
    } else {
        done();
    }
}

// With capacity 20 and energy 18, an amount of 5 adds 2. Above the capacity the room is negative
// and nothing is added, yet `done` still runs, because callers continue the timer from it.
void EnergyService::AddEnergyUpToCapacity(std::int64_t amount, std::function<void()> done) {
    const std::int64_t room = static_cast<std::int64_t>(Capacity()) - jPlayerResources->EnergyCurrency();
    const std::int64_t added = std::min(amount, room);
    if (added <= 0) {
        done();
        return;
    }
    jPlayerResources->AddEnergyCurrency(static_cast<int>(added), std::move(done), false);
}

void EnergyService::StartTimer() {
    CancelPeriod();
    if (ReachedFullCapacity()) {
        m_timerIsActive = false;
    } else {
        int duration = m_frequency;
        // The shortened length serves one period only; it is cleared here so that the following
        // ones last m_frequency again.
        if (m_adjustedFrequencyOnStart != 0) {
            duration = m_adjustedFrequencyOnStart;
            m_adjustedFrequencyOnStart = 0;
        }
        m_timerIsActive = CheckFrequency() && duration > 0;
        if (m_timerIsActive) {
            StartPeriod(duration);
        }
    }
    jSignalUpdateEnergyTimerVisibility->Dispatch(m_timerIsActive);
}

// Shows the remaining time less one, so the display reaches 0 a second before the period ends. For
// 3 seconds: 2 at once, then 1 and 0, and the third step, index 2, ends the period.
void EnergyService::StartPeriod(int seconds) {
    m_periodRunning = true;
    Tick(seconds - 1);
    m_hudTimer.Set(rx::Interval(*jFrameHooks, 1.0).Subscribe(WhileAlive([this, seconds](std::int64_t index) {
        const int waited = static_cast<int>(index) + 1;
        if (waited < seconds) {
            Tick(seconds - waited - 1);
        } else {
            EndPeriod();
        }
    })));
}

void EnergyService::Tick(int secondsLeft) {
    jSignalOnEnergyTimerTick->Dispatch(UiUtilities::GetFormattedTimeFromSecondsShorted(secondsLeft));
}

// The period is cancelled before the energy is added. The currency signal reaches OnEnergyChanged,
// which may then start a period itself; the StartTimer that follows replaces it, so one
// subscription remains.
void EnergyService::EndPeriod() {
    CancelPeriod();
    AddEnergyUpToCapacity(1, WhileAlive([this] {
                              jSignalEnergyCurrencyUpdate->Dispatch();
                              StartTimer();
                          }));
}

void EnergyService::CancelPeriod() {
    m_periodRunning = false;
    m_hudTimer.Set(rx::Disposable());
}

// A running period is left alone, so spending or gaining energy below the capacity does not reset
// the countdown.
void EnergyService::OnEnergyChanged() {
    m_energyAmountUpdated.Dispatch();
    if (ReachedFullCapacity()) {
        CancelPeriod();
        m_timerIsActive = false;
        jSignalUpdateEnergyTimerVisibility->Dispatch(false);
    } else if (!m_periodRunning) {
        StartTimer();
    }
}

void EnergyService::OnLevelUp() {
    m_configIsUpdating = true;
    jServerCommunicator->GetEnergyConfig(
        WhileAlive([this](EnergyConfig config) { OnLevelUpConfig(config); }));
}

void EnergyService::OnLevelUpConfig(const EnergyConfig& config) {
    m_frequency = config.Frequency;
    m_baseCapacity = config.Capacity;
    // A period already running keeps its old length; the new frequency counts from the next one.
    if (!m_periodRunning) {
        StartTimer();
    }
    // Cleared before the dispatch, so capacity listeners already see the update as finished.
    m_configIsUpdating = false;
    jSignalEnergyCapacityUpdate->Dispatch();
}

void EnergyService::OnOffers(EnergyShopData data) {
    // Copied before `data` is moved from on the next line.
    m_offers = data.Products;
    m_inAppShopEnergyOffers = std::move(data);
    if (m_updateOfferCallback) {
        // The slot is emptied before the call, so a callback that calls UpdateEnergyOffers again
        // does not lose the new callback it registers.
        auto callback = std::move(m_updateOfferCallback);
        m_updateOfferCallback = nullptr;
        callback();
    }
}

}  // namespace fd
