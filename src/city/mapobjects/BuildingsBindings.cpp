#include "city/mapobjects/BuildingsBindings.h"

#include <memory>

#include "city/mapobjects/MapObjectServices.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void BuildingsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // A value, so that it exists before any model is made on a worker (see MapObjectServices).
    binder.Bind<MapObjectServices>().ToValue(std::make_shared<MapObjectServices>(binder));
}

}  // namespace fd
