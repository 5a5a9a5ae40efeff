#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "contracts/data/conditions/ConditionData.h"
#include "contracts/data/shop/BuildingSectorData.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/rx/AsyncSubject.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Unit.h"
#include "platform/signals/Signal.h"
#include "platform/tasks/Cancellation.h"
#include "vocabulary/IGameService.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

namespace ioc {
class Injector;
}
namespace input {
class PointerInput;
}

class ConditionTriggeredSignal;
class DiscoveryMapObject;
class IBaseConstructor;
class IConditionTrigger;
class ITriggersService;
class IBuildingService;
class IBuildingsUnlockService;
class ICityMapEndpoints;
class ICityPopulation;
class IConstructionController;
class IGameManager;
class IGeneralTutorial;
class IHardTutorial;
class IHintTutorial;
class IMapObjectPlacementService;
class IMapObjectsData;
class IMapObjectsGenerator;
class IMergeService;
class IPlayerResources;
class IPopupManager;
class IQueltAnalytics;
class MapObjectAddedSignal;
class OnUpdateBuildingShopDataSignal;
class SetBalanceCounterInfoSignal;
class SignalAnalyticBuildStared;
class SignalBuyMapObject;
class SignalChangeFreeBuildingCount;
class SignalEnableNewItemOnHudShopButton;
class SignalOnActionWithCurrency;
class SignalOnDeleteRoads;
class SignalOnMapObjectBuildFinished;
class SignalOnMapObjectRemoved;
class SignalOnMapObjectViewMoved;
class SignalOnStartRoadCreation;
class SignalOnSubSectorUnlockedVerified;
class SignalOnUIAction;
class SignalRemoveShopItem;
class SignalUpdateAdornmentsFreeBuildingsCount;
class SignalUpdateDataHappiness;
class SignalUpdateFreeItemsCountView;
class UpdateBuiuldingShopSignal;
enum class UpdateFreeAdornmentsCountOptions : int;

// The building shop: the building and terrain catalogues loaded from the server, their lookup
// tables, prices that rise with each paid copy, stored copies and free adornment counts, the
// free-space checks, and the purchase flow that puts a bought building into build mode and charges
// it once it is mounted on the city map (BuildingShopPurchases.cpp).
//
// The tables hold the catalogue's own records: an entry changed through one lookup is changed in
// all. Each catalogue answer replaces the building tables (or the terrain tables) as a whole.
//
// The tutorials are not built yet: without them buying is never held back. Without a camera or
// a map view under it the purchase from the camera stops without calling back. Main thread only;
// server answers arrive on it.
class BuildingShopService final : public IBuildingShopService, public IGameService {
public:
    BuildingShopService();
    ~BuildingShopService() override;

    void Inject(ioc::Injector& in);

    // Resets the category table, requests the building then the terrain catalogue and starts
    // listening.
    void Init() override;
    void PostInit() override {}
    // Drops the building catalogue and stops listening; the tables stay as they are.
    void Dispose() override;

    // Catalogue reads.
    const std::vector<BuildingSectorData>& CurrentBuildingSectorData() const override { return m_sectors; }
    const BuildingItemDataList* GetBuildingDataListById(int buildingId) const override;
    const BuildingItemDataList* GetBuildingDataListByCategory(BuildingsCategories category) const override;
    const std::map<BuildingsCategories, BuildingShopCategoryData>& GetShopDataByCategory() const override {
        return m_shopDataByCategory;
    }
    const std::map<int, BuildingItemDataList>& BuildingItemDataById() const { return m_buildingItemDataById; }
    const BuildingItemData* GetAdornmentDataListById(int typeId) const override;
    MapObjectView* BuildingPanelViewTapped() const override { return m_buildingPanelViewTapped; }
    void BuildingPanelViewTapped(MapObjectView* view) override { m_buildingPanelViewTapped = view; }
    bool IsBuildingsUpdating() const override { return m_isBuildingsUpdating; }
    void IsBuildingsUpdating(bool value) override { m_isBuildingsUpdating = value; }
    bool IsAdornmentsUpdating() const override { return m_isAdornmentsUpdating; }
    bool BuildingShopUpdated() const override { return m_buildingShopUpdated; }
    bool IsBlockedActiveHud() const { return m_isBlockedActiveHud; }
    void IsBlockedActiveHud(bool value) { m_isBlockedActiveHud = value; }
    // Every category, ascending.
    static std::vector<BuildingsCategories> BuildingCategoryTypes();

    // Catalogue requests (Init makes both; UpdateBuiuldingShopSignal the first again).
    void UpdateBuildingShopData();
    void UpdateBuildingShopRoadsData();

    // The price of an entry from its coefficients, counting one more purchase when asked. An entry
    // without coefficients keeps its price. A total past the 32-bit range saturates at MaxPrice
    // when that caps the price (1 or more), else at the largest 32-bit value; a negative total
    // gives 0.
    static void UpdateBuildingPrice(BuildingItemData& entry, bool countPurchase);
    void UpdateBuildingPriceById(int buildingId) override;

    // Stored copies, free counts and entry updates.
    void RemoveItemFromShopAndData(int buildingMapId) override;
    void UpdateShopItem(const BuildingItemData& newData) override;
    void AddDecorationFreeBuilding(int buildingId, int mapObjectId, int level) override;
    // Changes the free count of every terrain entry of each id once, and reports each change once.
    void UpdateFreeAdornments(const std::map<int, int>& counts, UpdateFreeAdornmentsCountOptions option);
    // Adds to one terrain entry's free count; an id without a terrain entry reloads the buildings.
    void ChangeFreeBuildingCount(int buildingId, int count);

    // Buying and placing (BuildingShopPurchases.cpp).
    bool HasEnoughSpaceToBuild(BusinessSectorsTypes sector, engine::Vector2Int size) override;
    void HasEnoughSpaceToBuildAsync(BusinessSectorsTypes sector, engine::Vector2Int size,
                                    std::function<void(bool)> callback) override;
    void ClearEnoughSpaceCacheDictionary() override { m_enoughSpaceCache.clear(); }
    // The item must outlive the flow (the panel's pooled items and the tooltip's item do).
    void BuyBuilding(BuildingItem& item, BuyCallback onSuccess = {},
                     std::function<void()> onNotEnoughMoney = {},
                     std::optional<engine::Vector2Int> cell = std::nullopt) override;
    void PayAndRemoveFromStorage(IMapObject& mapObject) override;
    std::optional<std::vector<std::shared_ptr<IMapBuilding>>> AddMapObjects(
        const std::vector<std::shared_ptr<IMapObject>>& records, BusinessSectorsTypes sector,
        const std::vector<engine::Vector2Int>& positions = {}, bool addUpgradeReward = false) override;

    // The grid cell under the camera's centre on the sector's map; none when the camera, the ray
    // or the map view is missing.
    std::optional<engine::Vector2Int> ConvertCameraPosToGridPos(BusinessSectorsTypes sector) const;

    // Required.
    ICityMapEndpoints* jCityMapEndpoints = nullptr;
    OnUpdateBuildingShopDataSignal* jOnUpdateBuildingShopDataSignal = nullptr;
    SignalUpdateFreeItemsCountView* jSignalUpdateFreeItemsCountView = nullptr;
    SignalRemoveShopItem* jSignalRemoveShopItem = nullptr;
    SignalUpdateAdornmentsFreeBuildingsCount* jSignalUpdateAdornmentsFreeBuildingsCount = nullptr;
    SignalChangeFreeBuildingCount* jSignalChangeFreeBuildingCount = nullptr;
    UpdateBuiuldingShopSignal* jUpdateBuiuldingShopSignal = nullptr;
    SetBalanceCounterInfoSignal* jSetBalanceCounterInfoSignal = nullptr;
    SignalEnableNewItemOnHudShopButton* jSignalEnableNewItemOnHudShopButton = nullptr;
    ConditionTriggeredSignal* jConditionTriggeredSignal = nullptr;
    SignalOnMapObjectViewMoved* jSignalOnMapObjectViewMoved = nullptr;
    SignalOnSubSectorUnlockedVerified* jSignalOnSubSectorUnlockedVerified = nullptr;
    SignalOnMapObjectBuildFinished* jSignalOnMapObjectBuildFinished = nullptr;
    SignalOnStartRoadCreation* jSignalOnStartRoadCreation = nullptr;
    SignalOnDeleteRoads* jSignalOnDeleteRoads = nullptr;
    SignalOnMapObjectRemoved* jSignalOnMapObjectRemoved = nullptr;
    SignalOnUIAction* jSignalOnUIAction = nullptr;
    ICityPopulation* jCityPopulation = nullptr;
    IPopupManager* jPopupManager = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    IConstructionController* jConstructionController = nullptr;
    IMapObjectPlacementService* jPlacementService = nullptr;
    IMergeService* jMergeService = nullptr;
    IGameManager* jGameManager = nullptr;
    input::PointerInput* jPointerInput = nullptr;
    SignalBuyMapObject* jSignalBuyMapObject = nullptr;
    SignalOnActionWithCurrency* jSignalOnActionWithCurrency = nullptr;
    SignalAnalyticBuildStared* jSignalAnalyticBuildStared = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    IMapObjectsGenerator* jMapObjectsGenerator = nullptr;
    IBaseConstructor* jTempMapIdCounter = nullptr;
    MapObjectAddedSignal* jMapObjectAddedSignal = nullptr;
    SignalUpdateDataHappiness* jSignalUpdateDataHappiness = nullptr;
    IBuildingService* jBuildingService = nullptr;
    IBuildingsUnlockService* jBuildingsUnlockService = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    ITriggersService* jTriggersService = nullptr;
    DiscoveryMapObject* jDiscoveryMapObject = nullptr;
    // May be null: the tutorials are not built yet (see the class notes).
    IHintTutorial* jHintTutorial = nullptr;
    IHardTutorial* jHardTutorial = nullptr;
    IGeneralTutorial* jGeneralTutorial = nullptr;

private:
    struct Purchase;

    // Whether the city holds as many copies of the entry's building as the player's level opens
    // (logged when it does); a stored copy placed again is never past it.
    bool IsPastCopyLimit(const BuildingItemData& entry) const;

    void ResetShopDataToDefaultValues();
    void OnBuildingsAnswer(std::vector<BuildingSectorData> sectors);
    void OnAdornmentsAnswer(std::vector<BuildingSectorData> sectors);
    void CreateBuildingDataDictionary();
    void SplitDataToCategoriesAndTheirItems();
    static void SortBuildingsAndCategoriesByUnlockLevel(std::vector<BuildingSectorData>& sectors);
    // Discovery of hidden entries. Each prototype with condition groups is registered once, by
    // the first entry that carries it: a trigger per condition (source BuildingShop), the entry
    // marked discoverable unless its conditions only wait for a player level. The shop keeps its
    // own copy of the groups, which shrink as their conditions fire (the catalogue's stay as they
    // are); the last condition of a group makes the entries of that id and level available and
    // announces each (DiscoveryMapObject). A condition the triggers service cannot watch is logged
    // ("Invalid building condition data") and ends that entry's registration.
    void TryToRegisterBuildingInTriggerSystem(BuildingItemData& entry);
    // Once both catalogues have been read the first time: the shop's triggers start watching.
    void TriggerActivation();
    void DiscoveryTriggered(const std::shared_ptr<IConditionTrigger>& trigger);

    // The purchase steps.
    bool MayBuy(const BuildingItem& item) const;
    void PlaceFromCamera(const std::shared_ptr<Purchase>& purchase);
    void AfterPlacement(const std::shared_ptr<Purchase>& purchase, bool created);
    engine::Vector3 FingerPosition() const;
    std::shared_ptr<BuildingItemData> FindSectorEntry(int typeId, BusinessSectorsTypes sector) const;

    std::vector<BuildingSectorData> m_sectors;
    bool m_isBuildingsUpdating = false;
    bool m_isAdornmentsUpdating = false;
    bool m_buildingShopUpdated = false;
    bool m_isBlockedActiveHud = false;
    MapObjectView* m_buildingPanelViewTapped = nullptr;
    std::map<int, BuildingItemDataList> m_buildingItemDataById;
    std::map<int, std::shared_ptr<BuildingItemData>> m_adornmentsItemDataById;
    std::map<BuildingsCategories, BuildingItemDataList> m_adornmentsDataByCategories;
    std::map<BuildingsCategories, BuildingShopCategoryData> m_shopDataByCategory;
    std::map<BusinessSectorsTypes, std::map<std::pair<int, int>, bool>> m_enoughSpaceCache;
    std::unique_ptr<rx::AsyncSubject<rx::Unit>> m_buildingsUpdateAsyncSubject;
    std::unique_ptr<rx::AsyncSubject<rx::Unit>> m_updateRoadsAsyncSubject;
    rx::SerialDisposable m_triggersActivator;
    std::unordered_map<MapObjectId, std::vector<ConditionGroup>> m_conditionGroupsByMapObjectId;
    std::optional<tasks::CancellationSource> m_cts;
    signals::ConnectionGroup m_listeners;
    // Answers and searches that come back after the service went find this expired.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
