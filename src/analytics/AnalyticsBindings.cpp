/*
 * Registers signals in the context's command binder and services in its injection binder. Nothing
 * is sent or initialised here: the calls only record which class answers for which interface. Most
 * of the services are bound as singletons, so their users share one object and its state.
 */
#include "analytics/AnalyticsBindings.h"

#include <memory>

#include "analytics/AnalyticsManager.h"
#include "analytics/AnalyticsRunState.h"
#include "analytics/AppsFlyerAnalyticsService.h"
#include "analytics/AuthorizationAnalytics.h"
#include "analytics/QueltAnalytics.h"
#include "analytics/ResourcesAnalytics.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/analytics/IDataCollectionConsent.h"
#include "platform/ioc/Context.h"

namespace fd {

void AnalyticsBinds(ioc::Context& context) {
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
    // The process's record, unless the context was started without a process state.
    if (!binder.HasBinding<AnalyticsRunState>()) {
        // A record bound before this call is kept, so whoever supplies one must bind it first. The
        // fallback starts as a fresh, default-made record.
        binder.Bind<AnalyticsRunState>().ToValue(std::make_shared<AnalyticsRunState>());
    }
    binder.Bind<IQueltAnalytics>().To<QueltAnalytics>().ToSingleton();
    // Both interfaces are keys of a single binding, so the consent question and the events are
    // served by one manager and its one state.
    binder.Bind<IAnalyticsManager, IDataCollectionConsent>().To<AnalyticsManager>().ToSingleton();
    // A new instance per request: the analytics manager is its one user.
    binder.Bind<IAppsFlyerAnalyticsService>().To<AppsFlyerAnalyticsService>();
    binder.Bind<IAuthorizationAnalytics>().To<AuthorizationAnalytics>().ToSingleton();
    binder.Bind<IResourcesAnalytics>().To<ResourcesAnalytics>().ToSingleton();
}

}  // namespace fd
