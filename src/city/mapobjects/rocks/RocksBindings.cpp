#include "city/mapobjects/rocks/RocksBindings.h"

#include "city/mapobjects/MineSignals.h"
#include "city/mapobjects/rocks/RockBuilding.h"
#include "city/mapobjects/rocks/RockService.h"
#include "data/serialization/ConverterIMapObject.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
// Complete, so that the mine button signals' view argument is typed alike in every library.
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

void MineButtonBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<RockService>().ToSingleton();
    binder.Bind<IRockBuilding>().To<RockBuilding>();
    ConverterIMapObject::RegisterKind<IRockBuilding>(binder, MapObjectintTypes::RockMapObject);
    ioc::BindSignalOnce<ShowMineButtonSignal>(binder);
    ioc::BindSignalOnce<HideMineButtonSignal>(binder);
    ioc::BindSignalOnce<ChangeTargetMineButtonSignal>(binder);
    ioc::BindSignalOnce<OnExtractRocksSignal>(binder);
    ioc::BindSignalOnce<OnDigBuildingsCountSignal>(binder);
    // Bound by the common and building groups already; bound here when those are not run.
    ioc::BindSignalOnce<OnDigMineSignal>(binder);
    ioc::BindSignalOnce<ClearMineRockSignal>(binder);
    ioc::BindSignalOnce<ClearMineRockReturnObjSignal>(binder);
}

}  // namespace fd
