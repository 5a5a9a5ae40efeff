#include "city/mapobjects/BuildingsBindings.h"

#include <memory>

#include "city/mapobjects/FoodSupplyBuilding.h"
#include "city/mapobjects/IMapObject.h"
#include "city/mapobjects/IMapObjectKinds.h"
#include "city/mapobjects/MMapObject.h"
#include "city/mapobjects/MapObjectServices.h"
#include "city/mapobjects/MapObjectSignals.h"
#include "city/mapobjects/NonPlayableBuilding.h"
#include "data/serialization/ConverterIMapObject.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void BuildingsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // A value, so that it exists before any model is made on a worker (see MapObjectServices).
    binder.Bind<MapObjectServices>().ToValue(std::make_shared<MapObjectServices>(binder));

    binder.Bind<IMapObject>().To<MMapObject>();
    binder.Bind<IGroundBlock>().To<GroundBlock>();
    ConverterIMapObject::RegisterKind<IGroundBlock>(MapObjectintTypes::GroundBlock);
    // Made by its view only: no kind of the map object converter names it.
    binder.Bind<INonPlayableBuilding>().To<NonPlayableBuilding>();
    binder.Bind<IFoodSupplyBuilding>().To<FoodSupplyBuilding>();
    ConverterIMapObject::RegisterKind<IFoodSupplyBuilding>(MapObjectintTypes::FoodSupply);

    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnBuildingRoadConnectionChanged>();
    commands.BindSignal<SignalBuyMapObject>();
}

}  // namespace fd
