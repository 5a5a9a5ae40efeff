/*
 * Registers the road constructor and its context in the container as singletons, so that the
 * concrete type and the interfaces lead to one shared drawing state.
 */
#include "roads/RoadsBindings.h"

#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "roads/constructor/RoadConstructor.h"
#include "roads/constructor/RoadConstructorContext.h"

namespace fd {

void RoadConstructorBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<RoadConstructor, IRoadConstructor, BaseConstructor>().To<RoadConstructor>().ToSingleton();
    binder.Bind<RoadConstructorContext, IRoadConstructorContext>().To<RoadConstructorContext>().ToSingleton();
}

}  // namespace fd
