#include "triggers/TriggersBindings.h"

#include "contracts/triggers/ITriggersService.h"
#include "platform/ioc/Context.h"
#include "triggers/TriggersService.h"

namespace fd {

void TriggersBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // The service makes each trigger and group it hands out through the container.
    if (!binder.HasBinding<ioc::InjectionBinder>()) {
        binder.Bind<ioc::InjectionBinder>().ToValue(binder);
    }
    binder.Bind<TriggersService, ITriggersService>().To<TriggersService>().ToSingleton();
}

}  // namespace fd
