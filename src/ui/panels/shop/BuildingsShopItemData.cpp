/*
 * Formats one shop offer as a single line of text, with the id and name left empty when there is
 * no prototype; a limit of 5 and a count of 3 give a delta of 2.
 */
#include "ui/panels/shop/BuildingsShopItemData.h"

#include "city/mapobjects/IMapObject.h"

namespace fd {

std::string BuildingsShopItemData::ToString() const {
    const std::string id = MapObjectData != nullptr ? std::to_string(MapObjectData->ObjectTypeID().Value()) : "";
    const std::string name = MapObjectData != nullptr ? MapObjectData->Name() : "";
    return "Id: [" + id + "] Name:[" + name + "] UnlockLevel: [" + std::to_string(UnlockLevel) + "] CurrentCount: [" +
           std::to_string(CurrentBuildingsCount) + "] MaxCount: [" + std::to_string(LimitBuildingCount) +
           "] Delta: [" + std::to_string(LimitBuildingCount - CurrentBuildingsCount) + "]";
}

}  // namespace fd
