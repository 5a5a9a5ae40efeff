#include "city/mapobjects/generators/GeneratorsBindings.h"

#include "city/mapobjects/generators/CharacterMapObject.h"
#include "city/mapobjects/generators/FloraBuilding.h"
#include "city/mapobjects/generators/GeneratorHouseMapObject.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/ICharacterMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "data/serialization/ConverterIMapObject.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

void GeneratorsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // A new model per request, as for the other building kinds.
    binder.Bind<IGeneratorHouseMapObject>().To<GeneratorHouseMapObject>();
    ConverterIMapObject::RegisterKind<IGeneratorHouseMapObject>(binder, MapObjectintTypes::Generator);
    // No kind of the converter names a plant: its model is asked for by its interface.
    binder.Bind<IFloraBuilding>().To<FloraBuilding>();
    // The map character service makes the characters' models.
    binder.Bind<ICharacterMapObject>().To<CharacterMapObject>();

    ioc::CommandBinder& commands = context.GetCommandBinder();
    // The house's energy cost as its character data sets it, and the time its last wish is due.
    commands.BindSignal<SignalGeneratorUpdateCost>();
    commands.BindSignal<SignalReceiveFullSeedCapacityTime>();
}

}  // namespace fd
