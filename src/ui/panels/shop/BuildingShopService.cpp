/*
 * Loads the building and terrain catalogues from the server and keeps them in lookup tables by id
 * and by category, together with prices, free counts and discovery state. Init resets the category
 * table, requests both catalogues and then connects the signals; the answers fill the tables later
 * through callbacks. The tables share the same entry objects through shared pointers, so a price
 * or count changed through one lookup shows in the others. While the tables are filled, entries
 * whose prototype has conditions get triggers, and these are activated once both first answers are
 * in. A fired trigger comes back through DiscoveryTriggered, which can make entries available.
 */
#include "ui/panels/shop/BuildingShopService.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "city/map/IBaseConstructor.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/server/ICityMapEndpoints.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/IConditionTrigger.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/tutorial/configurable/IHintTutorial.h"
#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "contracts/ui/panels/DiscoveryMapObject.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/logging/Logging.h"
#include "platform/engine/Log.h"
#include "platform/input/PointerInput.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/Operators.h"
#include "player/IPlayerResources.h"
#include "ui/hud/panels/HudSignals.h"
#include "ui/panels/shop/BuildingShopSignals.h"
#include "views/map/MapViewSignals.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// Upper bound of the category loop below. A category placed after this one in the enum gets no
// record in the category table, and SplitDataToCategoriesAndTheirItems then logs its entries and
// leaves them out.
constexpr BuildingsCategories kLastCategory = BuildingsCategories::Roads;

}  // namespace

BuildingShopService::BuildingShopService() = default;

BuildingShopService::~BuildingShopService() {
    *m_alive = false;
    // The source is an optional, so there may be nothing to cancel.
    if (m_cts) {
        m_cts->Cancel();
    }
}

// Must run before Init, which uses the injected signals and endpoints without null checks.
void BuildingShopService::Inject(ioc::Injector& in) {
    in(jCityMapEndpoints)(jOnUpdateBuildingShopDataSignal)(jSignalUpdateFreeItemsCountView)(jSignalRemoveShopItem)(jSignalUpdateAdornmentsFreeBuildingsCount)(jSignalChangeFreeBuildingCount)(jUpdateBuiuldingShopSignal)(jSetBalanceCounterInfoSignal);
    in(
        jSignalEnableNewItemOnHudShopButton)(jConditionTriggeredSignal)(jSignalOnMapObjectViewMoved)(jSignalOnSubSectorUnlockedVerified)(jSignalOnMapObjectBuildFinished)(jSignalOnStartRoadCreation)(jSignalOnDeleteRoads)(jSignalOnMapObjectRemoved)(jSignalOnUIAction)(jCityPopulation)(jPopupManager)(jPlayerResources)(jConstructionController)(jPlacementService)(jMergeService)(jGameManager)(jPointerInput)(jSignalBuyMapObject)(jSignalOnActionWithCurrency)(jSignalAnalyticBuildStared)(jQueltAnalytics)(jMapObjectsGenerator)(jTempMapIdCounter)(jMapObjectAddedSignal)(jSignalUpdateDataHappiness)(jBuildingService)(jBuildingsUnlockService)(jMapObjectsData)(jTriggersService)(jDiscoveryMapObject);
    // These three stay null when nothing is bound, so code that uses them has to test first, as
    // UpdateShopItem does with the general tutorial.
    in.IfBound(jHintTutorial).IfBound(jHardTutorial).IfBound(jGeneralTutorial);
}

// Casts each integer from 0 up to the last category, so it relies on the enum values starting at 0
// and having no gaps.
std::vector<BuildingsCategories> BuildingShopService::BuildingCategoryTypes() {
    std::vector<BuildingsCategories> all;
    for (int value = 0; value <= static_cast<int>(kLastCategory); ++value) {
        all.push_back(static_cast<BuildingsCategories>(value));
    }
    return all;
}

// Gives every known category an empty record, so readers find a record even for a category the
// server sends nothing for. The split step depends on this: it treats a missing record as an
// unknown category.
void BuildingShopService::ResetShopDataToDefaultValues() {
    m_shopDataByCategory.clear();
    for (const BuildingsCategories category : BuildingCategoryTypes()) {
        m_shopDataByCategory.emplace(category, BuildingShopCategoryData{});
    }
}

void BuildingShopService::Init() {
    ResetShopDataToDefaultValues();
    m_sectors.clear();
    m_buildingsUpdateAsyncSubject = std::make_unique<rx::AsyncSubject<rx::Unit>>();
    // An async subject hands out its last value only on completion. The value is stored now, and
    // OnCompleted in the matching answer handler releases it.
    m_buildingsUpdateAsyncSubject->OnNext(rx::Unit{});
    m_updateRoadsAsyncSubject = std::make_unique<rx::AsyncSubject<rx::Unit>>();
    m_updateRoadsAsyncSubject->OnNext(rx::Unit{});
    // The callbacks capture a raw this, which does not keep the service alive. Locking the weak
    // pointer fails once the service is destroyed, and the callback then does nothing.
    std::weak_ptr<bool> alive = m_alive;
    // Waits for both catalogues, in whichever order they arrive, because triggers are created
    // while each one is read and are to be activated together.
    m_triggersActivator.Set(rx::WhenAll({m_buildingsUpdateAsyncSubject->AsObservable(),
                                         m_updateRoadsAsyncSubject->AsObservable()})
                                .Subscribe([this, alive](const rx::Unit&) {
                                    if (alive.lock()) {
                                        TriggerActivation();
                                    }
                                }));

    // The requests go out only after the subjects and the subscription exist, so an answer
    // delivered during the call itself would still find something to complete.
    UpdateBuildingShopData();
    UpdateBuildingShopRoadsData();

    // Disconnects first so that a second Init does not leave two handlers on each signal.
    m_listeners.DisconnectAll();
    m_listeners += jConditionTriggeredSignal->AddListener(
        [this](const std::shared_ptr<IConditionTrigger>& trigger) { DiscoveryTriggered(trigger); });
    m_listeners += jUpdateBuiuldingShopSignal->AddListener([this] { UpdateBuildingShopData(); });
    m_listeners += jSignalUpdateAdornmentsFreeBuildingsCount->AddListener(
        [this](const std::map<int, int>& counts, UpdateFreeAdornmentsCountOptions option) {
            UpdateFreeAdornments(counts, option);
        });
    m_listeners += jSignalChangeFreeBuildingCount->AddListener(
        [this](int buildingId, int count) { ChangeFreeBuildingCount(buildingId, count); });
    // This handler and those below drop the cached free-space results, since moving, building or
    // removing objects, changing roads or unlocking a sub-sector can change which cells are free.
    // A new event that alters the map's free cells needs the same handler, or the shop may answer
    // from stale results.
    m_listeners += jSignalOnMapObjectViewMoved->AddListener(
        [this](MapObjectView*) { ClearEnoughSpaceCacheDictionary(); });
    m_listeners += jSignalOnSubSectorUnlockedVerified->AddListener(
        [this](const std::shared_ptr<ILockedSector>&) { ClearEnoughSpaceCacheDictionary(); });
    m_listeners += jSignalOnMapObjectBuildFinished->AddListener(
        [this](const std::shared_ptr<IMapObject>&) { ClearEnoughSpaceCacheDictionary(); });
    m_listeners +=
        jSignalOnStartRoadCreation->AddListener([this](int) { ClearEnoughSpaceCacheDictionary(); });
    m_listeners += jSignalOnDeleteRoads->AddListener([this] { ClearEnoughSpaceCacheDictionary(); });
    m_listeners += jSignalOnMapObjectRemoved->AddListener(
        [this](const std::shared_ptr<IMapObject>&) { ClearEnoughSpaceCacheDictionary(); });
}

void BuildingShopService::Dispose() {
    // The entries themselves survive this: the id and category tables hold shared pointers to
    // them, so lookups keep answering after the sectors are gone.
    m_sectors.clear();
    m_listeners.DisconnectAll();
}

// -- Catalogue answers ------------------------------------------------------------------------

void BuildingShopService::UpdateBuildingShopData() {
    // Stays set until OnBuildingsAnswer has rebuilt the tables, so it covers the whole wait for
    // the server.
    m_isBuildingsUpdating = true;
    std::weak_ptr<bool> alive = m_alive;
    jCityMapEndpoints->GetBuildingsShopData([this, alive](std::vector<BuildingSectorData> sectors) {
        if (alive.lock()) {
            OnBuildingsAnswer(std::move(sectors));
        }
    });
}

void BuildingShopService::UpdateBuildingShopRoadsData() {
    m_isAdornmentsUpdating = true;
    std::weak_ptr<bool> alive = m_alive;
    jCityMapEndpoints->GetTerrainShopData([this, alive](std::vector<BuildingSectorData> sectors) {
        if (alive.lock()) {
            OnAdornmentsAnswer(std::move(sectors));
        }
    });
}

void BuildingShopService::OnBuildingsAnswer(std::vector<BuildingSectorData> sectors) {
    // Stored first because the two steps that build the tables read m_sectors rather than a
    // parameter.
    m_sectors = std::move(sectors);
    CreateBuildingDataDictionary();
    // Listeners run at a point where the sectors and the id table are new, but the category table
    // still has its previous content and the updating flag is still set.
    jOnUpdateBuildingShopDataSignal->Dispatch();
    SplitDataToCategoriesAndTheirItems();
    // Cleared before the subject completes, because completion may run TriggerActivation at once,
    // and that code should see the update as finished.
    m_isBuildingsUpdating = false;
    // The subject is null until Init has run, and a catalogue request can be made before that.
    if (m_buildingsUpdateAsyncSubject != nullptr) {
        m_buildingsUpdateAsyncSubject->OnCompleted();
    }
    m_buildingShopUpdated = true;
}

void BuildingShopService::CreateBuildingDataDictionary() {
    // Destroys the lists that GetBuildingDataListById handed out pointers to, so such a pointer
    // must not be kept across a catalogue answer.
    m_buildingItemDataById.clear();
    for (const BuildingSectorData& sector : m_sectors) {
        for (const BuildingCategoryData& category : sector.CategoryData) {
            for (const BuildingSubCategoryData& sub : category.SubCategoryData) {
                for (const std::shared_ptr<BuildingItemData>& entry : sub.BuildingItemsData) {
                    // An entry found by id has no link back to its parents, so its place in the
                    // catalogue is written into the entry itself.
                    entry->CacheSectorType = sector.SectorType;
                    entry->CacheCategoryType = category.CategoryType;
                    entry->CacheSubCategoryType = sub.SubCategoryType;
                    // One id may appear in several places, so each id maps to a list in catalogue
                    // order. If id 7 is listed in two sectors, its list has two entries, and
                    // UpdateShopItem changes the first of them.
                    m_buildingItemDataById[entry->Id].push_back(entry);
                    TryToRegisterBuildingInTriggerSystem(*entry);
                }
            }
        }
    }
}

void BuildingShopService::SplitDataToCategoriesAndTheirItems() {
    ResetShopDataToDefaultValues();
    for (const BuildingSectorData& sector : m_sectors) {
        for (const BuildingCategoryData& category : sector.CategoryData) {
            const auto found = m_shopDataByCategory.find(category.CategoryType);
            if (found == m_shopDataByCategory.end()) {
                FD_LOG_ERROR(LoggingChannel::Buildings,
                             "[BuildingShop] Unknown category " +
                                 std::to_string(static_cast<int>(category.CategoryType)) + " in sector " +
                                 std::to_string(static_cast<int>(sector.SectorType)) +
                                 ": its entries are left out");
                // Only the category table lacks these entries; they were already added to the id
                // table and can still be found there.
                continue;
            }
            BuildingShopCategoryData& record = found->second;
            record.HasNewItems = category.IsNew;
            for (const BuildingSubCategoryData& sub : category.SubCategoryData) {
                // Sub-categories are flattened into one list in catalogue order: sub-categories
                // with 2 and 3 entries give a category list of 5. Sectors that share a category
                // append to the same list.
                record.BuildingItemsData.insert(record.BuildingItemsData.end(), sub.BuildingItemsData.begin(),
                                                sub.BuildingItemsData.end());
            }
        }
    }
    jSignalEnableNewItemOnHudShopButton->Dispatch();
}

// Both sorts are stable, so categories or entries with equal unlock levels keep the order the
// server sent.
void BuildingShopService::SortBuildingsAndCategoriesByUnlockLevel(std::vector<BuildingSectorData>& sectors) {
    for (BuildingSectorData& sector : sectors) {
        std::stable_sort(sector.CategoryData.begin(), sector.CategoryData.end(),
                         [](const BuildingCategoryData& a, const BuildingCategoryData& b) {
                             return a.UnlockLevel < b.UnlockLevel;
                         });
        for (BuildingCategoryData& category : sector.CategoryData) {
            for (BuildingSubCategoryData& sub : category.SubCategoryData) {
                std::stable_sort(sub.BuildingItemsData.begin(), sub.BuildingItemsData.end(),
                                 [](const auto& a, const auto& b) {
                                     // An entry without instance data counts as level 0. Entries
                                     // with levels 5, none and 2 end up as none, 2, 5.
                                     const int left = a->Instance != nullptr ? a->Instance->UnlockLevel : 0;
                                     const int right = b->Instance != nullptr ? b->Instance->UnlockLevel : 0;
                                     return left < right;
                                 });
            }
        }
    }
}

void BuildingShopService::OnAdornmentsAnswer(std::vector<BuildingSectorData> sectors) {
    // Has to come before the lists are copied below, since the copies keep whatever order the
    // entries have at that moment.
    SortBuildingsAndCategoriesByUnlockLevel(sectors);
    m_adornmentsDataByCategories.clear();
    if (!sectors.empty()) {
        // The category lists are taken from the first sector and, in each category, from its first
        // sub-category. The loop further down covers all sectors and sub-categories for the id
        // table.
        for (const BuildingCategoryData& category : sectors.front().CategoryData) {
            if (category.SubCategoryData.empty()) {
                FD_LOG_WARNING(LoggingChannel::Buildings,
                               "[BuildingShop] Terrain category " +
                                   std::to_string(static_cast<int>(category.CategoryType)) +
                                   " has no sub-category: it lists nothing");
                continue;
            }
            // Copies shared pointers, not entries, so a free count changed through the id table
            // also shows in this list.
            m_adornmentsDataByCategories[category.CategoryType] =
                category.SubCategoryData.front().BuildingItemsData;
        }
    } else {
        FD_LOG_WARNING(LoggingChannel::Buildings, "[BuildingShop] The terrain catalogue has no sector");
    }
    for (const BuildingSectorData& sector : sectors) {
        for (const BuildingCategoryData& category : sector.CategoryData) {
            for (const BuildingSubCategoryData& sub : category.SubCategoryData) {
                for (const std::shared_ptr<BuildingItemData>& entry : sub.BuildingItemsData) {
                    entry->CacheSectorType = sector.SectorType;
                    entry->CacheCategoryType = category.CategoryType;
                    entry->CacheSubCategoryType = sub.SubCategoryType;
                    // Unlike the building table, this one keeps a single entry per id: when an id
                    // occurs twice, the later one replaces the earlier.
                    m_adornmentsItemDataById[entry->Id] = entry;
                    TryToRegisterBuildingInTriggerSystem(*entry);
                }
            }
        }
    }
    m_isAdornmentsUpdating = false;
    if (m_updateRoadsAsyncSubject != nullptr) {
        m_updateRoadsAsyncSubject->OnCompleted();
    }
}

// -- Lookups ----------------------------------------------------------------------------------

const BuildingItemDataList* BuildingShopService::GetBuildingDataListById(int buildingId) const {
    // The result points into the table and is valid until the next building catalogue answer
    // clears it. An unknown id gives null.
    const auto found = m_buildingItemDataById.find(buildingId);
    return found != m_buildingItemDataById.end() ? &found->second : nullptr;
}

const BuildingItemDataList* BuildingShopService::GetBuildingDataListByCategory(
    BuildingsCategories category) const {
    // Searches the terrain lists only. Building categories are read through GetShopDataByCategory,
    // so a category that exists only there gives null here.
    const auto found = m_adornmentsDataByCategories.find(category);
    return found != m_adornmentsDataByCategories.end() ? &found->second : nullptr;
}

const BuildingItemData* BuildingShopService::GetAdornmentDataListById(int typeId) const {
    // The caller gets a plain pointer without ownership; the table's shared pointer is what keeps
    // the entry alive.
    const auto found = m_adornmentsItemDataById.find(typeId);
    return found != m_adornmentsItemDataById.end() ? found->second.get() : nullptr;
}

// -- Prices -----------------------------------------------------------------------------------

void BuildingShopService::UpdateBuildingPrice(BuildingItemData& entry, bool countPurchase) {
    if (entry.Instance == nullptr || !entry.Instance->PriceCoefficient.has_value()) {
        return;
    }
    BuildingInstanceData& instance = *entry.Instance;
    const PriceCoefficient& coefficient = *instance.PriceCoefficient;
    if (coefficient.InitPrice == 0) {
        FD_LOG_WARNING(LoggingChannel::Buildings, "WARNING InitPrice is 0! The Price can be broken");
    }
    // Stops counting at the largest int, where another increment would overflow.
    if (countPurchase && instance.CountBuy < std::numeric_limits<int>::max()) {
        ++instance.CountBuy;
    }
    // The count already includes the purchase just made, so the result is the price of the next
    // copy. With a count of 0 the price is simply InitPrice, before the cap.
    const int n = instance.CountBuy;
    double extra = 0.0;
    const double power = static_cast<double>(coefficient.CoefficientPower);
    if (n >= 1 && power > 0.0) {
        // Grows very fast with the count and can reach infinity, which the range check below
        // handles. For a count of 3 and a power of 0.5 this is 3 to the power 1.5, about 5.196,
        // rounded to 5.2.
        extra = std::pow(static_cast<double>(n), static_cast<double>(n) * power);
        // Two decimals, halves to even (the default rounding mode).
        extra = std::nearbyint(extra * 100.0) / 100.0;
    }
    // With a count of 3, a coefficient of 100, an InitPrice of 500 and an extra of 5.2 the total
    // is 805.2. The fraction is cut off below, giving 805, or 800 if MaxPrice is 800.
    const double total = static_cast<double>(n) * static_cast<double>(coefficient.Coefficient) +
                         static_cast<double>(coefficient.InitPrice) + extra;
    constexpr double kLargest = static_cast<double>(std::numeric_limits<int>::max());
    int price = 0;
    // Written as a negated comparison because any comparison with NaN is false, so NaN takes this
    // branch too. It also keeps the cast to int below within range.
    if (!(total <= kLargest)) {
        // Past the 32-bit range (or no number at all): the cap when there is one, else the largest
        // price, never a free building.
        price = coefficient.MaxPrice >= 1 ? coefficient.MaxPrice : std::numeric_limits<int>::max();
    } else if (total >= 0.0) {
        const int whole = static_cast<int>(total);
        price = coefficient.MaxPrice >= 1 && whole > coefficient.MaxPrice ? coefficient.MaxPrice : whole;
    }
    instance.Price.ChangePriceValue(price);
}

void BuildingShopService::UpdateBuildingPriceById(int buildingId) {
    const auto found = m_buildingItemDataById.find(buildingId);
    if (found == m_buildingItemDataById.end()) {
        return;
    }
    // Every entry listed under the id is counted and repriced, not just the first.
    for (const std::shared_ptr<BuildingItemData>& entry : found->second) {
        UpdateBuildingPrice(*entry, true);
    }
}

// -- Stored copies and free counts ------------------------------------------------------------

void BuildingShopService::UpdateShopItem(const BuildingItemData& newData) {
    const auto found = m_buildingItemDataById.find(newData.Id);
    if (found == m_buildingItemDataById.end() || found->second.empty()) {
        return;
    }
    BuildingItemData& first = *found->second.front();
    // The parameter is const, so the counts and price are merged into a local copy before it is
    // applied.
    BuildingItemData incoming = newData;
    if (incoming.Instance != nullptr && first.Instance != nullptr) {
        // Keeps the higher purchase count, so an update that lags behind cannot undo purchases
        // already counted here: with 4 stored and 3 incoming, 4 stays.
        if (first.Instance->CountBuy > incoming.Instance->CountBuy) {
            incoming.Instance->CountBuy = first.Instance->CountBuy;
        }
        // During the general tutorial the stored price and count win even over a higher incoming
        // count: with 2 stored and 5 incoming, 2 stays.
        if (jGeneralTutorial != nullptr && jGeneralTutorial->IsGeneralTutorialActive()) {
            incoming.Instance->Price = first.Instance->Price.Clone();
            incoming.Instance->CountBuy = first.Instance->CountBuy;
        }
    }
    first.Copy(incoming);
}

void BuildingShopService::AddDecorationFreeBuilding(int buildingId, int mapObjectId, int level) {
    const auto found = m_buildingItemDataById.find(buildingId);
    if (found == m_buildingItemDataById.end()) {
        FD_LOG_WARNING(LoggingChannel::Buildings, "[BuildingShop] No shop entry of building " +
                                                      std::to_string(buildingId) + " to store map object " +
                                                      std::to_string(mapObjectId) + " in");
        return;
    }
    // The stored copy is added to every entry of the building, so each place that lists it shows
    // the copy. RemoveItemFromShopAndData takes it out of all of them again.
    for (const std::shared_ptr<BuildingItemData>& entry : found->second) {
        entry->FreeBuildingsList.push_back(FreeBuildings{mapObjectId, level});
    }
}

// The caller passes only the map object's id, not the building's, so every entry in the catalogue
// is searched. The signal goes out even when no stored copy matched.
void BuildingShopService::RemoveItemFromShopAndData(int buildingMapId) {
    for (const BuildingSectorData& sector : m_sectors) {
        for (const BuildingCategoryData& category : sector.CategoryData) {
            for (const BuildingSubCategoryData& sub : category.SubCategoryData) {
                for (const std::shared_ptr<BuildingItemData>& entry : sub.BuildingItemsData) {
                    std::vector<FreeBuildings>& stored = entry->FreeBuildingsList;
                    std::erase_if(stored, [buildingMapId](const FreeBuildings& copy) {
                        return copy.Id == buildingMapId;
                    });
                }
            }
        }
    }
    jSignalRemoveShopItem->Dispatch(buildingMapId);
}

void BuildingShopService::UpdateFreeAdornments(const std::map<int, int>& counts,
                                               UpdateFreeAdornmentsCountOptions option) {
    for (const auto& [id, count] : counts) {
        // An entry may sit in several category lists: it changes, and is reported, once.
        std::set<const BuildingItemData*> changed;
        for (const auto& [category, entries] : m_adornmentsDataByCategories) {
            for (const std::shared_ptr<BuildingItemData>& entry : entries) {
                // The id is tested first, so only matching entries enter the set. The set compares
                // addresses, so two separate entries with the same id are both changed.
                if (entry->Id != id || !changed.insert(entry.get()).second) {
                    continue;
                }
                switch (option) {
                    case UpdateFreeAdornmentsCountOptions::Increase:
                        entry->FreeBuildingsCount += count;
                        break;
                    case UpdateFreeAdornmentsCountOptions::Decrease:
                        // Never drops below zero: taking 5 from a count of 3 leaves 0.
                        entry->FreeBuildingsCount = std::max(entry->FreeBuildingsCount - count, 0);
                        break;
                    case UpdateFreeAdornmentsCountOptions::Set: entry->FreeBuildingsCount = count; break;
                }
                // Sends the new total rather than the difference, so a view can show it as it is.
                jSignalUpdateFreeItemsCountView->Dispatch(id, entry->FreeBuildingsCount);
            }
        }
    }
}

void BuildingShopService::ChangeFreeBuildingCount(int buildingId, int count) {
    const auto found = m_adornmentsItemDataById.find(buildingId);
    if (found == m_adornmentsItemDataById.end()) {
        // A building, not an adornment: its free copies come with the building catalogue.
        UpdateBuildingShopData();
        return;
    }
    found->second->FreeBuildingsCount += count;
    jSignalUpdateFreeItemsCountView->Dispatch(buildingId, found->second->FreeBuildingsCount);
}

// ---- discovery of hidden entries ----

namespace {
// The condition kind that waits for a player level, which the shop's item shows as its unlock
// level rather than as a discovery.
constexpr ConditionTypes kUserLevelAchived = static_cast<ConditionTypes>(1);
}  // namespace

void BuildingShopService::TryToRegisterBuildingInTriggerSystem(BuildingItemData& entry) {
    if (entry.Instance == nullptr) {
        return;
    }
    // The prototype is looked up by id and level, so each level of a building can have its own
    // conditions.
    const int level = entry.Instance->BuildingLevel;
    const std::shared_ptr<IMapObject> prototype = jMapObjectsData->GetByBuildingIdAndLevel(entry.Id, level);
    if (prototype == nullptr || prototype->ConditionGroup().empty()) {
        return;
    }
    const MapObjectId key{entry.Id, level, entry.ArtId};
    // Registered once a run, by the first entry that carries the prototype.
    const auto [stored, added] = m_conditionGroupsByMapObjectId.emplace(key, prototype->ConditionGroup());
    if (!added) {
        return;
    }
    // Works on the shop's stored groups, not the prototype's, because DiscoveryTriggered later
    // looks up and erases conditions in this same copy.
    for (ConditionGroup& group : stored->second) {
        for (ConditionData& condition : group.ConditionData) {
            // Written first: the trigger keeps a copy of the data as it is when made.
            condition.CacheSourceMapObjectId = key;
            condition.CacheGroupId = group.Id;
            if (jTriggersService->CreateConditionTrigger(condition, ConditionSource::BuildingShop) ==
                nullptr) {
                engine::Log::Error("Invalid building condition data");
                // Leaves the remaining conditions of this group and all later groups without
                // triggers.
                return;
            }
            // One condition of another kind is enough to mark the entry. If all conditions wait
            // for a player level, the flag is left as it was.
            if (condition.ConditionType != kUserLevelAchived) {
                entry.Discoverable = true;
            }
        }
    }
}

void BuildingShopService::TriggerActivation() {
    // Ends the subscription that called this method, so the activation runs once per Init.
    m_triggersActivator.Dispose();
    // Nothing to watch when no prototype had conditions.
    if (jTriggersService->GetConditionsList(ConditionSource::BuildingShop) != nullptr) {
        jTriggersService->ActivateHintTriggers(ConditionSource::BuildingShop);
    }
}

void BuildingShopService::DiscoveryTriggered(const std::shared_ptr<IConditionTrigger>& trigger) {
    // The signal carries triggers from other sources as well, so those are filtered out before
    // anything is changed.
    if (trigger == nullptr || trigger->ConditionData().ConditionSource != ConditionSource::BuildingShop) {
        return;
    }
    // Done before the lookups, so a trigger stops watching even when its group or condition is no
    // longer found.
    trigger->Deactivate();
    const ConditionData& met = trigger->ConditionData();
    const MapObjectId key = met.CacheSourceMapObjectId;
    const auto found = m_conditionGroupsByMapObjectId.find(key);
    if (found == m_conditionGroupsByMapObjectId.end()) {
        return;
    }
    std::vector<ConditionGroup>& groups = found->second;
    // Groups are alternatives: completing any one of them opens the entries, while the conditions
    // inside a group must all be met.
    const auto group = std::find_if(groups.begin(), groups.end(), [&met](const ConditionGroup& each) {
        return each.Id == met.CacheGroupId;
    });
    if (group == groups.end()) {
        return;
    }
    std::vector<ConditionData>& open = group->ConditionData;
    const auto condition = std::find_if(open.begin(), open.end(), [&met](const ConditionData& each) {
        return each.ConditionId == met.ConditionId && each.ConditionType == met.ConditionType;
    });
    if (condition == open.end()) {
        // Fired before and taken off: a repeated report opens nothing while others are open.
        return;
    }
    // With two conditions in a group, the first to fire is erased here and nothing opens. When the
    // second fires the size is 1, so the code goes on to open the entries.
    if (open.size() >= 2) {
        open.erase(condition);
        return;
    }
    // A copy of the shared pointers, because a listener of the dispatch below might cause a
    // catalogue reload that replaces the tables during the loop.
    std::vector<std::shared_ptr<BuildingItemData>> entries;
    if (const BuildingItemDataList* buildings = GetBuildingDataListById(key.Id); buildings != nullptr) {
        entries.assign(buildings->begin(), buildings->end());
    }
    // Terrain is searched only when no building has this id.
    if (entries.empty()) {
        if (const auto terrain = m_adornmentsItemDataById.find(key.Id);
            terrain != m_adornmentsItemDataById.end()) {
            entries.push_back(terrain->second);
        }
    }
    for (const std::shared_ptr<BuildingItemData>& entry : entries) {
        // An id can have entries at several levels, and the met conditions belong to just one of
        // them, so the others stay as they are.
        if (entry != nullptr && entry->Instance != nullptr && entry->Instance->BuildingLevel == key.Level) {
            entry->IsAvailable = true;
            jDiscoveryMapObject->Dispatch(key);
        }
    }
}

}  // namespace fd
