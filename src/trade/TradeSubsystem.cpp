#include "trade/TradeSubsystem.h"

#include <string_view>

#include "city/mapobjects/OrderSignals.h"
#include "contracts/trade/orderdesk/IOrderDeskService.h"
#include "core/clock/SkipTimerHelper.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "trade/bazaar/BazaarBindings.h"
#include "trade/bazaar/IBazaarService.h"
#include "trade/marketplace/IMarketplaceService.h"
#include "trade/marketplace/MarketplaceBindings.h"
#include "trade/orderdesk/OrderDeskService.h"
#include "trade/seaport/SeaportService.h"
#include "trade/seaport/SeaportShipsMediator.h"
#include "trade/seaport/SeaportShipsView.h"

namespace fd {
namespace {

// The marketplace's unlock triggers wait on the sectors and buildings of the loaded city.
constexpr std::string_view kMarketplaceNeeds[] = {"jUnlockSectorService"};
constexpr GameServiceDeclaration kServices[] = {
    {"jBazaarService", {}, &FindGameService<IBazaarService>},
    {"jMarketplaceService", kMarketplaceNeeds, &FindGameService<IMarketplaceService>},
};

// The order desk service (its lifecycle row stands in the player's list, before the reward
// service) and the order desk's signals; the seaport service (its row follows the timer service in
// the city map's list), its send and skip signals and the mediator of the ships at their berths.
void Bind(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IOrderDeskService, OrderDeskService>().To<OrderDeskService>().ToSingleton();
    // The skip prices of the timer configuration, which the desk's timer skips read; bound here
    // until a unit below binds it.
    if (!binder.HasBinding<ISkipTimerHelper>()) {
        binder.Bind<ISkipTimerHelper>().To<SkipTimerHelper>().ToSingleton();
    }
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalSendOrder>();
    commands.BindSignal<SignalSkipOrder>();
    commands.BindSignal<SignalOrderTriggered>();
    commands.BindSignal<SignalAnyOrderReady>();
    commands.BindSignal<SignalUpdateOrderDeskHudButton>();
    commands.BindSignal<SignalOrderTimerFinished>();
    commands.BindSignal<SignalDisplayOrderFirst>();
    binder.Bind<ISeaportService, SeaportService>().To<SeaportService>().ToSingleton();
    commands.BindSignal<SignalSendShipOrder>();
    commands.BindSignal<SignalSkipShipOrder>();
    context.GetMediationBinder().Bind<SeaportShipsView>().To<SeaportShipsMediator>();
    MarketplaceBinds(context);
    BazaarBinds(context);
}

}  // namespace

Subsystem TradeSubsystem() {
    Subsystem subsystem;
    subsystem.name = "trade";
    subsystem.bind = &Bind;
    subsystem.services = kServices;
    subsystem.templates = &RegisterSeaportTemplates;
    return subsystem;
}

}  // namespace fd
