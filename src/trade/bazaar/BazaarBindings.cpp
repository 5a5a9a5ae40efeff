/*
 * Puts the bazaar into a context; the service takes both purchase signals by injection and
 * dispatches them itself, the loot box one before its request and the product one on the answer.
 */
#include "trade/bazaar/BazaarBindings.h"

#include "city/mapobjects/OrderSignals.h"
#include "city/mapobjects/TradeRecords.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "trade/bazaar/BazaarService.h"

namespace fd {

void BazaarBinds(ioc::Context& context) {
    context.GetInjectionBinder().Bind<IBazaarService, BazaarService>().To<BazaarService>().ToSingleton();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<BazaarBuyLootBoxSignal>();
    commands.BindSignal<BazaarBuyProductSignal>();
}

}  // namespace fd
