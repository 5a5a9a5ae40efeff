#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "contracts/city/map/CityRecords.h"
#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/Vector2F.h"

namespace fd {

struct CityLockedSector;
class ICityLockedSector;
class ICityMap;
class IGlobalCityMap;
class ILockedSector;
class IMapObject;
class IMapObjectView;
class LockedSectorView;
struct SwappedPlayerBuildingsData;

// The signals of sectors and the city map.

// The player's business sectors changed.
class SignalOnUserBusinessSectorsUpdate : public signals::Signal<std::vector<BusinessSectorsTypes>> {};
// A locked sub-sector was unlocked.
class SignalOnSubSectorUnlocked : public signals::Signal<std::shared_ptr<ICityLockedSector>> {};
// These sub-sectors started unlocking.
class SignalOnSubSectorStartedUnlocking
    : public signals::Signal<std::vector<std::shared_ptr<CityLockedSector>>> {};
// The map objects freed by a finished unlock.
class SignalOnSubSectorUnlockedFinal : public signals::Signal<std::vector<std::shared_ptr<IMapObject>>> {};
// The server confirmed a sub-sector unlock.
class SignalOnSubSectorUnlockedVerified : public signals::Signal<std::shared_ptr<ILockedSector>> {};
// The sub-sectors changed.
class SignalOnSubSectorsUpdated : public signals::Signal<> {};
// The clouds service is starting: the scene elements that wait for it register now.
class SignalOnInitHidingMapElement : public signals::Signal<> {};
// The blocked cells have been recalculated.
class SignalOnRecaclutationExecuted : public signals::Signal<> {};
// A crop field was built or moved: old position, new position.
class SignalOnBuildOrMoveAgroField : public signals::Signal<Vector2F, Vector2F> {};
// Show the sector grid for this object.
class SignalEnableGrid : public signals::Signal<std::shared_ptr<IMapObject>> {};
// Hide the sector grid.
class SignalDisableGrid : public signals::Signal<> {};
// Semi-transparency of the terrain on or off.
class SignalOnChangeSemiTransparency : public signals::Signal<bool> {};
// A decoration was rotated.
class SignalOnRotateBuilding : public signals::Signal<> {};
// Orbs were spawned.
class SignalOnSpawnOrbs : public signals::Signal<> {};

// The city map and its controllers.

// A sector map starts its first initialisation.
class StartCityMapInitializationSignal : public signals::Signal<std::shared_ptr<ICityMap>> {};
// A sector map finished its initialisation.
class FinishCityMapInitSignal : public signals::Signal<std::shared_ptr<ICityMap>> {};
// A sector map's view is cleared.
class SignalOnFullClearMap : public signals::Signal<std::shared_ptr<ICityMap>> {};
// A map object was upgraded on a sector map or the global map.
class SignalOnMapObjectUpgradedOnMap : public signals::Signal<std::shared_ptr<IMapObject>> {};
// The construction progress bar's speed-up button was pressed for this view.
class SignalOnFastFinishButtonActivated : public signals::Signal<IMapObjectView*> {};
// The edit mode was switched on or off.
class SignalOnEditModeStateChange : public signals::Signal<bool> {};
// The edit mode's erasing was switched on or off.
class SignalOnEditModeEraseStateChange : public signals::Signal<bool> {};
// Road building was switched on or off.
class RoadConstructSetActiveSignal : public signals::Signal<bool> {};
// The road constructor creates or starts deleting roads.
class SignalOnStartRoadCreation : public signals::Signal<int> {};
// Not bound: nobody dispatches it.
class SignalOnCancelChangeObject : public signals::Signal<> {};
// A merge twin under the dragged building (none) and whether it can be merged with.
class SignalMergeBuilding : public signals::Signal<std::shared_ptr<IMapObject>, bool> {};
// A road tile was built.
class TileOfRoadEditedSignal : public signals::Signal<> {};
// A map object was added to a sector map at the cell; the listener calls the completion (when
// given) once it has done its part.
class MapObjectAddedSignal
    : public signals::Signal<engine::Vector2Int, std::shared_ptr<IMapObject>, std::function<void()>> {};
// Not bound: nobody dispatches it.
class MergingObjectsSignal
    : public signals::Signal<engine::Vector2Int, std::shared_ptr<IMapObject>, std::function<void()>> {};
// A dwelling or ruin was rebuilt: the road graph updates its state.
class UpdateGraphStateSignal
    : public signals::Signal<engine::Vector2Int, std::shared_ptr<IMapObject>, std::function<void()>> {};
// A locked sector was added to a sector map.
class LockedSectorAddedSignal : public signals::Signal<std::shared_ptr<ICityLockedSector>> {};
// The last hut was removed.
class OnUnlockedAllHutsSignal : public signals::Signal<> {};
// A number of huts was unlocked.
class UnlockedHutsSignal : public signals::Signal<int> {};
// A deposit was dropped on this view.
class SignalOnDepositAdded : public signals::Signal<IMapObjectView*> {};
// The construction of this object started.
class SignalOnBuildStared : public signals::Signal<std::shared_ptr<IMapObject>> {};
// The server confirmed the construction of this object.
class SignalOnBuildStartedVerified : public signals::Signal<std::shared_ptr<IMapObject>> {};
// The view of this object is to be removed.
class SignalRemoveMapObjectView : public signals::Signal<std::shared_ptr<IMapObject>> {};
// The building shop's data changed.
class OnUpdateBuildingShopDataSignal : public signals::Signal<> {};
// A building swap was triggered.
class SignalSwapBuilding : public signals::Signal<> {};
// These swaps were applied to the player's buildings.
class SignalSwappedBuildingData
    : public signals::Signal<std::shared_ptr<std::vector<SwappedPlayerBuildingsData>>> {};
// An item left the shop.
class SignalRemoveShopItem : public signals::Signal<int> {};
// Whether a tap on the background hides the building menu.
class SignalEnableHidingBuildingMenuOnTapBackground : public signals::Signal<bool> {};
// How a free count changes.
enum class UpdateFreeAdornmentsCountOptions : int { Increase = 0, Decrease = 1, Set = 2 };
// Free counts of decorations by type id change as the option says.
class SignalUpdateAdornmentsFreeBuildingsCount
    : public signals::Signal<std::map<int, int>, UpdateFreeAdornmentsCountOptions> {};
// A free count of the shop changed: type id, count.
class SignalUpdateFreeItemsCountView : public signals::Signal<int, int> {};
// A reward changes a free building count: type id, count.
class SignalChangeFreeBuildingCount : public signals::Signal<int, int> {};
// The road constructor's free count view.
class SignalFreeItemsCountUpdateView : public signals::Signal<bool, int> {};
// Roads were mounted on a sector map.
class SignalOnMountObjects : public signals::Signal<std::vector<std::shared_ptr<IMapObject>>> {};
// The server deleted roads.
class SignalOnDeleteRoads : public signals::Signal<> {};
// The construction controller's state changed (a selected object was placed).
class SignalOnConstructControllerChangeState : public signals::Signal<bool> {};
// Not bound: nobody dispatches it.
class SignalOnCityTaxesChanged : public signals::Signal<CityTaxes> {};

// The city, its population and happiness.

// The population's satisfaction changed state.
class SignalOnPopulationSatisfactionStateChanged : public signals::Signal<> {};
// The population may have changed.
class SignalOnCityPopulationUpdated : public signals::Signal<> {};
// The happiness changed.
class SignalOnUpdatedHappiness : public signals::Signal<> {};
// The happiness may have changed: ask the server.
class SignalUpdateDataHappiness : public signals::Signal<> {};
// The global map was initialised.
class SignalOnInitGlobalCityMap : public signals::Signal<std::shared_ptr<IGlobalCityMap>> {};
// The global map view built the views of this sector.
class CityMapViewInitializedSignal : public signals::Signal<BusinessSectorsTypes> {};

// The highlight of debris.

// Debris of this type id and level glows for a quest (true) or no longer does (false).
class SignalHighlightDebrisForQuest : public signals::Signal<int, int, bool> {};
// A locked sector's view changed state.
class SignalLockedSectorChangedState : public signals::Signal<LockedSectorView*> {};

// Deliveries.

// A map object's view left the map: a debris or decoration was delivered onto a platform, or a
// deposit provider was used up.
class SignalOnMapObjectViewRemoved : public signals::Signal<std::shared_ptr<IMapObject>> {};
// A dwelling was upgraded.
class SignalOnDwellingUpgrade : public signals::Signal<std::shared_ptr<IMapObject>> {};

// The placement search's reservations.

// A location was reserved for an object being placed: origin cell, footprint size.
class SignalLocationLocked : public signals::Signal<engine::Vector2Int, engine::Vector2Int> {};
// A reservation was released: origin cell, footprint size.
class SignalLocationUnlocked : public signals::Signal<engine::Vector2Int, engine::Vector2Int> {};

}  // namespace fd
