#include "city/map/HappinessData.h"

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/production/ICityStatusEffectService.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void HappinessData::Inject(ioc::Injector& in) {
    in(jUserCity)(jUpdatePopulationSatisfactionSignal)(jUserLevelUpSignal)(jSignalOnUpdatedHappiness)(jSignalUpdateDataHappiness)(jCityMapEndpoints)
        .IfBound(jCityStatusEffectService);
}

void HappinessData::PostConstruct() {
    m_connections += jUserLevelUpSignal->AddListener([this] { UpdateHappiness(); });
    m_connections += jSignalUpdateDataHappiness->AddListener([this] { UpdateHappiness(); });
    if (jCityStatusEffectService != nullptr) {
        // The service may outlive this object: its listener checks first.
        jCityStatusEffectService->AddStatusEffectsChangedListener(
            [this, alive = std::weak_ptr<bool>(m_alive)] {
                if (alive.lock()) {
                    UpdateHappiness();
                }
            });
    }
}

int HappinessData::TotalHappinessPercent() const {
    return jUserCity->Happiness();
}

void HappinessData::TotalHappinessPercent(int value) {
    m_previousHappinessPercent = jUserCity->Happiness();
    jUserCity->Happiness(value);
    // The container's own handle of its single instance; one that no shared pointer holds
    // (made on the stack) hands out a handle that does not own it.
    std::shared_ptr<IHappinessData> self = weak_from_this().lock();
    if (self == nullptr) {
        self = std::shared_ptr<IHappinessData>(std::shared_ptr<IHappinessData>{}, this);
    }
    jUpdatePopulationSatisfactionSignal->Dispatch(self);
    jSignalOnUpdatedHappiness->Dispatch();
}

void HappinessData::UpdateHappiness() {
    jCityMapEndpoints->GetHappinessInfo([this, alive = std::weak_ptr<bool>(m_alive)](int happinessPercent) {
        if (alive.lock()) {
            UpdateData(happinessPercent);
        }
    });
}

}  // namespace fd
