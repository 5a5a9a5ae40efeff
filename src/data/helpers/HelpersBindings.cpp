/*
 * Maps the two unlock-record interfaces to their concrete classes in the context's binder, without
 * asking for a single shared instance.
 */
#include "data/helpers/HelpersBindings.h"

#include "data/helpers/ProductsToUnlock.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void HelpersBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IProductsToUnlock>().To<ProductsToUnlock>();
    binder.Bind<IProductsToUnlockItem>().To<ProductsToUnlockItem>();
}

}  // namespace fd
