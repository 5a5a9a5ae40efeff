/*
 * Sums the people housed in the Town sector and answers whether a further building fits under the
 * population limit or a required population is reached. Signals drive it: one recomputes the
 * stored total, while the others only dispatch a notice that the population may have changed. The
 * limit and requirement checks read that stored total, whereas the capacity is summed afresh on
 * each call. Inject has to run before PostConstruct, which dereferences the injected signals
 * without null checks.
 */
#include "city/map/MCityPopulation.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "city/mapobjects/IServicesBuildingsService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IPlatformsService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IPopulationProvider.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/debug/IDebugConsoleCommands.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "core/sound/ISoundManager.h"
#include "platform/engine/CachedCast.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void MCityPopulation::Inject(ioc::Injector& in) {
    // The debug console is bound only if present, so its pointer can stay null and HasPopulation
    // tests it before use.
    in(jSoundManager)(jServicesBuildingsService)(jSignalOnMovedMapObjectOnServer)(jSignalOnCityPopulationUpdated)(jSignalOnMapObjectBlockedStateChange)(jSignalOnBuildingRoadConnectionChanged)(jUserLevelUpSignal)(jSignalPopulationUpdate)(jGameManager)(jPlatformsService)
        .IfBound(jDebugConsoleCommands);
}

void MCityPopulation::PostConstruct() {
    // The one place that writes the stored total, which is 0 until this signal first arrives.
    m_connections += jSignalPopulationUpdate->AddListener(
        [this] { m_currentPopulation = CalculateTotalCityPopulation(); });
    m_connections +=
        jSignalOnMovedMapObjectOnServer->AddListener([this](const std::shared_ptr<IMapObject>& object) {
            if (object != nullptr && object->MapObjectType() == MapObjectintTypes::DwellingHouse) {
                Announce();
            }
        });
    m_connections += jSignalOnMapObjectBlockedStateChange->AddListener(
        [this](const std::shared_ptr<IMapObject>& object, bool blocked) {
            // Only unblocking goes on; becoming blocked neither plays the sound nor announces
            // anything.
            if (blocked || object == nullptr) {
                return;
            }
            const MapObjectintTypes kind = object->MapObjectType();
            if (kind == MapObjectintTypes::DwellingHouse || kind == MapObjectintTypes::CityHall) {
                jSoundManager->Play(SfxSoundTypes::PopulationIncrease, SoundChannel::SoundFX);
                Announce();
            }
        });
    m_connections += jSignalOnBuildingRoadConnectionChanged->AddListener(
        [this](const std::shared_ptr<IMapObject>& object) {
            if (object != nullptr && object->MapObjectType() == MapObjectintTypes::DwellingHouse &&
                !object->IsUpgradingNow()) {
                Announce();
            }
        });
    m_connections += jUserLevelUpSignal->AddListener([this] { Announce(); });
}

// Leaves the stored total as it is, so a listener that calls GetTotalCityPopulation gets the value
// of the last recomputation.
void MCityPopulation::Announce() {
    jSignalOnCityPopulationUpdated->Dispatch();
}

// Without a Town map the list is empty, which makes both sums 0. Every object returned has passed
// the cast to IPopulationProvider, so the callers dereference that cast unchecked; keep the filter
// if this changes.
std::vector<std::shared_ptr<IMapObject>> MCityPopulation::HousingBuildings() const {
    std::vector<std::shared_ptr<IMapObject>> housing;
    const ICityMap* town = jGameManager->GetMap(BusinessSectorsTypes::Town);
    if (town == nullptr) {
        return housing;
    }
    for (const MapObjectintTypes kind : TypesWithPopulation) {
        const ICityMap::MapObjects* objects = town->FindAllMapObjects(kind);
        if (objects == nullptr) {
            continue;
        }
        for (const std::shared_ptr<IMapObject>& object : *objects) {
            // A house standing in a platform's slot counts through the platform only.
            if (engine::CachedDynamicCast<const IPopulationProvider>(object.get()) != nullptr &&
                !jPlatformsService->IsPartOfPlatform(object->MapID().Value())) {
                housing.push_back(object);
            }
        }
    }
    return housing;
}

// Ignores CustomPopulation, so it can differ from the current total.
int MCityPopulation::GetPopulationCapacity() const {
    int capacity = 0;
    for (const std::shared_ptr<IMapObject>& object : HousingBuildings()) {
        capacity += engine::CachedDynamicCast<const IPopulationProvider>(object.get())->MaxPopulation();
    }
    return capacity;
}

int MCityPopulation::CalculateTotalCityPopulation() const {
    int population = 0;
    for (const std::shared_ptr<IMapObject>& object : HousingBuildings()) {
        const auto& provider = *engine::CachedDynamicCast<const IPopulationProvider>(object.get());
        const int custom = provider.CustomPopulation();
        // A custom value of 0 means "not set". Houses with custom 0, max 50 and custom 30, max 40
        // give 50 + 30 = 80, against a capacity of 90.
        population += custom != 0 ? custom : provider.MaxPopulation();
    }
    return population;
}

// Not a pure query: when a limit exists, it also stores the total asked for, even if the answer is
// no. With 90 stored, 20 asked and a limit of 100, it records 110 and returns false. Without a
// limit the recorded value stays untouched.
bool MCityPopulation::CanBeBuilding(int population) {
    const int limit = jServicesBuildingsService->CurrentPopulationLimit().second;
    if (limit == IServicesBuildingsService::NoLimit) {
        return true;
    }
    // In 64 bits: a caller's count near the int range must not wrap into a small sum.
    const std::int64_t asked = std::int64_t{m_currentPopulation} + population;
    // Clamping only makes the sum fit the int field; the comparison below uses the unclamped sum.
    m_currentDistinctionLimit = static_cast<int>(
        std::clamp<std::int64_t>(asked, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return asked <= limit;
}

// Reaching the required number exactly is enough.
bool MCityPopulation::HasPopulation(int population) const {
    if (jDebugConsoleCommands != nullptr && jDebugConsoleCommands->ShouldSkipPopulationChecks()) {
        return true;
    }
    return m_currentPopulation >= population;
}

}  // namespace fd
