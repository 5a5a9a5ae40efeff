#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "contracts/city/production/CityServiceRecords.h"
#include "contracts/city/production/ICityStatusEffectService.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace ioc {
class Injector;
}

class IBalancePanelModel;
class ICityServicesEndpoints;
class IFoodSupplyService;
class IGameConfigData;
class ITimer;
class ITimerManager;
class UserLevelUpSignal;
struct ProductionBoostConfig;

// Which of the configured happiness ranges the city's happiness is in: the first range (in list
// order) that holds it, both ends included; level 0 when none does, as at the start.
class EffectsByHappinessHelper {
public:
    EffectsByHappinessHelper() = default;
    explicit EffectsByHappinessHelper(const std::vector<ProductionBoostConfig>& ranges);

    // True when `happiness` lies in another range than the last value did.
    bool UpdateStatusEffects(int happiness);
    int CurrentRangeLevel() const { return m_currentRangeLevel; }

private:
    struct Range {
        int from = 0;
        int to = 0;
    };
    std::vector<Range> m_rangeConfig;
    int m_currentRangeLevel = 0;
};

// Keeps the status effect catalogue, read once at Init, and the list of active effects, read again
// after a new food supply status record, a level-up while the food supply is open, a move of the
// city's happiness into another range, and the end of the earliest effect. StatusEffectsChanged is
// raised after every list received, an empty one included; the last answer to arrive wins.
//
// The reload timer ends at the earliest end ahead of the clock. An answer listing ends that are
// already past asks once more after a delay (1 s, doubled with each answer in a row that still
// lists past ends, at most a minute), so that a server slow to drop an effect is not asked every
// second; an empty answer leaves a running timer as it is. A repeated catalogue id keeps its first
// entry (logged). Without a bound food supply service its two reload causes are left out. Dispose
// drops every listener, the happiness subscription and the timer; answers after it are dropped.
// Main thread only.
class CityStatusEffectService final : public ICityStatusEffectService, public IGameService {
public:
    static constexpr std::int64_t kFirstPastEndDelay = 1;
    static constexpr std::int64_t kLongestPastEndDelay = 60;

    CityStatusEffectService();
    ~CityStatusEffectService() override;

    void Inject(ioc::Injector& in);

    int AddStatusEffectsChangedListener(std::function<void()> listener) override;
    void RemoveStatusEffectsChangedListener(int handle) override;
    std::vector<CityStatusEffect> ActiveStatusEffects() const override { return m_activeStatusEffects; }
    const CityStatusEffectSettings* GetStatusEffectSettings(int effectId) const override;
    void LoadActiveStatusEffects(std::function<void()> onComplete) override;

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    // The server time the reload timer ends at; none while no timer runs.
    const std::shared_ptr<ITimer>& EffectTimer() const { return m_timer; }
    std::int64_t EffectTimerEnd() const { return m_timerEnd; }
    // The delay the next answer that still lists past ends waits for.
    std::int64_t PastEndDelay() const { return m_pastEndDelay; }
    const EffectsByHappinessHelper& HappinessRanges() const { return m_effectsByHappinessHelper; }

    // Injected.
    ICityServicesEndpoints* jServerCommunicator = nullptr;
    UserLevelUpSignal* jUserLevelUpSignal = nullptr;
    ITimerManager* jTimeManager = nullptr;
    IGameConfigData* jGameConfigData = nullptr;
    // When bound: without the food supply its status records and its unlock level cause no reload.
    IFoodSupplyService* jFoodSupplyService = nullptr;
    // When bound: without the balance panel the city's happiness ranges cause no reload.
    IBalancePanelModel* jBalancePanelModel = nullptr;

private:
    void OnCatalogue(const std::vector<CityStatusEffectSettings>& entries);
    void OnActiveEffects(std::vector<CityStatusEffect> effects, const std::function<void()>& onComplete);
    void StartEffectTimer(std::int64_t endTime);
    void StopEffectTimer();

    std::map<int, CityStatusEffectSettings> m_statusEffectBalanceDataList;
    std::vector<CityStatusEffect> m_activeStatusEffects;
    std::shared_ptr<ITimer> m_timer;
    std::int64_t m_timerEnd = 0;
    std::int64_t m_pastEndDelay = kFirstPastEndDelay;
    EffectsByHappinessHelper m_effectsByHappinessHelper;
    signals::Signal<> m_statusEffectsChanged;
    std::map<int, signals::Connection> m_listeners;
    int m_nextListener = 1;
    signals::ConnectionGroup m_connections;
    rx::Disposable m_happiness;
    // Answers and timer ends after Dispose (or the service's end) are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
