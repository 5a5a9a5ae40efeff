#include "city/mapobjects/rewards/RewardsBindings.h"

#include "city/mapobjects/rewards/DebrisBuilding.h"
#include "city/mapobjects/rewards/GemBuilding.h"
#include "city/mapobjects/rewards/RewardMapObject.h"
#include "contracts/ui/hud/ShowPickButtonSignal.h"
#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "data/serialization/ConverterIMapObject.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
// Complete, so that the use-deposit button signal's view argument is typed alike in every library.
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

void RewardsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IRewardMapObject>().To<RewardMapObject>();
    ConverterIMapObject::RegisterKind<IRewardMapObject>(binder, MapObjectintTypes::Chest);
    binder.Bind<IDebrisBuilding>().To<DebrisBuilding>();
    ConverterIMapObject::RegisterKind<IDebrisBuilding>(binder, MapObjectintTypes::Debris);
    binder.Bind<IGemBuilding>().To<GemBuilding>();
    ConverterIMapObject::RegisterKind<IGemBuilding>(binder, MapObjectintTypes::GemsMapObject);
    // Heard by the popups and the use-deposit button when they come.
    ioc::BindSignalOnce<ShowInfoPopupSignal>(binder);
    ioc::BindSignalOnce<ShowUseDepositButtonSignal>(binder);
}

}  // namespace fd
