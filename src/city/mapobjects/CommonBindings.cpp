#include "city/mapobjects/CommonBindings.h"

#include "city/mapobjects/HouseUpgradeService.h"
#include "city/mapobjects/ServicesBuildingsService.h"
#include "contracts/app/startup/SignalTheEventDataIsLoaded.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/BoosterSignals.h"
#include "player/EnergyService.h"
#include "player/EnergySignals.h"
#include "player/GeneratorBoosterService.h"
#include "player/RewardService.h"
// Complete, so that the merge signal's view arguments are typed alike in every library.
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void CommonBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalTheEventDataIsLoaded>();
    // What merges and repairs tell the game (the merge conditions, and later the camera, the
    // tutorials and analytics, listen).
    commands.BindSignal<SignalOnMergePerform>();
    commands.BindSignal<SignalMergeCompleted>();
    commands.BindSignal<SignalMergeEnded>();
    commands.BindSignal<SignalOnMergeCancel>();
    commands.BindSignal<SignalOnBuildingRepaired>();

    binder.Bind<IGeneratorBoosterService>().To<GeneratorBoosterService>().ToSingleton();
    binder.Bind<IEnergyService>().To<EnergyService>().ToSingleton();
    // The signals of the energy and the boosters, and the energy capacity and population signals
    // they dispatch (the wallet's signals and the level-up are bound with the player's group).
    commands.BindSignal<SignalOnEnergyTimerTick>();
    commands.BindSignal<SignalUpdateEnergyTimerVisibility>();
    commands.BindSignal<SignalUseCoffee>();
    commands.BindSignal<SignalOnBoosterStateChange>();
    commands.BindSignal<SignalEnergyCapacityUpdate>();
    commands.BindSignal<SignalPopulationUpdate>();
    binder.Bind<IRewardService>().To<RewardService>().ToSingleton();
    binder.Bind<IServicesBuildingsService>().To<ServicesBuildingsService>().ToSingleton();
    binder.Bind<IHouseUpgradeService>().To<HouseUpgradeService>().ToSingleton();
}

}  // namespace fd
