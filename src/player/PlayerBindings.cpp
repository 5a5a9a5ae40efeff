#include "player/PlayerBindings.h"

#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/PlayerResourceSignals.h"
#include "player/PlayerResources.h"

namespace fd {

void PlayerProfileBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    static_cast<void>(binder);
    // The wallet.
    binder.Bind<IPlayerResources>().To<PlayerResources>().ToSingleton();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnSoftCurrencyStateChanged>();
    commands.BindSignal<SignalOnHardCurrencyStateChanged>();
    commands.BindSignal<SignalOnHardCurrencyConsumed>();
    commands.BindSignal<SignalOnGoldCurrencyStateChanged>();
    commands.BindSignal<SignalOnBricksCurrencyStateChanged>();
    commands.BindSignal<SignalOnEnergyCurrencyStateChanged>();
    commands.BindSignal<SignalOnMaxWorkersCurrencyStateChanged>();
    commands.BindSignal<SignalOnAvailableWorkersCurrencyStateChanged>();
    commands.BindSignal<SignalOnQueltGemsStateChanged>();
    commands.BindSignal<SignalOnCurrencyStateChanged>();
    commands.BindSignal<SignalOnProductsStateChanged>();
    commands.BindSignal<SignalWarehouseProductsAmountChanged>();
    commands.BindSignal<SignalUpdateLockedSectorHighlight>();
    commands.BindSignal<SignalHighlightDebrisNeededForLockedSector>();
    commands.BindSignal<SignalSoftCurrencyUpdate>();
    commands.BindSignal<SignalHardCurrencyUpdate>();
    commands.BindSignal<SignalGoldCurrencyUpdate>();
    commands.BindSignal<SignalBrickCurrencyUpdate>();
    commands.BindSignal<SignalEnergyCurrencyUpdate>();
    commands.BindSignal<SignalWorksUpdate>();
    // The profile, the level table and the balance holders.
}

void CommonLevelsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    static_cast<void>(binder);
}

}  // namespace fd
