/*
 * Binds the products catalogue and the upgrade requirement to their interfaces.
 */
#include "city/mapobjects/ProductsBindings.h"

#include "city/mapobjects/ProductForUpgrade.h"
#include "city/mapobjects/ProductsData.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void ProductsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // A singleton, because the object that LoadData fills and indexes must be the one that lookups
    // are made on.
    binder.Bind<IProductsData>().To<ProductsData>().ToSingleton();
    binder.Bind<IProductForUpgrade>().To<ProductForUpgrade>();
}

}  // namespace fd
