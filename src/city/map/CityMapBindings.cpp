#include "city/map/CityMapBindings.h"

#include "city/map/BlockService.h"
#include "city/map/BuildingConstructor.h"
#include "city/map/BuildingService.h"
#include "city/map/BuildingsUnlockService.h"
#include "city/map/CityAreaData.h"
#include "city/map/CityMapServices.h"
#include "city/map/CitySectorService.h"
#include "city/map/CitySectors.h"
#include "city/map/CloudsService.h"
#include "city/map/ConstructionController.h"
#include "city/map/ContinuousLocationRetriever.h"
#include "city/map/DepositService.h"
#include "city/map/EditModeService.h"
#include "city/map/EditModeSignals.h"
#include "city/map/GridBlockerService.h"
#include "city/map/HighlightedForBuildingService.h"
#include "city/map/LockedAreaSignals.h"
#include "city/map/LockedAreaViews.h"
#include "city/map/MCityGrid.h"
#include "city/map/MCityMap.h"
#include "city/map/MGlobalCityMap.h"
#include "city/map/MapObjectPlacementService.h"
#include "city/map/PlatformsService.h"
#include "city/map/TempMapIdCounter.h"
#include "city/map/TimerService.h"
#include "city/map/TimerSignals.h"
#include "city/map/UnlockSectorService.h"
#include "contracts/app/startup/SignalOnCityMapLoaded.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/IPlatformsService.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "core/pools/MObjectsPull.h"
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
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnMovedMapObjectOnServer>();
    // The roads a confirmed drawing laid on a map.
    commands.BindSignal<SignalOnMountObjects>();
    commands.BindSignal<SignalOnBuildingShipAward>();
    // A pool of clones of one prototype, a new one per request.
    binder.Bind<IObjectsPull>().To<MObjectsPull>();
    binder.Bind<IObjectPullWithPeek>().To<MObjectsPull>();
    commands.BindSignal<MapBuildingSyncSignal>();
    commands.BindSignal<SignalOnMapBuildingsUpgradeStarted>();
    commands.BindSignal<SignalOnMapBuildingUpgradeVerificated>();

    binder.Bind<IBuildingsUnlockService>().To<BuildingsUnlockService>().ToSingleton();
    binder.Bind<CloudsService, ICloudsService>().To<CloudsService>().ToSingleton();
    // The map objects of the locked sectors the map views show (the game manager answers with them).
    binder.Bind<LockedAreaViews>().ToSingleton();
    commands.BindSignal<SignalOnInitHidingMapElement>();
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
    // What clouds and multi-level sectors tell the game (the condition triggers listen).
    commands.BindSignal<SignalCloudRemoved>();
    commands.BindSignal<SignalStateMultiSector>();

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
    // The map changes that empty the building shop's free-space cache.
    commands.BindSignal<SignalOnDeleteRoads>();
    commands.BindSignal<SignalOnSubSectorUnlockedVerified>();
    // The game action timers, with the signal of a removed or skipped one.
    binder.Bind<TimerService, ITimerService>().To<TimerService>().ToSingleton();
    commands.BindSignal<SignalOnTimerRemoved>();
    // The opening of locked sectors and the buildings hidden under them, with the end of an unlock
    // that no other group binds.
    binder.Bind<UnlockSectorService, IUnlockSectorService>().To<UnlockSectorService>().ToSingleton();
    commands.BindSignal<SignalOnSubSectorUnlockedFinal>();
}

}  // namespace fd
