#include "city/mapobjects/BuildingsBindings.h"

#include <memory>

#include "city/mapobjects/MapObjectServices.h"
#include "city/mapobjects/MapObjectsData.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/map/VantorMapObjectsGenerator.h"

namespace fd {

void BuildingsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // A value, so that it exists before any model is made on a worker (see MapObjectServices).
    binder.Bind<MapObjectServices>().ToValue(std::make_shared<MapObjectServices>(binder));
    binder.Bind<IMapObjectsGenerator>().To<VantorMapObjectsGenerator>().ToSingleton();
    binder.Bind<IMapObjectsData>().To<MapObjectsData>().ToSingleton();
}

}  // namespace fd
