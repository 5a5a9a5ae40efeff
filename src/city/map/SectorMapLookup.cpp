#include "city/map/SectorMapLookup.h"

#include "app/gamemanager/IGameManager.h"
#include "city/map/ICityMap.h"
#include "city/map/IUserCity.h"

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
