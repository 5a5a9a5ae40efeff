#pragma once

#include <vector>

#include "data/shop/BuildingItemData.h"

namespace fd {

class IMapObject;
class MapObjectView;

// The building shop: its catalogue by sector and category, prices and purchases.
class IBuildingShopService {
public:
    IBuildingShopService() = default;
    IBuildingShopService(const IBuildingShopService&) = delete;
    IBuildingShopService& operator=(const IBuildingShopService&) = delete;
    virtual ~IBuildingShopService() = default;

    // True once the shop's data have been updated.
    virtual bool BuildingShopUpdated() const = 0;
    // The shop items of a building type (each item's Id is its type id); null when the shop has
    // none. The list is the shop's own.
    virtual const std::vector<BuildingItemData>* GetBuildingDataListById(int buildingId) const = 0;
    // The shop item of an adornment type (a road, a tile), whose instance's price and free count
    // the road editing reads; null when the shop has none. The shop overrides this; until it does
    // there is none.
    virtual const BuildingItemData* GetAdornmentDataListById(int /*typeId*/) const { return nullptr; }
    // Charges for a building taken from the shop storage and removes it from the storage. The shop
    // overrides this; until it does, nothing is charged.
    virtual void PayAndRemoveFromStorage(IMapObject& /*mapObject*/) {}
    // Drops the stored building of that map id from the shop's storage once the server restored
    // it. The shop overrides this; until it does, nothing is dropped.
    virtual void RemoveItemFromShopAndData(int /*mapId*/) {}
    // The last map object view whose building panel was asked for (the building views set it as
    // they open their panels; null before). The shop overrides this pair; until it does, nothing
    // is kept.
    virtual MapObjectView* BuildingPanelViewTapped() const { return nullptr; }
    virtual void BuildingPanelViewTapped(MapObjectView* /*view*/) {}
};

}  // namespace fd
