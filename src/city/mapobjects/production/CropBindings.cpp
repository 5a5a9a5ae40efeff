#include "city/mapobjects/production/CropBindings.h"

#include "city/mapobjects/production/CropBuilding.h"
#include "city/mapobjects/production/CropSignals.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/ui/hud/ShowPickButtonSignal.h"
#include "data/serialization/ConverterIMapObject.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
// Complete, so that the pick button signal's view argument is typed alike in every library.
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

void CropBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<ICropBuilding>().To<CropBuilding>();
    ConverterIMapObject::RegisterKind<ICropBuilding>(binder, MapObjectintTypes::AgriculturalField);
    ioc::CommandBinder& commands = context.GetCommandBinder();
    // The sector's map hears where a field was built or moved to.
    commands.BindSignal<SignalOnBuildOrMoveAgroField>();
    // Heard by the pick button when it comes.
    commands.BindSignal<ShowPickButtonSignal>();
    commands.BindSignal<OnChangeGrowingState>();
}

}  // namespace fd
