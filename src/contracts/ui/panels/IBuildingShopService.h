#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "contracts/data/shop/BuildingSectorData.h"
#include "platform/engine/Vector2Int.h"
#include "vocabulary/BuildingsCategories.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

class BuildingItem;
class IMapBuilding;
class IMapObject;
class MapObjectView;

// The building shop's entries of one category, all sectors merged, and whether the category is
// marked new.
struct BuildingShopCategoryData {
    bool HasNewItems = false;
    BuildingItemDataList BuildingItemsData;
};

// The building shop: its catalogue by sector, category and id, prices that rise with each
// purchase, stored copies and free adornment counts, free-space checks, buying and placing.
//
// The lists it answers are its live records (see BuildingItemDataList): valid until the next
// catalogue answer replaces them, and shared with every other holder. Main thread only.
//
// The operations with a body are those that the test doubles of other subsystems need not answer;
// the shop overrides every one of them.
class IBuildingShopService {
public:
    using BuyCallback = std::function<void(BuildingItem&)>;

    IBuildingShopService() = default;
    IBuildingShopService(const IBuildingShopService&) = delete;
    IBuildingShopService& operator=(const IBuildingShopService&) = delete;
    virtual ~IBuildingShopService() = default;

    // The last building catalogue received, in the server's order; empty before the first answer.
    virtual const std::vector<BuildingSectorData>& CurrentBuildingSectorData() const {
        static const std::vector<BuildingSectorData> kNone;
        return kNone;
    }
    // The building entries of a type id (one per sector that sells it); null when the shop has none.
    virtual const BuildingItemDataList* GetBuildingDataListById(int buildingId) const = 0;
    // The terrain shop's entries of a category; null when it has none.
    virtual const BuildingItemDataList* GetBuildingDataListByCategory(
        BuildingsCategories /*category*/) const {
        return nullptr;
    }
    // The building shop by category (one record per category once a catalogue arrived).
    virtual const std::map<BuildingsCategories, BuildingShopCategoryData>& GetShopDataByCategory() const {
        static const std::map<BuildingsCategories, BuildingShopCategoryData> kNone;
        return kNone;
    }
    // The last map object view whose building panel was asked for (the building views set it as
    // they open their panels; null before).
    virtual MapObjectView* BuildingPanelViewTapped() const { return nullptr; }
    virtual void BuildingPanelViewTapped(MapObjectView* /*view*/) {}
    // The single terrain entry of a type id (a road, a tile), whose price and free count the road
    // editing reads; null when the shop has none.
    virtual const BuildingItemData* GetAdornmentDataListById(int /*typeId*/) const { return nullptr; }
    // A building (terrain) catalogue request is under way.
    virtual bool IsBuildingsUpdating() const { return false; }
    virtual void IsBuildingsUpdating(bool /*value*/) {}
    virtual bool IsAdornmentsUpdating() const { return false; }
    // True once a building catalogue has been received.
    virtual bool BuildingShopUpdated() const = 0;
    // Whether the sector has room for a building of that size (cached until the map changes).
    virtual bool HasEnoughSpaceToBuild(BusinessSectorsTypes /*sector*/, engine::Vector2Int /*size*/) {
        return true;
    }
    // The same, searched anew; `callback` runs on the main thread with the answer. A new call
    // cancels the previous unfinished one, whose callback is then not run.
    virtual void HasEnoughSpaceToBuildAsync(BusinessSectorsTypes /*sector*/, engine::Vector2Int /*size*/,
                                            std::function<void(bool)> callback) {
        if (callback) {
            callback(true);
        }
    }
    // Charges a newly placed building (temporary map id) its shop price and counts the purchase.
    virtual void PayAndRemoveFromStorage(IMapObject& /*mapObject*/) {}
    // Counts one more purchase of every entry of the type id and recomputes their prices.
    virtual void UpdateBuildingPriceById(int /*buildingId*/) {}
    // Starts the purchase flow of a shop item: checks, places the building in build mode and
    // returns at once; `onSuccess` runs only when the building was created; `onNotEnoughMoney`
    // only on a shortage; with `cell` the building is placed there.
    virtual void BuyBuilding(BuildingItem& /*item*/, BuyCallback /*onSuccess*/ = {},
                             std::function<void()> /*onNotEnoughMoney*/ = {},
                             std::optional<engine::Vector2Int> /*cell*/ = std::nullopt) {}
    // Drops the stored copy of that map id from every entry and dispatches SignalRemoveShopItem.
    virtual void RemoveItemFromShopAndData(int /*mapId*/) {}
    // Replaces the data of the first entry of newData's id (see the shop's notes).
    virtual void UpdateShopItem(const BuildingItemData& /*newData*/) {}
    // Adds a stored copy to every entry of a building type id.
    virtual void AddDecorationFreeBuilding(int /*buildingId*/, int /*mapObjectId*/, int /*level*/) {}
    virtual void ClearEnoughSpaceCacheDictionary() {}
    // Puts buildings that the server made (the halves of a split) on the sector's city map; the
    // new buildings, or none when there were no records. `positions[i]`, when there, replaces
    // record i's own cell.
    virtual std::optional<std::vector<std::shared_ptr<IMapBuilding>>> AddMapObjects(
        const std::vector<std::shared_ptr<IMapObject>>& /*records*/, BusinessSectorsTypes /*sector*/,
        const std::vector<engine::Vector2Int>& /*positions*/ = {}, bool /*addUpgradeReward*/ = false) {
        return std::nullopt;
    }
};

}  // namespace fd
