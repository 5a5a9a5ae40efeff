#include "app/bindings/ContextBindingGroups.h"

#include "analytics/AnalyticsManager.h"
#include "analytics/AnalyticsSignals.h"
#include "analytics/AuthorizationAnalytics.h"
#include "analytics/QueltAnalytics.h"
#include "analytics/ResourcesAnalytics.h"
#include "app/loader/LoaderPanelRegistration.h"
#include "app/loader/LoaderPanelView.h"
#include "app/loader/ReloadApplicationCommand.h"
#include "app/loader/SignalOnRequestError.h"
#include "app/root/ApplicationVersion.h"
#include "app/root/FarrowdaleGameContext.h"
#include "app/root/PlatformServices.h"
#include "app/root/UserDataEraser.h"
#include "app/root/UserReportContext.h"
#include "app/startup/AuthorizationStartedSignal.h"
#include "app/startup/AuthorizationSuccessSignal.h"
#include "app/startup/FinishApplicationInitSignal.h"
#include "app/startup/GameDataLoadedSignal.h"
#include "app/startup/GameLoadingModel.h"
#include "app/startup/GameServicesCommand.h"
#include "app/startup/HidePreloaderAfterGameLaunchSignal.h"
#include "app/startup/PostLoadingActionsCompleteSignal.h"
#include "app/startup/SignalDisposeGameServices.h"
#include "app/startup/SignalGameDataIsUpdated.h"
#include "app/startup/SignalGameInitialized.h"
#include "app/startup/SignalOnCityMapLoaded.h"
#include "app/startup/SignalPostLoadingAction.h"
#include "app/startup/SignalTheEventDataIsLoaded.h"
#include "app/startup/SignalUserCreated.h"
#include "app/startup/StartUpSequence.h"
#include "app/startup/UpdateTickSignal.h"
#include "core/clock/ServerTimeTickSignal.h"
#include "core/clock/SignalOnApplicationPause.h"
#include "core/clock/TimerManager.h"
#include "core/logging/Debug.h"
#include "core/sound/SoundManager.h"
#include "core/sound/SoundSettings.h"
#include "data/localdata/LocalDataEntryTypes.h"
#include "data/localdata/LocalDataManager.h"
#include "data/localdata/PendingPurchase.h"
#include "data/prefs/GamePrefs.h"
#include "data/resources/ResourceSignals.h"
#include "data/resources/ResourcesBindings.h"
#include "data/serialization/JsonStringSerializer.h"
#include "data/settings/GameSettings.h"
#include "data/settings/ICityMapSettings.h"
#include "data/settings/LinksConfigsHolder.h"
#include "data/settings/ServerPlayerSettings.h"
#include "debug/MemoryObserver.h"
#include "platform/ioc/Command.h"
#include "platform/ioc/CommandBinder.h"
#include "server/DebugServerRequestQueue.h"
#include "server/DeviceClientEnvironment.h"
#include "server/LocalReuqestDataKeeper.h"
#include "server/MServerRequest.h"
#include "server/SerializedAnswerFailureHandler.h"
#include "server/ServerCommunicator.h"
#include "triggers/ConditionTriggeredSignal.h"
#include "ui/framework/HideWindowSignal.h"
#include "ui/framework/IUIManager.h"
#include "ui/framework/SignalOnShownPanel.h"
#include "ui/framework/UIFilter.h"
#include "ui/framework/UIPiece.h"
#include "ui/framework/UISignals.h"
#include "ui/hud/AddRewardItemSignal.h"
#include "ui/popups/ChangeGraphicQualityCommand.h"
#include "ui/popups/IPopupManager.h"
#include "ui/popups/PopupManagerExtensions.h"
#include "ui/popups/PopupSignals.h"
#include "ui/popups/RecordingUserReportService.h"
#include "vocabulary/NetworkSettings.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {
namespace {

// Binds `key` to the context's object as a value; an object the root did not provide stays
// unbound, so that a request for it fails naming the type.
template <typename Key, typename Value>
void BindValue(ioc::InjectionBinder& binder, const std::shared_ptr<Value>& value) {
    if (value) {
        binder.Bind<Key>().ToValue(value);
    }
}
// The same for a scene object the root handed over (not owned).
template <typename Key, typename Value>
void BindValue(ioc::InjectionBinder& binder, Value* value) {
    if (value != nullptr) {
        binder.Bind<Key>().ToValue(*value);
    }
}

// Hands out one finished conversion of the string serializer per frame tick. Asking for the
// failure handler makes it listen before the first completion runs.
class DispatchSerializedAnswersCommand final : public ioc::Command {
public:
    void Inject(ioc::Injector& in) { in(jSerializer)(jFailureHandler); }
    void Execute() override { jSerializer->DispatcherWorker(); }

    JsonStringSerializer* jSerializer = nullptr;
    SerializedAnswerFailureHandler* jFailureHandler = nullptr;
};

// The sets of panel types the UI rules read, filled with the panels the game has: the loader on
// top resets the background. The HUD and balance panels (shown at start-up, reset the background),
// the dialog, editor, build confirm, FX popup and marketplace bubble (never closed in bulk), the
// level-up panel (never hard-closed) and the full-screen new item and quest panels join their sets
// as their views land.
std::shared_ptr<UIFilter> MakeUiFilter() {
    auto filter = std::make_shared<UIFilter>();
    filter->BackgroundResetting.insert(typeid(LoaderPanelView));
    return filter;
}

}  // namespace

void SettingsBinds(FarrowdaleGameContext& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    BindValue<IBuildSettings>(binder, context.BuildSettings);
    BindValue<NetworkSettings>(binder, context.NetworkSettings);
    binder.Bind<LinksConfigsHolder>().ToSingleton();
    binder.Bind<ISoundManager>().To<SoundManager>().ToSingleton();
    BindValue<SoundSettings>(binder, context.SoundSettings);
    BindValue<ICityMapSettings>(binder, context.CityMapSettings);
    binder.Bind<IGamePrefs>().To<GamePrefs>().ToSingleton();
    binder.Bind<IServerPlayerSettings>().To<ServerPlayerSettings>().ToSingleton();
}

void BindResourcesGroup(FarrowdaleGameContext& context) {
    const ResourcesPolicyType policy = context.BuildSettings ? context.BuildSettings->ResourcesPolicy()
                                                             : ResourcesPolicyType::LocalResources;
    BindResources(context.GetInjectionBinder(), context.GetCommandBinder(), policy);
    // The quality change ends with a reload, which runs only when the change has released itself.
    context.GetCommandBinder()
        .Bind<GraphicQualityChangedSignal>()
        .To<ChangeGraphicQualityCommand>()
        .To<ReloadApplicationCommand>()
        .InSequence();
}

void DebugBinds(FarrowdaleGameContext& context) {
    context.GetInjectionBinder().Bind<IMemoryObserver>().To<MemoryObserver>().ToSingleton();
}

void GameManagerBinds(FarrowdaleGameContext& context) {
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnApplicationPause>();
    commands.BindSignal<GameDataLoadedSignal>();
    commands.BindSignal<SignalGameDataIsUpdated>();
}

void CommonBinds(FarrowdaleGameContext& context) {
    context.GetCommandBinder().BindSignal<SignalTheEventDataIsLoaded>();
}

void UtilitiesBinds(FarrowdaleGameContext& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<ILocalDataManager>().To<LocalDataManager>().ToSingleton();
    // The store's purchase waiting for its confirmation is kept in the local data file.
    LocalDataEntryTypes::Register<PendingPurchase>(PendingPurchase::kKind);
    binder.Bind<IDebug>().To<Debug>().ToSingleton();
    binder.Bind<ITimerManager>().To<TimerManager>().ToSingleton();
    // What a switch of game server erases: the preferences and the local data file.
    binder.Bind<IUserDataEraser>().To<UserDataEraser>().ToSingleton();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnAddRequestToQueue>();
    commands.BindSignal<SignalOnSendRequestToServer>();
    commands.BindSignal<SignalOnReciveAnswerFromServer>();
}

void GameSettingsBinds(FarrowdaleGameContext& context) {
    context.GetInjectionBinder().Bind<IGameSettings>().To<GameSettings>().ToSingleton();
}

void ServerBinds(FarrowdaleGameContext& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    ServerFacadeKeys::Bind(binder).To<ServerCommunicator>().ToSingleton();
    binder.Bind<IServerRequest>().To<MServerRequest>().ToSingleton();
    // The ETag cache of the balance answers lives in the local data file.
    LocalDataEntryTypes::Register<LocalReuqestDataKeeper>(LocalReuqestDataKeeper::kKind);
    binder.Bind<IStringSerializer, JsonStringSerializer>().To<JsonStringSerializer>().ToSingleton();
    binder.Bind<SerializedAnswerFailureHandler>().ToSingleton();
    if (context.Platform != nullptr) {
        // Every request names this build by the version the login checks against the server's.
        context.Platform->Environment().ClientVersion(kApplicationVersion);
    }
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<ServerTimeTickSignal>();
    commands.Bind<UpdateTickSignal>().To<DispatchSerializedAnswersCommand>();
}

void AnalyticsBinds(FarrowdaleGameContext& context) {
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnActionWithCurrency>();
    commands.BindSignal<SignalOnAchievementCompleted>();
    commands.BindSignal<SignalOnSkipProduction>();
    commands.BindSignal<SignalOnSkipBuilding>();
    commands.BindSignal<SignalOnFirstPay>();
    commands.BindSignal<SignalOnInviteSentAction>();
    commands.BindSignal<SignalOnBuyMissingProductsAction>();
    commands.BindSignal<SignalOnUIAction>();
    commands.BindSignal<SignalOnTaxesCollection>();
    commands.BindSignal<SignalOnRequestSendAction>();
    commands.BindSignal<SignalOnRequestReceivedAction>();
    commands.BindSignal<SignalOnUnlockSectorAction>();
    commands.BindSignal<SignalOnSocialConnectAction>();
    commands.BindSignal<SignalOnRepairBuildingAction>();
    commands.BindSignal<SignalOnDailyBonusCollected>();
    commands.BindSignal<SignalOnCityNameChanged>();
    commands.BindSignal<SignalOnSettingsLanguageChanged>();
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IQueltAnalytics>().To<QueltAnalytics>().ToSingleton();
    binder.Bind<IAnalyticsManager>().To<AnalyticsManager>().ToSingleton();
    binder.Bind<IAuthorizationAnalytics>().To<AuthorizationAnalytics>().ToSingleton();
    binder.Bind<IResourcesAnalytics>().To<ResourcesAnalytics>().ToSingleton();
}

void UIsBinds(FarrowdaleGameContext& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<UIFilter>().ToValue(MakeUiFilter());
    BindValue<IUIManager>(binder, context.UIManagerObject);
    BindValue<IPopupManager>(binder, context.PopupManager);
    binder.Bind<IPopupManagerExtensions>().To<PopupManagerExtensions>().ToSingleton();
    // What the user report popup sends its reports through, and what the reports tell of the game.
    binder.Bind<IUserReportService>().To<RecordingUserReportService>().ToSingleton();
    binder.Bind<IUserReportContext>().To<UserReportContext>().ToSingleton();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    commands.BindSignal<SignalOnShownPanel>();
    commands.BindSignal<SignalOnHidePanel>();
    commands.BindSignal<SetWindowLastSiblingSignal>();
    commands.BindSignal<ShowWindowSignal>();
    commands.BindSignal<HideWindowSignal>();
    commands.BindSignal<WindowClosedSignal>();
    commands.BindSignal<WindowOpenedSignal>();
    commands.BindSignal<PopupOpenedSignal>();
    commands.BindSignal<PopupClosedSignal>();
    commands.BindSignal<AddRewardItemSignal>();
    commands.BindSignal<SignalRegisterUIPiece>();
    // The panel mediators of the scene's mediator container, with the templates of their panels.
    if (context.Platform != nullptr) {
        RegisterLoaderPanel(context.Platform->Templates(), context.GetMediationBinder());
    }
}

void TutorialBinds(FarrowdaleGameContext& context) {
    context.GetCommandBinder().BindSignal<ConditionTriggeredSignal>();
}

void StartApplicationSequenceBinds(FarrowdaleGameContext& context) {
    context.GetInjectionBinder().Bind<GameLoadingModel>().ToSingleton();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    BindStartUpSequence(commands, context.GetInjectionBinder());
    // The post-loading steps come with the loader panel; until then the signal is one instance.
    commands.BindSignal<SignalPostLoadingAction>();
    commands.Bind<SignalReloadApplication>().To<ReloadApplicationCommand>();
    commands.Bind<SignalDisposeGameServices>().To<DisposeGameServicesCommand>();
    commands.BindSignal<HidePreloaderAfterGameLaunchSignal>();
    commands.BindSignal<SignalGameInitialized>();
    commands.BindSignal<SignalUserCreated>();
    commands.BindSignal<PostLoadingActionsCompleteSignal>();
    commands.BindSignal<UpdateTickSignal>();
    commands.BindSignal<FinishApplicationInitSignal>();
    commands.BindSignal<AuthorizationSuccessSignal>();
    commands.BindSignal<AuthorizationStartedSignal>();
    commands.BindSignal<SignalOnRequestError>();
}

void BuildingSystemBinds(FarrowdaleGameContext& context) {
    CityMapLogicBings(context);
}

void CityMapLogicBings(FarrowdaleGameContext& context) {
    context.GetCommandBinder().BindSignal<SignalOnCityMapLoaded>();
}

}  // namespace fd
