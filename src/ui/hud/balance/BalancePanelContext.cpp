/*
 * Forwards the balance panel's questions to the injected player and city services. Inject has to
 * run before any getter, because they dereference the service pointers directly. The code of its
 * own lies in the level figures, which must cope with a missing or exhausted level table, and in
 * the city hall, which is searched for once and then reused for the population limit.
 */
#include "ui/hud/balance/BalancePanelContext.h"

#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IPopulationProvider.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/IUserLevelsData.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IEnergyService.h"
#include "player/IPlayerResources.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

BalancePanelContext::BalancePanelContext() = default;
BalancePanelContext::~BalancePanelContext() = default;

void BalancePanelContext::Inject(ioc::Injector& in) {
    in(jPlayerProfile)(jGameManager)(jFoodSupplyService)(jPlayerExperience)(jBuildingsUnlockService)(jPlayerResources)(jCityPopulation)(jEnergyService);
}

int BalancePanelContext::SoftCurrency() const {
    return jPlayerResources->SoftCurrency();
}
int BalancePanelContext::HardCurrency() const {
    return jPlayerResources->HardCurrency();
}
int BalancePanelContext::GoldCurrency() const {
    return jPlayerResources->KeyCurrency();
}
int BalancePanelContext::BricksCurrency() const {
    return jPlayerResources->BrickCurrency();
}
int BalancePanelContext::EnergyCurrency() const {
    return jPlayerResources->EnergyCurrency();
}
int BalancePanelContext::EnergyCapacity() const {
    return jEnergyService->Capacity();
}
int BalancePanelContext::MaxWorkersCapacity() const {
    return jPlayerResources->MaxWorkers();
}
int BalancePanelContext::AvailableWorkersCapacity() const {
    return jPlayerResources->AvailableWorkers();
}
float BalancePanelContext::FoodSupplyAmount() const {
    return jFoodSupplyService->ProgressBarAmount();
}
int BalancePanelContext::CurrentLevel() const {
    return jPlayerExperience->CurrentLevel() + 1;
}

bool BalancePanelContext::MaxLevelReached() const {
    const IUserLevelsData* levels = jPlayerExperience->ObjectUserLevelsesBalanceData();
    // A missing table counts as zero entries, so a player at level 0 already passes as having
    // reached the maximum. With 10 entries, level 9 is still below it and level 10 has reached it.
    const std::size_t count = levels != nullptr ? levels->Levels().size() : 0;
    return jPlayerExperience->CurrentLevel() >= static_cast<int>(count);
}

int BalancePanelContext::CurrentExp() const {
    return jPlayerExperience->CurrentExperience();
}

int BalancePanelContext::NextExp() const {
    const IUserLevelsData* levels = jPlayerExperience->ObjectUserLevelsesBalanceData();
    // Leaving here for an empty table guarantees that the last index worked out below is at least
    // 0.
    if (levels == nullptr || levels->Levels().empty()) {
        return 0;
    }
    const std::vector<UserLevel>& table = levels->Levels();
    int index = jPlayerExperience->CurrentLevel();
    // The service's level may be one past the end: level 10 in a table of 10 entries is moved back
    // to index 9.
    if (MaxLevelReached()) {
        index = static_cast<int>(table.size()) - 1;
    }
    // A negative level would turn into a huge index in the cast below.
    if (index < 0) {
        index = 0;
    }
    return table[static_cast<std::size_t>(index)].Experience;
}

float BalancePanelContext::MaxWarehouseCapacity() const {
    return static_cast<float>(jPlayerResources->WarehouseCapacity());
}
float BalancePanelContext::ProductsCount() const {
    return static_cast<float>(jPlayerResources->ProductsCount());
}
float BalancePanelContext::TotalPopulation() const {
    return static_cast<float>(jCityPopulation->GetTotalCityPopulation());
}

std::shared_ptr<IMapObject> BalancePanelContext::CityHall() const {
    // The flag is tested rather than the pointer, so a search that found nothing is not repeated
    // either.
    if (!m_cityHallLooked) {
        m_cityHallLooked = true;
        m_cityHall = jGameManager->FindMapObjectByType(MapObjectintTypes::CityHall,
                                                       [](const IMapObject&) { return true; });
    }
    return m_cityHall;
}

float BalancePanelContext::MaxPopulation() const {
    // A cast from null gives null, so a missing hall and a hall that houses nobody both end in 0.
    // The raw pointer outlives the returned shared_ptr because m_cityHall still holds the object.
    const auto* hall = dynamic_cast<const IPopulationProvider*>(CityHall().get());
    return hall != nullptr ? static_cast<float>(hall->MaxPopulation()) : 0.0f;
}

}  // namespace fd
