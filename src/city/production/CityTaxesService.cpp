/*
 * Counts tax coins locally between two server records and sends the requests that collect or
 * reload them. Both answers store their record in m_cityTaxes and go through Refresh, which
 * restarts the timer; its ticks then rewrite CurrentCoins until the record's time is up. The
 * callbacks hold the m_alive token weakly and do nothing once it is false or gone.
 */
#include "city/production/CityTaxesService.h"

#include <cmath>
#include <limits>
#include <utility>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/player/AwardSourcePlace.h"
#include "contracts/player/PlayerRecords.h"
#include "contracts/server/ICityServicesEndpoints.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"

namespace fd {
namespace {

// A never-ending accrual timer: the largest float of seconds.
constexpr float kForever = std::numeric_limits<float>::max();

// `value` as an int, held within the int's range (a rate of 0 or a count beyond it stays sane).
int ClampToInt(double value) {
    // A NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kMin = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<int>(value < kMin ? kMin : (value > kMax ? kMax : value));
}

}  // namespace

CityTaxesService::CityTaxesService() = default;

CityTaxesService::~CityTaxesService() {
    *m_alive = false;
    StopTimer();
}

void CityTaxesService::Inject(ioc::Injector& in) {
    in(jServerCommunicator)(jTimerManager)(jPlayerResources);
    in.IfBound(jQueltAnalytics);
}

void CityTaxesService::Init() {
    Refresh();
}

void CityTaxesService::Dispose() {
    // Answers and timer ends handed out before never run, also after a new Init.
    *m_alive = false;
    m_alive = std::make_shared<bool>(true);
    StopTimer();
}

void CityTaxesService::Refresh() {
    StopTimer();
    if (m_cityTaxes.LeftCityHallTime > 0.0f) {
        // A rate of 0.25 gives 4 seconds per coin. A rate of 0 gives infinity, and dividing by
        // that adds 0 coins.
        m_secondsPerCoin = 1.0f / m_cityTaxes.CoinsPerSecond;
        // The timer reports seconds since its start, not since the last tick, so the count is
        // rebuilt from this fixed base; adding to CurrentCoins would count earlier coins again.
        m_coinsBeforeTimerStart = m_cityTaxes.CurrentCoins;
        StartTimer();
    }
    m_taxesChanged.Dispatch();
}

void CityTaxesService::StartTimer() {
    if (m_timer != nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Can't start new timer while previous not disposed.");
        return;
    }
    m_timer = jTimerManager->StartServerTimerForDuration(
        kForever, {}, [this, alive = std::weak_ptr<bool>(m_alive)](float secondsPassed) {
            if (const auto live = alive.lock(); live && *live) {
                OnTick(secondsPassed);
            }
        });
}

void CityTaxesService::StopTimer() {
    // The member is emptied before the cancel, so code that the cancel may run already finds no
    // timer.
    std::shared_ptr<ITimer> timer = std::move(m_timer);
    m_timer = nullptr;
    if (timer != nullptr) {
        timer->CancelTimer(false);
    }
}

void CityTaxesService::OnTick(float secondsPassed) {
    if (secondsPassed > m_cityTaxes.LeftCityHallTime) {
        OnCityHallTimeReached();
        return;
    }
    // With 10 coins at the start, 4 seconds per coin and 9 seconds passed, 2.25 is cut to 2 and
    // the count is 12.
    const int coins = m_coinsBeforeTimerStart +
                      ClampToInt(std::trunc(static_cast<double>(secondsPassed) / m_secondsPerCoin));
    if (coins != m_cityTaxes.CurrentCoins) {
        m_cityTaxes.CurrentCoins = coins;
        m_taxesChanged.Dispatch();
    }
}

void CityTaxesService::OnCityHallTimeReached() {
    // Rounded as the float count is, to the nearest whole coin with halves to the even one.
    const float total =
        m_cityTaxes.LeftCityHallTime / m_secondsPerCoin + static_cast<float>(m_coinsBeforeTimerStart);
    // With 10 coins, 4 seconds per coin and 10 seconds left, 12.5 becomes 12; with 14 seconds
    // left, 13.5 becomes 14.
    m_cityTaxes.CurrentCoins = ClampToInt(std::nearbyint(static_cast<double>(total)));
    StopTimer();
    m_taxesChanged.Dispatch();
}

void CityTaxesService::Collect() {
    StopTimer();
    m_cityTaxes.CurrentCoins = 0;
    m_taxesChanged.Dispatch();
    jServerCommunicator->CollectTaxes(
        [this, alive = std::weak_ptr<bool>(m_alive)](int coins, fd::CityTaxes taxes) {
            if (const auto live = alive.lock(); !live || !*live) {
                return;
            }
            // Listeners run before the coins are added and the new record is stored, so they can't
            // read either result yet.
            m_taxesCollected.Dispatch(coins);
            jPlayerResources->AddSoftCurrency(coins);
            m_cityTaxes = taxes;
            if (jQueltAnalytics != nullptr) {
                jQueltAnalytics->OnPlayerCurrenciesIncrease(CurencyType::Coins, coins, AwardSourcePlace::Tax);
            }
            Refresh();
        });
}

void CityTaxesService::LoadNewTaxes(std::function<void()> onSuccess) {
    jServerCommunicator->GetTaxesInfo(
        [this, alive = std::weak_ptr<bool>(m_alive), onSuccess = std::move(onSuccess)](fd::CityTaxes taxes) {
            if (const auto live = alive.lock(); !live || !*live) {
                return;
            }
            m_cityTaxes = taxes;
            Refresh();
            // Runs after Refresh, so the caller finds the new record in place.
            if (onSuccess) {
                onSuccess();
            }
        });
}

}  // namespace fd
