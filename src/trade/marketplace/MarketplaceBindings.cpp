/*
 * Binds one singleton MarketplaceService to both its interface and its own class, then registers
 * the catalogue's model converters with the SerializationConverters obtained from that same
 * binder.
 */
#include "trade/marketplace/MarketplaceBindings.h"

#include "data/serialization/SerializationConverters.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "trade/marketplace/MarketplaceModels.h"
#include "trade/marketplace/MarketplaceService.h"

namespace fd {

void MarketplaceBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IMarketplaceService, MarketplaceService>().To<MarketplaceService>().ToSingleton();
    RegisterMarketplaceConverters(SerializationConverters::Of(binder));
}

}  // namespace fd
