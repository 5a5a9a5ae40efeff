#include "player/PlayerBindings.h"

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/player/ISoftCurrencyWallet.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "core/pools/MObjectsPull.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/BoosterSignals.h"
#include "player/CliffsData.h"
#include "player/EnergyService.h"
#include "player/EnergySignals.h"
#include "player/GeneratorBoosterService.h"
#include "player/IRewardRandomSource.h"
#include "player/MUserLevelsBalanceData.h"
#include "player/OrderDeskData.h"
#include "player/PlayerExperience.h"
#include "player/PlayerProfile.h"
#include "player/PlayerProfileSignals.h"
#include "player/PlayerResources.h"
#include "player/RandomRewardService.h"
#include "player/RewardService.h"
#include "player/RewardSignals.h"
#include "player/SwapData.h"

namespace fd {

void PlayerProfileBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // The wallet, also under its coin intake for the code below the player.
    binder.Bind<IPlayerResources, ISoftCurrencyWallet>().To<PlayerResources>().ToSingleton();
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
    binder.Bind<IPlayerProfile>().To<PlayerProfile>().ToSingleton();
    // The level table with its awards.
    binder.Bind<IUserLevelsData>().To<MUserLevelsBalanceData>().ToSingleton();
    binder.Bind<ISwapData>().To<SwapData>().ToSingleton();
    binder.Bind<ICliffsData>().To<CliffsData>().ToSingleton();
    binder.Bind<IOrderDeskData>().To<OrderDeskData>().ToSingleton();
    commands.BindSignal<UserLevelUpSignal>();
    commands.BindSignal<SignalOnUserInvited>();
    commands.BindSignal<SignalOnQueltGemsDropped>();
}

void PlayerServicesBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    binder.Bind<IGeneratorBoosterService>().To<GeneratorBoosterService>().ToSingleton();
    binder.Bind<IEnergyService>().To<EnergyService>().ToSingleton();
    // The signals of the energy and the boosters, and the energy capacity and population signals
    // they dispatch.
    commands.BindSignal<SignalOnEnergyTimerTick>();
    commands.BindSignal<SignalUpdateEnergyTimerVisibility>();
    commands.BindSignal<SignalUseCoffee>();
    commands.BindSignal<SignalOnBoosterStateChange>();
    commands.BindSignal<SignalEnergyCapacityUpdate>();
    commands.BindSignal<SignalPopulationUpdate>();
    binder.Bind<IRewardService>().To<RewardService>().ToSingleton();
    // The buildings' random reward pools and the random source of their draws.
    binder.Bind<IRewardRandomSource>().To<EngineRewardRandomSource>().ToSingleton();
    binder.Bind<IRandomRewardService>().To<RandomRewardService>().ToSingleton();
}

void CommonLevelsBinds(ioc::Context& context) {
    context.GetInjectionBinder().Bind<IPlayerExperience>().To<PlayerExperience>().ToSingleton();
    // A pool of level-specific clones, a new one per request.
    context.GetInjectionBinder().Bind<IObjectPullWithLevel>().To<MObjectsPull>();
    // What a reward button and its attention tell the game: a claim of the named object's reward,
    // and that no attention button stays the active one.
    context.GetCommandBinder().BindSignal<SignalClaimReward>();
    context.GetCommandBinder().BindSignal<SignalAttentionButtonClearActive>();
}

}  // namespace fd
