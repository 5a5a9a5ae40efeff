#include "city/map/CityMapBindings.h"

#include "city/map/BlockService.h"
#include "city/map/BuildingConstructor.h"
#include "city/map/BuildingService.h"
#include "city/map/BuildingsUnlockService.h"
#include "city/map/CityAreaData.h"
#include "city/map/CityMapServices.h"
#include "city/map/CitySectorService.h"
#include "city/map/CitySectors.h"
#include "city/map/ConstructionController.h"
#include "city/map/ContinuousLocationRetriever.h"
#include "city/map/DepositService.h"
#include "city/map/EditModeService.h"
#include "city/map/EditModeSignals.h"
#include "city/map/GridBlockerService.h"
#include "city/map/HighlightedForBuildingService.h"
#include "city/map/IPlatformsService.h"
#include "city/map/MCityGrid.h"
#include "city/map/MCityMap.h"
#include "city/map/MGlobalCityMap.h"
#include "city/map/MapObjectPlacementService.h"
#include "city/map/PlatformsService.h"
#include "city/map/TempMapIdCounter.h"
#include "contracts/app/startup/SignalOnCityMapLoaded.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "data/helpers/ProductsToUnlock.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/RewardSignals.h"
#include "views/map/CityMapView.h"
#include "views/map/MapViewSignals.h"
#include "views/map/WorldSpaceCanvasSignals.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/PlacementLockerSignals.h"

namespace fd {

void BuildingSystemBinds(ioc::Context& context) {
    // The registry of the map objects' platform slots.
    context.GetInjectionBinder().Bind<IPlatformsService>().To<PlatformsService>().ToSingleton();
    CityMapLogicBings(context);

    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // A building's "unlock_products", read through their converters.
    binder.Bind<IProductsToUnlock>().To<ProductsToUnlock>();
    binder.Bind<IProductsToUnlockItem>().To<ProductsToUnlockItem>();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnMovedMapObjectOnServer>();
    commands.BindSignal<MapBuildingSyncSignal>();
    commands.BindSignal<SignalOnMapBuildingsUpgradeStarted>();
    commands.BindSignal<SignalOnMapBuildingUpgradeVerificated>();

    binder.Bind<IBuildingsUnlockService>().To<BuildingsUnlockService>().ToSingleton();
    // The one counter of temporary map ids, which the constructors draw from too, and the service
    // that confirms placed buildings with the server.
    binder.Bind<IBaseConstructor>().To<TempMapIdCounter>().ToSingleton();
    binder.Bind<BuildingService, IBuildingService>().To<BuildingService>().ToSingleton();
    // The edit mode, with the signals it hears and dispatches (the screenshot it asks for is the
    // camera's).
    binder.Bind<EditModeService, IEditModeService>().To<EditModeService>().ToSingleton();
    commands.BindSignal<SignalOnEditModeStateChange>();
    commands.BindSignal<SignalOnEditModeEraseStateChange>();
    commands.BindSignal<SignalOnEditModeRemoveBuild>();
    commands.BindSignal<SignalOnEditModeHappinessUpdate>();
    commands.BindSignal<SignalOnEditModeStorageUpdate>();

    // The build mode: the controller and its building constructor, with their signals (the
    // camera's and the HUD's they use are bound by the camera and the HUD).
    binder.Bind<BuildingConstructor>().To<BuildingConstructor>().ToSingleton();
    binder.Bind<IConstructionController>().To<ConstructionController>().ToSingleton();
    commands.BindSignal<SignalOnConstructControllerChangeState>();
    commands.BindSignal<RoadConstructSetActiveSignal>();

    // The sectors of the building group. Their classes sit above the group's own folder, so they
    // are bound here, right after the group ran.
    binder.Bind<ILockedSector>().To<LockedSector>();
    binder.Bind<ISectorArea>().To<SectorArea>();
    binder.Bind<ICityAreaData>().To<CityAreaData>().ToSingleton();
    commands.BindSignal<LockedSectorAddedSignal>();
    commands.BindSignal<OnUnlockedAllHutsSignal>();
    commands.BindSignal<UnlockedHutsSignal>();
    commands.BindSignal<SignalOnDepositAdded>();

    // The common services of the city map's cells. Their group (CommonBinds) sits with the map
    // objects, below the map unit that holds them, so they are bound here.
    binder.Bind<GridBlockerService, IGridBlockerService>().To<GridBlockerService>().ToSingleton();
    binder.Bind<CitySectorService, ICitySectorService>().To<CitySectorService>().ToSingleton();
    commands.BindSignal<SignalOnSubSectorsUpdated>();
    commands.BindSignal<SignalOnRecaclutationExecuted>();
    binder.Bind<ContinuousLocationRetriever, IContinuousLocationRetriever>()
        .To<ContinuousLocationRetriever>()
        .ToSingleton();
    commands.BindSignal<SignalOnSubSectorStartedUnlocking>();

    // The debris highlight of the building group, bound here for the same reason.
    binder.Bind<HighlightedForBuildingService, IHighlightedForBuildingService>()
        .To<HighlightedForBuildingService>()
        .ToSingleton();
    commands.BindSignal<SignalHighlightDebrisForQuest>();
    commands.BindSignal<SignalLockedSectorChangedState>();
    commands.BindSignal<SignalOnMapObjectViewRemoved>();
    binder.Bind<BlockService, IBlockService>().To<BlockService>().ToSingleton();
    // The registry of the objects that take part in deliveries, with the signals it follows that
    // no other group binds.
    binder.Bind<DepositService, IDepositService>().To<DepositService>().ToSingleton();
    commands.BindSignal<SignalOnDwellingUpgrade>();
    commands.BindSignal<MapBuildingDroppedSignal>();
    commands.BindSignal<SignalOnClaimReward>();
    binder.Bind<MapObjectPlacementService, IMapObjectPlacementService>()
        .To<MapObjectPlacementService>()
        .ToSingleton();
    commands.BindSignal<SignalLocationLocked>();
    commands.BindSignal<SignalLocationUnlocked>();
}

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
}

}  // namespace fd
