/*
 * Answers the level-up panel's questions by combining the player's level with the level table, the
 * product and building catalogues and the city. It keeps no results: each query reads the injected
 * services again, so an answer follows the level at the moment of the call. Inject has to run
 * before any query, because only the icon provider is tested for null here. The building query
 * filters its candidates through GetMapObject and HasAnyBuildingOfType, while the award query
 * hands both levels to CombineLevelUpAwards.
 */
#include "player/levelup/LevelUpContext.h"

#include <exception>
#include <optional>
#include <string>

#include "city/mapobjects/Product.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/MUserLevelsBalanceData.h"
#include "player/levelup/LevelUpAwards.h"

namespace fd {

void LevelUpContext::Inject(ioc::Injector& in) {
    // The two services after IfBound may stay null, so code that uses them has to test them first,
    // as GetRewardIcon does.
    in(jPlayerExperience)(jUserLevelsData)(jProductsData)(jBuildingsUnlockService)(jMapObjectsData)(jGameManager)
        .IfBound(jIconProvider)(jSoundManager);
}

int LevelUpContext::CurrentLevel() const {
    return jPlayerExperience->CurrentLevel();
}

int LevelUpContext::LastLevel() const {
    return jPlayerExperience->LastLevel();
}

const UserLevel* LevelUpContext::GetCurrentLevelObjectUserBalance() const {
    return jUserLevelsData->GetLevel(CurrentLevel());
}

std::vector<std::shared_ptr<IAwardAction>> LevelUpContext::GetLevelUpAwards() const {
    return CombineLevelUpAwards(*jUserLevelsData, LastLevel(), CurrentLevel());
}

std::vector<int> LevelUpContext::GetUnlockedProducts() const {
    std::vector<int> unlocked;
    const auto& products = jProductsData->Products();
    for (std::size_t index = 0; index < products.size(); ++index) {
        const std::shared_ptr<Product>& product = products[index];
        if (product == nullptr) {
            // A gap in the catalogue is logged with its index and passed over, so the products
            // after it are still found.
            FD_LOG_ERROR(LoggingChannel::Debug,
                         "Target products balance data is null. [" + std::to_string(index) + "]");
            continue;
        }
        if (product->UnlockLevel == CurrentLevel()) {
            unlocked.push_back(product->ProductTypeID);
        }
    }
    return unlocked;
}

std::vector<int> LevelUpContext::GetUnlockedBuildings() const {
    std::vector<int> unlocked;
    const std::optional<std::vector<int>> types =
        jBuildingsUnlockService->GetNewUnlockedBuildings(CurrentLevel());
    // No list from the service is treated like an empty one: the level unlocks no building.
    if (!types) {
        return unlocked;
    }
    for (const int typeId : *types) {
        // The try block sits inside the loop so that a type whose lookup throws is logged and
        // skipped while the remaining types are still checked.
        try {
            const std::shared_ptr<IMapObject> building = GetMapObject(typeId);
            if (building == nullptr) {
                FD_LOG_WARNING(LoggingChannel::Buildings,
                               "Target building balance data is null. [" + std::to_string(typeId) + "]");
                continue;
            }
            if (dynamic_cast<const ICropBuilding*>(building.get()) != nullptr) {
                FD_LOG(LoggingChannel::Buildings,
                       "Target building is CropBuilding No need to show. [" + std::to_string(typeId) + "]");
                continue;
            }
            // A type already standing in the city is no news to the player, so it is left out even
            // though the service reported it.
            if (HasAnyBuildingOfType(typeId)) {
                continue;
            }
            unlocked.push_back(typeId);
        } catch (const std::exception& error) {
            FD_LOG_ERROR(LoggingChannel::Buildings, "Not found balance data for BuildingId: " +
                                                        std::to_string(typeId) + " " + error.what());
        }
    }
    return unlocked;
}

std::shared_ptr<IMapObject> LevelUpContext::GetMapObject(int typeId) const {
    const IMapObjectsData::EntryList* entries = jMapObjectsData->GetAllMapObjectsById(typeId);
    std::shared_ptr<IMapObject> lowest;
    if (entries == nullptr) {
        return lowest;
    }
    for (const IMapObjectsData::Entry& entry : *entries) {
        // The entries need not be sorted by level: for levels 3, 1, 2 the second entry replaces
        // the first and the third is passed over. On equal levels the earlier entry stays, and
        // null entries are ignored.
        if (entry != nullptr && (lowest == nullptr || entry->Level() < lowest->Level())) {
            lowest = entry;
        }
    }
    return lowest;
}

bool LevelUpContext::HasAnyBuildingOfType(int typeId) const {
    // The predicate accepts every object, so one object of the type is enough, whatever its level
    // or state.
    return jGameManager->FindMapObjectByTypeId(typeId, [](const IMapObject&) { return true; }) != nullptr;
}

const engine::GameObject* LevelUpContext::GetRewardIcon(const IAwardAction& award) const {
    // The award's own ProductTemplate stands in at two points: when there is no provider or it has
    // no rewards container, and when the provider has no view for this award. The result can still
    // be null if the award has no template either.
    if (jIconProvider == nullptr || !jIconProvider->HasRewardsContainer()) {
        return award.ProductTemplate();
    }
    const engine::GameObject* icon = jIconProvider->GetRewardView(award);
    return icon != nullptr ? icon : award.ProductTemplate();
}

}  // namespace fd
