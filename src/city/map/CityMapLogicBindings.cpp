#include "city/map/CityMapBindings.h"
#include "city/map/CityMapServices.h"
#include "city/map/MCityGrid.h"
#include "city/map/MCityMap.h"
#include "city/map/MGlobalCityMap.h"
#include "contracts/app/startup/SignalOnCityMapLoaded.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/triggers/DarkModeRegionSignals.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/map/CityMapView.h"
#include "views/map/HighlightController.h"
#include "views/map/MapViewSignals.h"
#include "views/map/WorldSpaceCanvasSignals.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/PlacementIndicatorComponents.h"
#include "views/mapobjects/components/PlacementLockerSignals.h"

namespace fd {

void CityMapLogicBings(ioc::Context& context) {
    // Every sector map is its own, with a grid of its own, and each request gets a new cell.
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // Maps and grids are made on workers while a map answer is read: they find their services
    // through this value (it exists before any map is made).
    binder.Bind<CityMapServices>().ToValue(std::make_shared<CityMapServices>(binder));
    binder.Bind<ICityMap>().To<MCityMap>();
    binder.Bind<ICityGrid>().To<MCityGrid>();
    binder.Bind<CityGridCell>().To<CityGridCell>();
    binder.Bind<IGlobalCityMap>().To<MGlobalCityMap>().ToSingleton();

    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalMergeBuilding>();
    // The placement grid's footprint switch, which the merge preview asks for, and the placement
    // locker's signals, by which the landing moves a building's reservation.
    commands.BindSignal<SignalEnableGrid>();
    commands.BindSignal<SignalDisableGrid>();
    commands.BindSignal<SignalAddLockedBuildingLocation>();
    commands.BindSignal<SignalRemoveLockedBuildingLocation>();
    commands.BindSignal<SignalOnMapObjectChangeSelect>();
    // The map view's signal.
    commands.BindSignal<SignalOnMapObjectMoved>();
    // The map views' signals and those of the sub-sectors they follow.
    commands.BindSignal<SignalOnMapObjectViewMoved>();
    commands.BindSignal<SignalRoadMapReselect>();
    commands.BindSignal<SignalOnResetMergeFromMinishop>();
    commands.BindSignal<UpdateWorldSpaceDepth>();
    commands.BindSignal<SignalOnSubSectorUnlocked>();
    commands.BindSignal<SignalOnCityMapLoaded>();
    commands.BindSignal<SignalMoveMapObjectView>();
    commands.BindSignal<SignalOnMapObjectRemoved>();
    commands.BindSignal<BuildingConstructionStartedSignal>();
    commands.BindSignal<SignalOnMapObjectBuildFinished>();
    commands.BindSignal<SignalOnMapObjectBlockedStateChange>();
    commands.BindSignal<SignalOnMapObjectLockedAreaIdChange>();
    commands.BindSignal<SignalChangeBuildingMapId>();
    commands.BindSignal<SignalOnBuildingAutoSelect>();
    commands.BindSignal<SignalRemoveAdornmentsCount>();
    commands.BindSignal<StartCityMapInitializationSignal>();
    commands.BindSignal<SignalOnFullClearMap>();
    commands.BindSignal<FinishCityMapInitSignal>();
    commands.BindSignal<MapObjectAddedSignal>();
    commands.BindSignal<UpdateGraphStateSignal>();
    commands.BindSignal<SignalOnBuildStared>();
    commands.BindSignal<SignalOnBuildStartedVerified>();
    commands.BindSignal<SignalRemoveMapObjectView>();
    commands.BindSignal<OnUpdateBuildingShopDataSignal>();
    commands.BindSignal<SignalRemoveShopItem>();
    commands.BindSignal<SignalEnableHidingBuildingMenuOnTapBackground>();
    commands.BindSignal<SignalUpdateAdornmentsFreeBuildingsCount>();
    commands.BindSignal<SignalUpdateFreeItemsCountView>();
    commands.BindSignal<SignalChangeFreeBuildingCount>();
    commands.BindSignal<SignalFreeItemsCountUpdateView>();
    commands.BindSignal<SignalOnMapObjectUpgradedOnMap>();
    commands.BindSignal<SignalOnStartRoadCreation>();
    commands.BindSignal<TileOfRoadEditedSignal>();
    commands.BindSignal<SignalSwapBuilding>();
    commands.BindSignal<SignalSwappedBuildingData>();
    commands.BindSignal<SignalOnInitGlobalCityMap>();
    commands.BindSignal<CityMapViewInitializedSignal>();
    // The dark focus mode's signal, which the map's views follow (its service comes with the mode).
    commands.BindSignal<DarkModeStateChangedSignal>();
    commands.BindSignal<DarkModeRegionAddedSignal>();
    commands.BindSignal<DarkModeRegionRemovedSignal>();
    // The one building highlighted for an open panel, and its announcement.
    binder.Bind<HighlightController, IHighlightController>().To<HighlightController>().ToSingleton();
    commands.BindSignal<SignalOnHighlightChanged>();
}

}  // namespace fd
