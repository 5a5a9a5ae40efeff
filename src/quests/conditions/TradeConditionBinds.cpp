/*
 * Registers the classes behind the order, bazaar and auction quest conditions with the injection
 * binder it is given. A single function holds the whole table, one interface to one class per
 * statement, and it neither starts a condition nor subscribes to a signal.
 */
#include "platform/ioc/InjectionBinder.h"
#include "quests/conditions/AuctionGetCoinsCondition.h"
#include "quests/conditions/AuctionPurchaseCondition.h"
#include "quests/conditions/AuctionSalesCondition.h"
#include "quests/conditions/AuctionSpendCoinsCondition.h"
#include "quests/conditions/BazaarPurchaseLootBoxCondition.h"
#include "quests/conditions/BazaarPurchaseProductCondition.h"
#include "quests/conditions/BazaarSpendGoldBarCondition.h"
#include "quests/conditions/CompleteOrderByDeskCondition.h"
#include "quests/conditions/CompleteOrderDeskOrdersCondition.h"
#include "quests/conditions/CompleteOrdersCondition.h"
#include "quests/conditions/CompleteSeaportOrderCondition.h"
#include "quests/conditions/ConditionFamilies.h"

namespace fd {

// Within this function a concrete class is named just in its To<> argument, so swapping an
// implementation means changing that argument and its include, while users of the interface stay
// as they are.
void BindTradeConditions(ioc::InjectionBinder& binder) {
    // The signals these hear are bound by their senders' groups: the order desks' by the map
    // objects' (OrderSignalsBinds), the bazaar's by the trade unit's (BazaarBinds), the map
    // characters' by the city's life.
    binder.Bind<ICompleteOrderByDeskTypeCondition>().To<CompleteOrderByDeskCondition>();
    binder.Bind<ICompleteOrderDeskOrdersCondition>().To<CompleteOrderDeskOrdersCondition>();
    binder.Bind<ICompleteSeaportOrderCondition>().To<CompleteSeaportOrderCondition>();
    binder.Bind<ICompleteOrdersCondition>().To<CompleteOrdersCondition>();
    binder.Bind<IBazaarPurchaseLootBoxCondition>().To<BazaarPurchaseLootBoxCondition>();
    binder.Bind<IBazaarPurchaseProductCondition>().To<BazaarPurchaseProductCondition>();
    binder.Bind<IBazaarSpendGoldBarCondition>().To<BazaarSpendGoldBarCondition>();
    // The four auction kinds are separate interfaces with separate classes, so a change to one
    // leaves the bindings of the other three alone.
    binder.Bind<IAuctionSalesCondition>().To<AuctionSalesCondition>();
    binder.Bind<IAuctionPurchaseCondition>().To<AuctionPurchaseCondition>();
    binder.Bind<IAuctionGetCoinsCondition>().To<AuctionGetCoinsCondition>();
    binder.Bind<IAuctionSpendCoinsCondition>().To<AuctionSpendCoinsCondition>();
}

}  // namespace fd
