#include "city/map/CityMapBindings.h"

#include "app/startup/SignalOnCityMapLoaded.h"
#include "city/map/BuildingsUnlockService.h"
#include "city/map/CityAreaData.h"
#include "city/map/CityMapSignals.h"
#include "city/map/CitySectors.h"
#include "city/mapobjects/BuildingSignals.h"
#include "city/mapobjects/BuildingsBindings.h"
#include "city/mapobjects/IMapBuilding.h"
#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/MapObjectSignals.h"
#include "city/mapobjects/ServiceBuildingMapObject.h"
#include "data/helpers/ProductsToUnlock.h"
#include "data/serialization/ConverterIMapObject.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void BuildingSystemBinds(ioc::Context& context) {
    BuildingsBinds(context);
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
        ConverterIMapObject::RegisterKind<IServiceBuildingMapObject>(kind);
    }
    // A building's "unlock_products", read through their converters.
    binder.Bind<IProductsToUnlock>().To<ProductsToUnlock>();
    binder.Bind<IProductsToUnlockItem>().To<ProductsToUnlockItem>();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnMovedMapObjectOnServer>();
    commands.BindSignal<MapBuildingSyncSignal>();
    commands.BindSignal<SignalOnMapBuildingsUpgradeStarted>();
    commands.BindSignal<SignalOnMapBuildingUpgradeVerificated>();

    binder.Bind<IBuildingsUnlockService>().To<BuildingsUnlockService>().ToSingleton();

    // The sectors of the building group. Their classes sit above the group's own folder, so they
    // are bound here, right after the group ran.
    binder.Bind<ILockedSector>().To<LockedSector>();
    binder.Bind<ISectorArea>().To<SectorArea>();
    binder.Bind<ICityAreaData>().To<CityAreaData>().ToSingleton();
    commands.BindSignal<LockedSectorAddedSignal>();
    commands.BindSignal<OnUnlockedAllHutsSignal>();
    commands.BindSignal<UnlockedHutsSignal>();
    commands.BindSignal<SignalOnDepositAdded>();
}

void CityMapLogicBings(ioc::Context& context) {
    ioc::CommandBinder& commands = context.GetCommandBinder();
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
}

}  // namespace fd
