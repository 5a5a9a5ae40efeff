/*
 * Joins an offer's prototype, unlock level and counts into one line of text, without changing the
 * offer.
 */
#include "ui/panels/shop/BuildingsShopItemDataText.h"

#include "contracts/city/mapobjects/IMapObject.h"

namespace fd {

std::string ToString(const BuildingsShopItemData& data) {
    // Borrowed for this call; data keeps the prototype alive. With a limit of 2 and a count of 3
    // the delta below reads -1.
    const IMapObject* prototype = data.MapObjectData.get();
    const std::string id = prototype != nullptr ? std::to_string(prototype->ObjectTypeID().Value()) : "";
    const std::string name = prototype != nullptr ? prototype->Name() : "";
    return "Id: [" + id + "] Name:[" + name + "] UnlockLevel: [" + std::to_string(data.UnlockLevel) +
           "] CurrentCount: [" + std::to_string(data.CurrentBuildingsCount) + "] MaxCount: [" +
           std::to_string(data.LimitBuildingCount) + "] Delta: [" +
           std::to_string(data.LimitBuildingCount - data.CurrentBuildingsCount) + "]";
}

}  // namespace fd
