#include "city/map/CityMapBindings.h"

#include "app/startup/SignalOnCityMapLoaded.h"
#include "city/mapobjects/BuildingsBindings.h"
#include "platform/ioc/Context.h"

namespace fd {

void BuildingSystemBinds(ioc::Context& context) {
    BuildingsBinds(context);
    CityMapLogicBings(context);
}

void CityMapLogicBings(ioc::Context& context) {
    context.GetCommandBinder().BindSignal<SignalOnCityMapLoaded>();
}

}  // namespace fd
