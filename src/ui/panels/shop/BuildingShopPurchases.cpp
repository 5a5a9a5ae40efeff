// The buying side of the building shop: space checks, the purchase flow, the charge of a mounted
// building and the placing of server-made buildings.

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "analytics/CurrencyInfo.h"
#include "city/map/IBaseConstructor.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/map/BuildingsShopItemData.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/tutorial/configurable/IHintTutorial.h"
#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/PopulationLimitPopupSettings.h"
#include "contracts/views/map/ICityMapView.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/logging/Logging.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/PointerInput.h"
#include "player/IPlayerResources.h"
#include "ui/panels/shop/BuildingItem.h"
#include "ui/panels/shop/BuildingShopService.h"
#include "ui/panels/shop/BuildingShopSignals.h"
#include "views/map/CityMapView.h"

namespace fd {

// One purchase under way: what BuyBuilding keeps across its waits.
struct BuildingShopService::Purchase {
    BuildingItem* item = nullptr;  // not owned: the caller keeps it for the flow
    BuyCallback onSuccess;
    std::function<void()> onNotEnoughMoney;
    // A cell chosen by the caller. When set, it wins over both the finger and the camera.
    std::optional<engine::Vector2Int> cell;
    // Read once at the start, because the drag may be over by the time a placement answers.
    bool atFinger = false;
    // Shared ownership keeps the entry alive through the waits, even if the shop drops it from its
    // lists meanwhile.
    std::shared_ptr<BuildingItemData> entry;
    // A clone taken before placement, so a later change of the entry's price doesn't alter what
    // the counters are told.
    Price price;
    int population = 0;
    int experience = 0;
};

// -- Space checks -----------------------------------------------------------------------------

bool BuildingShopService::HasEnoughSpaceToBuild(BusinessSectorsTypes sector, engine::Vector2Int size) {
    // Answers are remembered per sector and footprint, negative ones included, and stand for as
    // long as the cache entry does, whatever is built meanwhile. A 2 by 3 footprint and a 3 by 2
    // one are separate keys, so each gets its own search.
    std::map<std::pair<int, int>, bool>& sizes = m_enoughSpaceCache[sector];
    const std::pair<int, int> key{size.x, size.y};
    if (const auto cached = sizes.find(key); cached != sizes.end()) {
        return cached->second;
    }
    const bool found = jPlacementService->HasConstructionPosition(nullptr, sector, size, std::nullopt, {});
    sizes[key] = found;
    return found;
}

// One search counts at a time, whatever its sector or size: each call cancels the token of the one
// before. The cache of HasEnoughSpaceToBuild is neither read nor filled here.
void BuildingShopService::HasEnoughSpaceToBuildAsync(BusinessSectorsTypes sector, engine::Vector2Int size,
                                                     std::function<void(bool)> callback) {
    if (m_cts) {
        m_cts->Cancel();
    }
    m_cts.emplace();
    // The callback keeps its own copy of the token. By the time it runs, m_cts may already belong
    // to a newer search, and asking that one would let an outdated answer through.
    const tasks::CancellationToken token = m_cts->Token();
    // Held weakly, so a waiting search doesn't prolong the life of m_alive. Once that is released
    // the lock fails and the callback stays silent.
    std::weak_ptr<bool> alive = m_alive;
    jPlacementService->HasConstructionPositionAsync(
        nullptr, sector, size, std::nullopt, token,
        [alive, token, callback = std::move(callback)](bool found) {
            // A search that a newer one replaced answers nobody.
            if (alive.lock() && !token.IsCancellationRequested() && callback) {
                callback(found);
            }
        });
}

// -- The purchase flow ------------------------------------------------------------------------

bool BuildingShopService::MayBuy(const BuildingItem& item) const {
    // A drag that has already begun may be finished even during a tutorial. A plain click needs
    // both no active hint and a completed opening tutorial; a tutorial service that isn't there
    // blocks nothing.
    if (item.IsDragNow()) {
        return true;
    }
    const bool hintActive = jHintTutorial != nullptr && jHintTutorial->IsHintTutorialActive();
    const bool openingDone = jHardTutorial == nullptr || jHardTutorial->IsTutorialCompleted();
    return !hintActive && openingDone;
}

engine::Vector3 BuildingShopService::FingerPosition() const {
    // A touch takes precedence over the mouse, and with several fingers down only the first one
    // counts.
    if (jPointerInput->TouchCount() > 0) {
        const engine::Vector2 touch = jPointerInput->GetTouch(0).position;
        return {touch.x, touch.y, 0.0f};
    }
    return jPointerInput->MousePosition();
}

// True stops the purchase. Restored buildings, types without instance unlocks and types without a
// prototype pass. Otherwise the count decides: with a limit of 3, a city holding 2 copies may buy
// another and a city holding 3 may not.
bool BuildingShopService::IsPastCopyLimit(const BuildingItemData& entry) const {
    if (entry.RestoreBuilding || !jBuildingsUnlockService->HasInstanceUnlocks(entry.Id)) {
        return false;
    }
    const IMapObjectsData::Entry prototype = jMapObjectsData->GetByBuildingId(entry.Id);
    if (prototype == nullptr) {
        return false;
    }
    const BuildingsShopItemData state = jBuildingService->GetBuildingShopItemData(prototype);
    // A type the unlocks list no copy of has no limit here (the server still decides).
    if (state.LimitBuildingCount < 1 || state.CurrentBuildingsCount < state.LimitBuildingCount) {
        return false;
    }
    FD_LOG(LoggingChannel::Buildings,
           "[BuildingShop] Building " + std::to_string(entry.Id) + " is not bought: the city has " +
               std::to_string(state.CurrentBuildingsCount) + " of the " +
               std::to_string(state.LimitBuildingCount) + " copies the player's level allows" +
               (state.BuildingState == BuildingState::UnlockAt
                    ? ", the next opens at level " + std::to_string(state.UnlockLevel + 1)
                    : std::string()));
    return true;
}

// Runs the checks in order: tutorial, entry, copy limit, population, money. The first that fails
// ends the flow. onNotEnoughMoney answers only the money check, and onSuccess only an accepted
// placement; the other refusals call neither. The resources are only compared with the price here;
// the charge itself is made in PayAndRemoveFromStorage.
void BuildingShopService::BuyBuilding(BuildingItem& item, BuyCallback onSuccess,
                                      std::function<void()> onNotEnoughMoney,
                                      std::optional<engine::Vector2Int> cell) {
    if (!MayBuy(item)) {
        return;
    }
    jSignalOnUIAction->Dispatch(UiIteractionInfo(UiActionType::Click, "Building", UiElementType::Button, ""));
    // Shared because a drag or camera placement may answer after this method has returned; the
    // callback then holds the purchase.
    auto purchase = std::make_shared<Purchase>();
    purchase->item = &item;
    purchase->onSuccess = std::move(onSuccess);
    purchase->onNotEnoughMoney = std::move(onNotEnoughMoney);
    purchase->cell = cell;
    purchase->atFinger = item.IsDragNow();
    purchase->entry = item.CurrentBuildingItemData();
    if (purchase->entry == nullptr || purchase->entry->Instance == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "[BuildingShop] A shop item without an entry cannot be bought");
        return;
    }
    BuildingItemData& entry = *purchase->entry;
    // Reset first, so a purchase that stops early doesn't keep the source of an earlier attempt.
    // The branch that places the building sets the real one just before the entry goes to the
    // construction controller.
    entry.Source = BuildingSource::None;
    if (IsPastCopyLimit(entry)) {
        return;
    }

    const BuildingInstanceData& instance = *entry.Instance;
    // A population of 0 can't break the limit and skips the check. Other values are put to the
    // city, and a refusal shows the limit popup before the money is looked at.
    if (instance.Population != 0 && !jCityPopulation->CanBeBuilding(instance.Population)) {
        jPopupManager->Show(std::make_shared<PopulationLimitPopupSettings>(), {});
        return;
    }
    purchase->price = instance.Price.Clone();
    purchase->population = instance.Population;
    purchase->experience = instance.Experience;
    if (!jPlayerResources->IsEnoughForBuy(&purchase->price, true, {})) {
        if (purchase->onNotEnoughMoney) {
            purchase->onNotEnoughMoney();
        }
        return;
    }

    // The first match decides where to build: a given cell, then the finger of a drag, then the
    // camera. The cell reports through a return value and the other two through callbacks, but
    // each attempt to create the building ends in AfterPlacement.
    if (purchase->cell) {
        entry.Source = BuildingSource::BuyMenuTooltipClick;
        AfterPlacement(purchase, jConstructionController->CreateMapObject(entry, *purchase->cell));
    } else if (purchase->atFinger) {
        entry.Source = BuildingSource::BuyMenuTooltipDrag;
        std::weak_ptr<bool> alive = m_alive;
        jConstructionController->CreateMapObject(entry, FingerPosition(),
                                                 [this, alive, purchase](bool created) {
                                                     if (alive.lock()) {
                                                         AfterPlacement(purchase, created);
                                                     }
                                                 });
    } else {
        PlaceFromCamera(purchase);
    }
}

// Projects the camera model's position onto the screen, casts a ray from there onto the Ground
// layer and converts the hit to a cell of the sector's map. The result is empty if the model, the
// camera or the map view is missing, or if the ray meets no ground.
std::optional<engine::Vector2Int> BuildingShopService::ConvertCameraPosToGridPos(
    BusinessSectorsTypes sector) const {
    const IGameCameraModel* model = jGameManager->CurrentGameCamera();
    const input::Camera* camera = input::Camera::Main();
    const ICityMapView* mapView = jGameManager->GetCityMapView(sector);
    if (model == nullptr || camera == nullptr || mapView == nullptr) {
        return std::nullopt;
    }
    const engine::Vector3 screenPoint = camera->WorldToScreenPoint(model->Position());
    input::RaycastHit hit;
    if (!input::Physics::Raycast(camera->ScreenPointToRay(screenPoint), hit,
                                 std::numeric_limits<float>::max(), input::LayerMask::GetMask({"Ground"}))) {
        return std::nullopt;
    }
    const Vector2F cell = mapView->ConvertToGridPosOnMap(hit.point);
    // The casts cut off the fraction, so a hit at 12.7, 5.2 gives cell 12, 5.
    return engine::Vector2Int{static_cast<int>(cell.X), static_cast<int>(cell.Y)};
}

// Handles a click without a given cell: the search for a free place starts at the cell the camera
// looks at. If there is no start cell or no free place, a warning is logged and neither callback
// of the purchase runs.
void BuildingShopService::PlaceFromCamera(const std::shared_ptr<Purchase>& purchase) {
    const BuildingItemData& entry = *purchase->entry;
    const BusinessSectorsTypes sector = entry.CacheSectorType;
    const std::optional<engine::Vector2Int> start = ConvertCameraPosToGridPos(sector);
    if (!start) {
        FD_LOG_WARNING(LoggingChannel::Debug,
                       "Can not build - can not convert (0, 0) on " + ToString(sector));
        return;
    }
    const engine::Vector2Int size{static_cast<int>(entry.Instance->Size.X),
                                  static_cast<int>(entry.Instance->Size.Y)};
    const SearchData searchData = jPlacementService->GetSearchData(sector, size);
    std::weak_ptr<bool> alive = m_alive;
    // The callback holds the purchase by shared pointer and the sector by value, because the
    // references and locals of this method may be gone when it runs.
    jPlacementService->GetConstructableCameraPositionAsync(
        *start, searchData, {}, [this, alive, purchase, sector](std::optional<engine::Vector2Int> found) {
            if (!alive.lock()) {
                return;
            }
            if (!found) {
                FD_LOG_WARNING(LoggingChannel::Debug,
                               "Can not build - can not find free position on " + ToString(sector));
                return;
            }
            // Set only once a place is found, so a failed search leaves the source as BuyBuilding
            // reset it.
            purchase->entry->Source = BuildingSource::BuyMenuClick;
            AfterPlacement(purchase, jConstructionController->CreateMapObject(*purchase->entry, *found));
        });
}

void BuildingShopService::AfterPlacement(const std::shared_ptr<Purchase>& purchase, bool created) {
    if (!created) {
        // The construction controller kept nothing (a building already in hand, no model of the
        // entry): no building to merge, and the shop did not sell.
        FD_LOG_WARNING(LoggingChannel::Debug,
                       "Can not build - the construction controller refused building " +
                           std::to_string(purchase->entry->Id));
        return;
    }
    // The item is read here after a possible wait, first for its space flag and then for
    // onSuccess, so it must still exist. The merge runs before onSuccess, which lets the caller
    // react to its outcome.
    jMergeService->ExecuteMergeService(true, purchase->item->HasEnoughSpace());
    if (purchase->onSuccess) {
        purchase->onSuccess(*purchase->item);
    }
    // Only a dragged purchase reports to the balance counters, using the values copied before
    // placement.
    if (purchase->atFinger) {
        jSetBalanceCounterInfoSignal->Dispatch(
            CounterBuildingInfo(purchase->population, purchase->experience, purchase->price, 0, true));
    }
}

// -- Charging ---------------------------------------------------------------------------------

std::shared_ptr<BuildingItemData> BuildingShopService::FindSectorEntry(int typeId,
                                                                       BusinessSectorsTypes sector) const {
    // Gives null both for an unknown type and for a type with no entry in this sector. If several
    // entries share the sector, the first one wins. The entries are dereferenced unchecked, so the
    // list must not hold null pointers.
    const BuildingItemDataList* entries = GetBuildingDataListById(typeId);
    if (entries == nullptr) {
        return nullptr;
    }
    const auto found = std::find_if(entries->begin(), entries->end(),
                                    [sector](const auto& entry) { return entry->CacheSectorType == sector; });
    return found != entries->end() ? *found : nullptr;
}

// Objects with a map id above 0 are left alone, while ids of 0 or below are charged: id 17 returns
// at once, id -3 goes on. Without a shop entry, or if the payment fails, the method stops before
// the price update, the signals and the analytics.
void BuildingShopService::PayAndRemoveFromStorage(IMapObject& mapObject) {
    if (mapObject.MapID().Value() > 0) {
        return;
    }
    const int typeId = mapObject.ObjectTypeID().Value();
    const auto sector = static_cast<BusinessSectorsTypes>(mapObject.SectorId().Value());
    const std::shared_ptr<BuildingItemData> entry = FindSectorEntry(typeId, sector);
    if (entry == nullptr || entry->Instance == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[BuildingShop] Building " + std::to_string(typeId) +
                                                    " has no shop entry in sector " + ToString(sector) +
                                                    ": nothing is charged");
        return;
    }
    // The price as it was before this payment.
    const Price entryPrice = entry->Instance->Price.Clone();
    // A crop is charged its own cost price, any other building the price of its shop entry.
    const auto* crop = dynamic_cast<const ICropBuilding*>(&mapObject);
    const Price price = crop != nullptr ? crop->CostPrice().Clone() : entryPrice;
    if (!jPlayerResources->RemoveCurrencyOrProduct(&price)) {
        FD_LOG_ERROR(LoggingChannel::Buildings, "[BuildingShop] Could not charge building " +
                                                    std::to_string(typeId) + " (" + price.ToString() +
                                                    "): the purchase is not counted");
        return;
    }
    // The object must already be owned by a shared_ptr, otherwise shared_from_this throws.
    const std::shared_ptr<IMapObject> shared = mapObject.shared_from_this();
    // A price of type None neither updates the shop price nor announces a purchase. For other
    // types the update comes first, so listeners that read the shop price find it already updated.
    if (price.PriceType != PriceType::None) {
        UpdateBuildingPriceById(typeId);
        jSignalBuyMapObject->Dispatch(shared, 1);
    }
    jQueltAnalytics->OnPlayerCurrenciesDecrease(entryPrice, CurrenciesSpendingPlace::ConstructMapObject,
                                                std::to_string(typeId));
    jSignalOnActionWithCurrency->Dispatch(
        std::make_shared<SoftInfo>(CurrencyConsumeActions::Build, entryPrice, mapObject.Name()));
    jSignalAnalyticBuildStared->Dispatch(shared, entryPrice.PriceType, 1);
}

// -- Server-made buildings --------------------------------------------------------------------

std::optional<std::vector<std::shared_ptr<IMapBuilding>>> BuildingShopService::AddMapObjects(
    const std::vector<std::shared_ptr<IMapObject>>& records, BusinessSectorsTypes sector,
    const std::vector<engine::Vector2Int>& positions, bool addUpgradeReward) {
    // Works in passes over the batch: place the models, announce and initialise them, refresh the
    // map, then hand out rewards and report the builds as finished. The result is empty if there
    // are no records, no map or no usable model. Otherwise it holds only the buildings that were
    // placed, so it can be shorter than `records`.
    if (records.empty()) {
        return std::nullopt;
    }
    ICityMap* map = jGameManager->GetMap(sector);
    if (map == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "[BuildingShop] No map of sector " + ToString(sector) + " to place buildings on");
        return std::nullopt;
    }
    std::vector<std::pair<std::shared_ptr<IMapBuilding>, engine::Vector2Int>> placed;
    bool anyAdornment = false;
    bool anyRoad = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::shared_ptr<IMapObject>& record = records[i];
        if (record == nullptr) {
            continue;
        }
        const MapObjectintTypes kind = record->MapObjectType();
        // Roads count as adornments too. A batch with a road triggers both refreshes below, while
        // one with only walls or tiles refreshes just the adornments.
        anyRoad = anyRoad || kind == MapObjectintTypes::Road;
        anyAdornment = anyAdornment || kind == MapObjectintTypes::Road || kind == MapObjectintTypes::Walls ||
                       kind == MapObjectintTypes::Tiles;
        auto building = std::dynamic_pointer_cast<IMapBuilding>(
            jMapObjectsGenerator->GetMapObjectModel(record->ObjectTypeID(), record->Level()));
        if (building == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Buildings, "[BuildingShop] No building model of type " +
                                                        std::to_string(record->ObjectTypeID().Value()));
            continue;
        }
        // The record's data goes in before the id test below, which reads the id from the building
        // and not from the record.
        building->SetData(*record, Id<IBusinessSector>(static_cast<int>(sector)));
        // Positions match records by index, and a skipped record still uses up its index. With
        // three records and two positions, the third goes to its own map position.
        const engine::Vector2Int cell =
            i < positions.size()
                ? positions[i]
                : engine::Vector2Int{record->MapPosition().intX(), record->MapPosition().intY()};
        // Id 0 means none was assigned, so the building gets a temporary one. The count is taken
        // before the building joins the map, hence the + 1: with 4 of the type in the city, the
        // new one gets index 5.
        if (building->MapID().Value() == 0) {
            building->MapID(jTempMapIdCounter->GetTempMapId());
            building->InstanceIndex(jGameManager->GetMapObjectsCountInCity(building->ObjectTypeID().Value()) +
                                    1);
        }
        map->CacheMapObject(building);
        map->AddMapObjectToGrid(cell, building);
        // Called once the building is in the map's cache and on its grid, so it can look itself up
        // there.
        building->OnPostInitObject();
        placed.emplace_back(building, cell);
    }
    // A separate pass, so that whoever handles the first building's signal already finds the whole
    // batch on the grid, such as the neighbouring pieces of a road.
    for (const auto& [building, cell] : placed) {
        jMapObjectAddedSignal->Dispatch(cell, building, nullptr);
        building->Init();
    }
    // Sorting, adornments and roads are refreshed once per batch instead of once per building,
    // after all placed buildings have been initialised.
    if (CityMapView* view = jGameManager->GetMapView(sector)) {
        view->SortDepthObjects();
    }
    if (anyAdornment) {
        jGameManager->RefreshAdornments();
    }
    if (anyRoad) {
        jGameManager->UpdateRoads();
    }
    if (placed.empty()) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<IMapBuilding>> result;
    for (const auto& [building, cell] : placed) {
        if (addUpgradeReward) {
            building->LockedSectorId("");
            building->AddRewardAfterCreatedBuilding(ExperienceType::Placing);
        }
        result.push_back(building);
    }
    for (const std::shared_ptr<IMapObject>& record : records) {
        if (record != nullptr) {
            jSignalOnMapObjectBuildFinished->Dispatch(record);
        }
    }
    // Sent once at the end, so happiness is updated for the batch as a whole.
    jSignalUpdateDataHappiness->Dispatch();
    return result;
}

}  // namespace fd
