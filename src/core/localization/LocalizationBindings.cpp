/*
 * Binds LocalizationHolder as a singleton, so everything injected from this context's binder
 * shares one holder.
 */
#include "core/localization/LocalizationBindings.h"

#include "core/localization/LocalizationHolder.h"
#include "platform/ioc/Context.h"

namespace fd {

void LocalizationBinds(ioc::Context& context) {
    context.GetInjectionBinder().Bind<LocalizationHolder>().ToSingleton();
}

}  // namespace fd
