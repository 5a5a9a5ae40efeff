#include "city/mapobjects/BuildingsBindings.h"

#include <memory>

#include "city/mapobjects/MapObjectServices.h"
#include "city/mapobjects/NonPlayableBuilding.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void BuildingsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // A value, so that it exists before any model is made on a worker (see MapObjectServices).
    binder.Bind<MapObjectServices>().ToValue(std::make_shared<MapObjectServices>(binder));
    // Made by its view only: no kind of the map object converter names it.
    binder.Bind<INonPlayableBuilding>().To<NonPlayableBuilding>();
}

}  // namespace fd
