#include "ui/panels/shop/BuildingShopServiceBindings.h"

#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "platform/ioc/Context.h"
#include "ui/panels/shop/BuildingShopService.h"
#include "ui/panels/shop/BuildingShopSignals.h"

namespace fd {

void BindBuildingShopService(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IBuildingShopService>().To<BuildingShopService>().ToSingleton();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    // The shop's own signals; they belong with the city map's logic, whose group sits below the
    // shop, so the shop's group binds them.
    commands.BindSignal<UpdateBuiuldingShopSignal>();
    commands.BindSignal<DiscoveryMapObject>();
    // The balance panel's building preview, which the shop asks for before the panel exists.
    commands.BindSignal<SetBalanceCounterInfoSignal>();
    // The HUD's new-item marker is bound by the HUD's group, the map changes that empty the
    // free-space cache by the city map's.
}

}  // namespace fd
