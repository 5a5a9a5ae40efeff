#include "city/mapobjects/consumers/RepairablesBindings.h"

#include "city/mapobjects/consumers/CastleBuilding.h"
#include "city/mapobjects/consumers/RuinMapObject.h"
#include "city/mapobjects/consumers/SeaportBuilding.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "data/serialization/ConverterIMapObject.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
// Complete, so that the ruin's level-up signal's view argument is typed alike in every library.
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

void RepairablesBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // A new model per request: the catalogue's entries, the pools' clones and the buildings read
    // from the city are each their own. Every building of kind CityHall is a castle.
    binder.Bind<ICastleBuilding>().To<CastleBuilding>();
    ConverterIMapObject::RegisterKind<ICastleBuilding>(binder, MapObjectintTypes::CityHall);
    binder.Bind<ISeaportBuilding>().To<SeaportBuilding>();
    ConverterIMapObject::RegisterKind<ISeaportBuilding>(binder, MapObjectintTypes::Seaport);
    binder.Bind<IRuinMapObject>().To<RuinMapObject>();
    ConverterIMapObject::RegisterKind<IRuinMapObject>(binder, MapObjectintTypes::RuinMapObject);
    // Heard by the ruin views, the seaport's orders and the analytics when they come.
    ioc::BindSignalOnce<SignalOnFillRuinRequirements>(binder);
    ioc::BindSignalOnce<SignalRuinLevelUp>(binder);
    ioc::BindSignalOnce<SignalSeaportRepaired>(binder);
}

}  // namespace fd
