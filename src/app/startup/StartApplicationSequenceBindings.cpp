/*
 * Registers the models, commands and signals of start-up with the context's injection and command
 * binders; it starts nothing itself. Signals bound with To run their commands when dispatched,
 * while those given to BindSignal get no command here and serve the classes that inject them to
 * dispatch or listen. The two long chains are bound by their own functions, and the rest is bound
 * in place.
 */
#include "app/startup/StartApplicationSequenceBindings.h"

#include "analytics/social/SocialNetworkSignals.h"
#include "app/loader/ReloadApplicationCommand.h"
#include "app/loader/SignalOnRequestError.h"
#include "app/startup/CityMapLoadCommands.h"
#include "app/startup/CommandOnAutorizeInSocialNetwork.h"
#include "app/startup/GameLoadingModel.h"
#include "app/startup/GameServicesCommand.h"
#include "app/startup/MaintenanceModel.h"
#include "app/startup/MapDataReloader.h"
#include "app/startup/PostLoadingActions.h"
#include "app/startup/SignalDisposeGameServices.h"
#include "app/startup/SignalLoadCityMapSequence.h"
#include "app/startup/SignalOnPlayerProfileLoaded.h"
#include "app/startup/StartUpSequence.h"
#include "contracts/app/startup/AuthorizationStartedSignal.h"
#include "contracts/app/startup/AuthorizationSuccessSignal.h"
#include "contracts/app/startup/FinishApplicationInitSignal.h"
#include "contracts/app/startup/HidePreloaderAfterGameLaunchSignal.h"
#include "contracts/app/startup/IMapDataReloader.h"
#include "contracts/app/startup/PostLoadingActionsCompleteSignal.h"
#include "contracts/app/startup/SignalGameInitialized.h"
#include "contracts/app/startup/SignalTheEventDataIsLoaded.h"
#include "contracts/app/startup/SignalUserCreated.h"
#include "contracts/app/startup/UpdateTickSignal.h"
#include "platform/ioc/Context.h"
#include "ui/hud/InitFlyingPanelSignal.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {

// Must run before StartInitApplicationSignal is dispatched: the chain is attached to that signal
// here, and its steps take their dependencies from the context's bindings.
void StartApplicationSequenceBinds(ioc::Context& context) {
    // One singleton under two keys: the post-loading steps inject the concrete class to set the
    // loading state, and users of IGameLoadingModel read that same object. Separate bindings would
    // split the state in two.
    context.GetInjectionBinder()
        .Bind<GameLoadingModel, IGameLoadingModel>()
        .To<GameLoadingModel>()
        .ToSingleton();
    context.GetInjectionBinder().Bind<IMaintenanceModel>().To<MaintenanceModel>().ToSingleton();
    // The live event's catalogue reload after its end.
    context.GetInjectionBinder().Bind<IMapDataReloader>().To<MapDataReloader>().ToSingleton();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    // Takes the injection binder as well, because a chain cut short binds a named record for its
    // stop command. The returned step number is not needed here, since the stop command logs it
    // when it runs.
    BindStartUpSequence(commands, context.GetInjectionBinder());
    BindPostLoadingActions(commands);
    // Required by PostLoadingActionShowHUD, which injects this signal without IfBound.
    commands.BindSignal<InitFlyingPanelSignal>();
    commands.BindSignal<SignalOnPlayerProfileLoaded>();
    commands.Bind<SignalOnAuthorizeSocialProfile>().To<CommandOnAutorizeInSocialNetwork>();
    commands.BindSignal<SocialNetworkLogout>();
    commands.BindSignal<OnFriendInvitedSignal>();
    commands.BindSignal<OnFriendsUpdatedSignal>();
    // The city map load: runs again for every dispatch.
    commands.Bind<SignalLoadCityMapSequence>()
        .To<LoadGlobalCityMapCommand>()
        .To<LoadCityMapCommand>()
        .To<InitUserCityCommand>()
        .To<InitGlobalCityMapCommand>()
        .To<InitCityMapCommand>()
        .To<InitPlatformsCommand>()
        .InSequence();
    // The reload and the disposal are not bound with Once, unlike the start-up and post-loading
    // chains, so their signals can be dispatched again.
    commands.Bind<SignalReloadApplication>().To<ReloadApplicationCommand>();
    commands.Bind<SignalDisposeGameServices>().To<DisposeGameServicesCommand>();
    commands.BindSignal<HidePreloaderAfterGameLaunchSignal>();
    // ShowAgreementPopupCommand dispatches this one, and only when the agreement still has to be
    // accepted.
    commands.BindSignal<SignalGameInitialized>();
    commands.BindSignal<SignalUserCreated>();
    // The live event's data, loaded by a step of the chain.
    commands.BindSignal<SignalTheEventDataIsLoaded>();
    // Dispatched by the last post-loading step, after the state has become GameReady.
    commands.BindSignal<PostLoadingActionsCompleteSignal>();
    commands.BindSignal<UpdateTickSignal>();
    commands.BindSignal<FinishApplicationInitSignal>();
    commands.BindSignal<AuthorizationSuccessSignal>();
    commands.BindSignal<AuthorizationStartedSignal>();
    commands.BindSignal<SignalOnRequestError>();
}

}  // namespace fd
