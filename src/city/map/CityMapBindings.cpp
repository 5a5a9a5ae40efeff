#include "city/map/CityMapBindings.h"

#include "city/map/BlockService.h"
#include "city/map/BuildingConstructor.h"
#include "city/map/BuildingService.h"
#include "city/map/BuildingsUnlockService.h"
#include "city/map/CityAreaData.h"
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
#include "city/map/MCityMap.h"
#include "city/map/MapObjectPlacementService.h"
#include "city/map/PlatformsService.h"
#include "city/map/TempMapIdCounter.h"
#include "city/mapobjects/BuildingsBindings.h"
#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/ServiceBuildingMapObject.h"
#include "contracts/camera/GetScreenshotSignal.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/camera/SignalOnRestartToOriginalPosition.h"
#include "contracts/camera/SignalSimulateLongTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/ui/hud/SignalOnConfirmConstractInView.h"
#include "contracts/ui/hud/SignalWarehouseCapacityUpgrade.h"
#include "data/helpers/ProductsToUnlock.h"
#include "data/serialization/ConverterIMapObject.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/RewardSignals.h"
#include "views/map/CityMapView.h"
#include "views/map/MapViewSignals.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void BuildingSystemBinds(ioc::Context& context) {
    BuildingsBinds(context);
    // The building bindings' registry of platform slots: BuildingsBinds sits with the map objects,
    // below the map unit that holds the registry, so it is bound here, right after them.
    context.GetInjectionBinder().Bind<IPlatformsService>().To<PlatformsService>().ToSingleton();
    CityMapLogicBings(context);

    // Every building of a kind without its own class: a new model per request (the catalogue's
    // entries, the pools' clones and the buildings read from the city are each their own).
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IMapBuilding>().To<MapBuilding>();
    // The service kinds, so that their buildings read "max_population" and count towards the
    // population limits.
    binder.Bind<IServiceBuildingMapObject>().To<ServiceBuildingMapObject>();
    for (MapObjectintTypes kind : {MapObjectintTypes::School, MapObjectintTypes::EntertainmentBuilding,
                                   MapObjectintTypes::Police, MapObjectintTypes::Hospital}) {
        ConverterIMapObject::RegisterKind<IServiceBuildingMapObject>(binder, kind);
    }
    // A building's "unlock_products", read through their converters.
    binder.Bind<IProductsToUnlock>().To<ProductsToUnlock>();
    binder.Bind<IProductsToUnlockItem>().To<ProductsToUnlockItem>();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnMovedMapObjectOnServer>();
    // The HUD's signal of a warehouse capacity upgrade is one of the buildings group.
    commands.BindSignal<SignalWarehouseCapacityUpgrade>();
    commands.BindSignal<MapBuildingSyncSignal>();
    commands.BindSignal<SignalOnMapBuildingsUpgradeStarted>();
    commands.BindSignal<SignalOnMapBuildingUpgradeVerificated>();
    // Taps on the attention markers over buildings, which the building views follow (the
    // attentions come with the city life, which has no group yet).
    commands.BindSignal<SignalOnBuildingUpgradeAttentionTap>();
    commands.BindSignal<SignalOnDwellingHouseAttentionTap>();

    binder.Bind<IBuildingsUnlockService>().To<BuildingsUnlockService>().ToSingleton();
    // The one counter of temporary map ids, which the constructors draw from too, and the service
    // that confirms placed buildings with the server.
    binder.Bind<IBaseConstructor>().To<TempMapIdCounter>().ToSingleton();
    binder.Bind<BuildingService, IBuildingService>().To<BuildingService>().ToSingleton();
    // The edit mode, with the signals it hears and dispatches (the screenshot request is the
    // camera's, which has no group of its own yet).
    binder.Bind<EditModeService, IEditModeService>().To<EditModeService>().ToSingleton();
    commands.BindSignal<SignalOnEditModeStateChange>();
    commands.BindSignal<SignalOnEditModeEraseStateChange>();
    commands.BindSignal<SignalOnEditModeRemoveBuild>();
    commands.BindSignal<SignalOnEditModeHappinessUpdate>();
    commands.BindSignal<SignalOnEditModeStorageUpdate>();
    commands.BindSignal<GetScreenshotSignal>();

    // The build mode: the controller and its building constructor, with the signals of the camera,
    // the map view and the HUD that they use and that no group of their own binds yet.
    binder.Bind<BuildingConstructor>().To<BuildingConstructor>().ToSingleton();
    binder.Bind<IConstructionController>().To<ConstructionController>().ToSingleton();
    commands.BindSignal<SignalOnMapObjectChangedSelect>();
    commands.BindSignal<SignalOnRestartToOriginalPosition>();
    commands.BindSignal<SignalSimulateLongTap>();
    commands.BindSignal<SignalOnConfirmConstractInView>();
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

}  // namespace fd
