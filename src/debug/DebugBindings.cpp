/*
 * Registers MemoryObserver in the context's injection binder as the single IMemoryObserver.
 */
#include "debug/DebugBindings.h"

#include "debug/MemoryObserver.h"
#include "platform/ioc/Context.h"

namespace fd {

void DebugBinds(ioc::Context& context) {
    context.GetInjectionBinder().Bind<IMemoryObserver>().To<MemoryObserver>().ToSingleton();
}

}  // namespace fd
