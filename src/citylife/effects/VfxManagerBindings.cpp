/*
 * Binds one singleton under both the recording class and the interface, so effects requested
 * through the interface can be read back through the class.
 */
#include "citylife/effects/VfxManagerBindings.h"

#include "citylife/effects/RecordingVfxManager.h"
#include "contracts/citylife/effects/IVfxManager.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void VfxManagerBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<RecordingVfxManager, IVfxManager>().To<RecordingVfxManager>().ToSingleton();
}

}  // namespace fd
