/*
 * Ties each consumer interface to its model class and registers the same interface with the JSON
 * converter under its kind.
 */
#include "city/mapobjects/consumers/ConsumersBindings.h"

#include <memory>

#include "city/mapobjects/IPlatformMapObject.h"
#include "city/mapobjects/consumers/DwellingHouseMapObject.h"
#include "city/mapobjects/consumers/PlatformMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "data/serialization/ConverterIMapObject.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

void ConsumersBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IDwellingHouseMapObject>().To<DwellingHouseMapObject>();
    ConverterIMapObject::RegisterKind<IDwellingHouseMapObject>(binder, MapObjectintTypes::DwellingHouse);
    // Bound as a value, so one shared instance exists: the houses that find this service all use
    // the same Pending slot for their delayed camera move.
    binder.Bind<DwellingHouseFocus>().ToValue(std::make_shared<DwellingHouseFocus>());
    binder.Bind<IPlatformMapObject>().To<PlatformMapObject>();
    ConverterIMapObject::RegisterKind<IPlatformMapObject>(binder, MapObjectintTypes::PlatformMapObject);
}

}  // namespace fd
