/*
 * Registers the production part of the map objects with the container: which class stands behind
 * each interface, which JSON kind makes which building, and which signals exist. The building
 * classes look signals and services up by type at the moment of use and skip the step when the
 * lookup gives null, so a binding lost here can silence a notification without an error.
 */
#include "city/mapobjects/production/ProductionBindings.h"

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/production/AnimalBuilding.h"
#include "city/mapobjects/production/FactoryObject.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "city/mapobjects/production/MapBuildingsSkipData.h"
#include "city/mapobjects/production/MineObject.h"
#include "city/mapobjects/production/ProduceSlot.h"
#include "city/mapobjects/production/SlotPack.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "data/serialization/ConverterIMapObject.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

void ProductionBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // A new slot per request: the player's city makes each through the container.
    binder.Bind<IProduceSlot>().To<ProduceSlot>();
    binder.Bind<IFactoryObject>().To<FactoryObject>();
    binder.Bind<IMineObject>().To<MineObject>();
    binder.Bind<IAnimalBuilding>().To<AnimalBuilding>();
    // Each kind is registered with the interface bound just above, so a new kind of building needs
    // both its binding and its registration.
    ConverterIMapObject::RegisterKind<IFactoryObject>(binder, MapObjectintTypes::Factory);
    ConverterIMapObject::RegisterKind<IMineObject>(binder, MapObjectintTypes::Mine);
    ConverterIMapObject::RegisterKind<IAnimalBuilding>(binder, MapObjectintTypes::Animals);
    // One instance serves both keys, so prices loaded through the class are the ones read through
    // the interface. Unlike the slot and building bindings, this one and the next are singletons.
    binder.Bind<MapBuildingsSkipData, IMapBuildingsSkipData>().To<MapBuildingsSkipData>().ToSingleton();
    binder.Bind<ISlotPack>().To<SlotPack>().ToSingleton();

    ioc::CommandBinder& commands = context.GetCommandBinder();
    // Bound so that senders and listeners meet at the same signal; FactoryObject, MineObject and
    // ProductionBuilding dispatch the first five.
    commands.BindSignal<StartProductionSignal>();
    commands.BindSignal<ProductReadySignal>();
    commands.BindSignal<SignalFactoryProduceSlotFinished>();
    commands.BindSignal<SignalMineShipSlot>();
    commands.BindSignal<SignalOnMineProduceSlotFinished>();
    commands.BindSignal<FactoryShipSlotSignal>();
    commands.BindSignal<ApplyFilterToReadyProducts>();
    commands.BindSignal<RemoveProductSlotSignal>();
    commands.BindSignal<CollectProductAboveBuildingStartSignal>();
    commands.BindSignal<CollectProductAboveBuildingCompleteSignal>();
    commands.BindSignal<StartEntertainmentProductionSignal>();
    commands.BindSignal<EndEntertainmentProductionSignal>();
    commands.BindSignal<SignalEntertainmentBuildingNeedToShipMoney>();
    commands.BindSignal<AgriculturalPlantSelectedSignal>();
    commands.BindSignal<OnItemDragStartedSignal>();
    commands.BindSignal<OnItemDragEndedSignal>();
}

}  // namespace fd
