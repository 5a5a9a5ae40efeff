/*
 * Binds the debug switches and the timer manager as singletons, so whatever this context injects
 * them into shares one game clock.
 */
#include "core/CoreBindings.h"

#include "core/clock/TimerManager.h"
#include "core/logging/Debug.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void CoreServicesBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IDebug>().To<Debug>().ToSingleton();
    binder.Bind<ITimerManager>().To<TimerManager>().ToSingleton();
}

}  // namespace fd
