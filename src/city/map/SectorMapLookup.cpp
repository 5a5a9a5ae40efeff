/*
 * Resolves a sector to its loaded map: a game manager settles the answer, even when that answer is
 * null, and the city's maps are searched only without a manager.
 */
#include "city/map/SectorMapLookup.h"

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IUserCity.h"

namespace fd {

ICityMap* FindSectorMap(const IGameManager* gameManager, const IUserCity* city, BusinessSectorsTypes sector) {
    if (gameManager != nullptr) {
        return gameManager->GetMap(sector);
    }
    if (city != nullptr) {
        for (const auto& map : city->CityMaps()) {
            if (map != nullptr && map->BusinessSector() == sector) {
                return map.get();
            }
        }
    }
    return nullptr;
}

}  // namespace fd
