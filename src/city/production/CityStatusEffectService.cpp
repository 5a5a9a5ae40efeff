/*
 * Fetches the status effect catalogue and the active effects from the server and tells listeners
 * about each new active list. The causes wired in Init and the end of the reload timer lead to
 * LoadActiveStatusEffects; its answer goes to OnActiveEffects, which stores the list, sets the
 * next timer and notifies, closing the loop. Answers and timer ends check m_alive, while signal
 * connections and the happiness subscription are cut in Dispose.
 */
#include "city/production/CityStatusEffectService.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/data/IGameConfigData.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/ICityServicesEndpoints.h"
#include "contracts/ui/hud/IBalancePanelModel.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "data/config/GameConfigRecords.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

// A range's position in the list becomes its level, so the order of the configuration matters.
EffectsByHappinessHelper::EffectsByHappinessHelper(const std::vector<ProductionBoostConfig>& ranges) {
    m_rangeConfig.reserve(ranges.size());
    for (const ProductionBoostConfig& range : ranges) {
        m_rangeConfig.push_back({range.RangeFrom, range.RangeTo});
    }
}

// With ranges 0-49 and 50-100 and level 0 at the start, 60 gives level 1 and true, 80 stays at 1
// and gives false, and 150 fits no range, falls back to 0 and gives true. A move between the first
// range and no range goes unreported, as both are level 0.
bool EffectsByHappinessHelper::UpdateStatusEffects(int happiness) {
    int level = 0;
    for (std::size_t index = 0; index < m_rangeConfig.size(); ++index) {
        if (m_rangeConfig[index].from <= happiness && happiness <= m_rangeConfig[index].to) {
            level = static_cast<int>(index);
            break;
        }
    }
    if (level == m_currentRangeLevel) {
        return false;
    }
    m_currentRangeLevel = level;
    return true;
}

CityStatusEffectService::CityStatusEffectService() = default;

CityStatusEffectService::~CityStatusEffectService() {
    *m_alive = false;
    m_happiness.Dispose();
    StopEffectTimer();
}

void CityStatusEffectService::Inject(ioc::Injector& in) {
    in(jServerCommunicator)(jUserLevelUpSignal)(jTimeManager)(jGameConfigData);
    // These two may stay null, so their uses test them first.
    in.IfBound(jFoodSupplyService).IfBound(jBalancePanelModel);
}

// Handles count up from 1 and are not reused, which leaves 0 free for callers to mean no listener,
// as CityGiftsService does.
int CityStatusEffectService::AddStatusEffectsChangedListener(std::function<void()> listener) {
    const int handle = m_nextListener++;
    m_listeners.emplace(handle, m_statusEffectsChanged.AddListener(std::move(listener)));
    return handle;
}

void CityStatusEffectService::RemoveStatusEffectsChangedListener(int handle) {
    m_listeners.erase(handle);
}

// The pointer leads into the catalogue map and is valid only until the next catalogue answer
// clears it; don't keep it.
const CityStatusEffectSettings* CityStatusEffectService::GetStatusEffectSettings(int effectId) const {
    const auto found = m_statusEffectBalanceDataList.find(effectId);
    if (found == m_statusEffectBalanceDataList.end()) {
        engine::Log::Warning("Status effect balance data with id [" + std::to_string(effectId) +
                             "] not found.");
        return nullptr;
    }
    return &found->second;
}

void CityStatusEffectService::Init() {
    jServerCommunicator->GetStatusEffectsBalanceData(
        [this, alive = std::weak_ptr<bool>(m_alive)](const std::vector<CityStatusEffectSettings>& entries) {
            if (const auto live = alive.lock(); live && *live) {
                OnCatalogue(entries);
            }
        });
    if (jFoodSupplyService != nullptr) {
        // This callback and the next capture the service without the m_alive check, so they depend
        // on Dispose disconnecting the group.
        m_connections += jFoodSupplyService->FoodSupplyCityInfoChanged().AddListener(
            [this] { LoadActiveStatusEffects({}); });
    }
    m_connections += jUserLevelUpSignal->AddListener([this] {
        // Availability is asked at each level-up, not once at Init, so a food supply that opens
        // later counts.
        if (jFoodSupplyService != nullptr && jFoodSupplyService->IsAvailable()) {
            LoadActiveStatusEffects({});
        }
    });
    // Has to come before the subscription below, whose callback uses the ranges. The new helper
    // also starts again at level 0.
    m_effectsByHappinessHelper = EffectsByHappinessHelper(jGameConfigData->ProductionBoostConfig());
    if (jBalancePanelModel != nullptr) {
        m_happiness = jBalancePanelModel->HappinessValue().AsObservable().Subscribe([this](int happiness) {
            if (m_effectsByHappinessHelper.UpdateStatusEffects(happiness)) {
                LoadActiveStatusEffects({});
            }
        });
    }
}

void CityStatusEffectService::Dispose() {
    // Answers and timer ends handed out before never run, also after a new Init.
    *m_alive = false;
    m_alive = std::make_shared<bool>(true);
    m_connections.DisconnectAll();
    m_happiness.Dispose();
    StopEffectTimer();
}

// onComplete runs only when an answer arrives while the service is alive. Requests may overlap;
// each answer replaces the list as a whole.
void CityStatusEffectService::LoadActiveStatusEffects(std::function<void()> onComplete) {
    jServerCommunicator->GetCityStatusEffects(
        [this, alive = std::weak_ptr<bool>(m_alive),
         onComplete = std::move(onComplete)](std::vector<CityStatusEffect> effects) {
            if (const auto live = alive.lock(); live && *live) {
                OnActiveEffects(std::move(effects), onComplete);
            }
        });
}

void CityStatusEffectService::OnCatalogue(const std::vector<CityStatusEffectSettings>& entries) {
    m_statusEffectBalanceDataList.clear();
    for (const CityStatusEffectSettings& entry : entries) {
        const int id = entry.Id;
        // emplace leaves an existing entry untouched, which is how the first one wins.
        if (!m_statusEffectBalanceDataList.emplace(id, entry).second) {
            FD_LOG_ERROR(LoggingChannel::Mechanics,
                         "[CityStatusEffectService] The status effect catalogue lists id " +
                             std::to_string(id) + " twice; the first entry is kept.");
        }
    }
    // Asked for after the catalogue is filled, so listeners told of this list can already look up
    // its settings.
    LoadActiveStatusEffects({});
}

void CityStatusEffectService::OnActiveEffects(std::vector<CityStatusEffect> effects,
                                              const std::function<void()>& onComplete) {
    m_activeStatusEffects = std::move(effects);
    if (!m_activeStatusEffects.empty()) {
        const std::int64_t now = jTimeManager->CurrentTime();
        // The maximum means no end ahead. The list is not empty here, so an end ahead or the delay
        // for past ends takes its place before the timer starts.
        std::int64_t earliestAhead = std::numeric_limits<std::int64_t>::max();
        bool anyPast = false;
        for (const CityStatusEffect& effect : m_activeStatusEffects) {
            // An end equal to the current time counts as past.
            if (effect.EffectEndTime > now) {
                earliestAhead = std::min(earliestAhead, effect.EffectEndTime);
            } else {
                anyPast = true;
            }
        }
        std::int64_t end = earliestAhead;
        if (anyPast) {
            // At time 100 with ends 90 and 160 and a delay of 1, the timer is set to min(160, 101)
            // = 101. An end ahead that comes sooner than the delay still wins.
            end = std::min(end, now + m_pastEndDelay);
            // The delay used runs 1, 2, 4, 8, 16, 32 and then 60, since 64 is cut to the limit.
            m_pastEndDelay = std::min(m_pastEndDelay * 2, kLongestPastEndDelay);
        } else {
            m_pastEndDelay = kFirstPastEndDelay;
        }
        StartEffectTimer(end);
    }
    // Comes after the list and the timer are set, so listeners read the new state; onComplete
    // follows them.
    m_statusEffectsChanged.Dispatch();
    if (onComplete) {
        onComplete();
    }
}

void CityStatusEffectService::StartEffectTimer(std::int64_t endTime) {
    // Keeps at most one reload timer running, also when several answers arrive close together.
    StopEffectTimer();
    m_timerEnd = endTime;
    m_timer =
        jTimeManager->StartServerTimerWithEndTime(endTime,
                                                  [this, alive = std::weak_ptr<bool>(m_alive)] {
                                                      if (const auto live = alive.lock(); live && *live) {
                                                          // The ended timer is forgotten before the reload, so
                                                          // the next StartEffectTimer does not cancel a timer
                                                          // that has already run out.
                                                          m_timer = nullptr;
                                                          m_timerEnd = 0;
                                                          LoadActiveStatusEffects({});
                                                      }
                                                  },
                                                  {});
}

void CityStatusEffectService::StopEffectTimer() {
    // The timer moves to a local and the fields are cleared before the cancel, so code reached
    // from CancelTimer would already see no timer here.
    std::shared_ptr<ITimer> timer = std::move(m_timer);
    m_timer = nullptr;
    m_timerEnd = 0;
    if (timer != nullptr) {
        timer->CancelTimer(false);
    }
}

}  // namespace fd
