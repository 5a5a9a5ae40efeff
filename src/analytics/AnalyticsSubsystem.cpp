/*
 * Describes the analytics part of the game to whoever assembles it: a named descriptor with one
 * bind function and a table of the services it offers. Building the descriptor binds nothing; the
 * bindings are made when its bind function is called with a context. The table entries look
 * services up by interface, so an interface listed there needs a matching binding here.
 */
#include "analytics/AnalyticsSubsystem.h"

#include <string_view>

#include "analytics/AnalyticsBindings.h"
#include "analytics/notifications/ILocalNotificationService.h"
#include "analytics/notifications/LocalNotificationService.h"
#include "analytics/social/FacebookController.h"
#include "analytics/social/SocialNetworkCommunicators.h"
#include "analytics/social/SocialNetworkService.h"
#include "platform/ioc/Context.h"

namespace fd {
namespace {

// The notification handlers read the timers in their first plan, so the timers come first.
constexpr std::string_view kNotificationNeeds[] = {"jTimerService"};

constexpr GameServiceDeclaration kServices[] = {
    {"jLocalNotificationService", kNotificationNeeds, &FindGameService<ILocalNotificationService>},
    {"jSocialNetworkService", {}, &FindGameService<ISocialNetworkService>},
};

void LocalNotificationsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    // One singleton binding answers to both interfaces, so code that flips the switch and code
    // that uses the service reach the same object.
    binder.Bind<ILocalNotificationService, INotificationSwitch>()
        .To<LocalNotificationService>()
        .ToSingleton();
}

void SocialNetworksBinds(ioc::Context& context) {
    context.GetCommandBinder().BindSignal<FBLoggedInSignal>();
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IFacebookController>().To<FacebookController>().ToSingleton();
    // Only the one that signs in nobody is bound, under Primary alone.
    binder.Bind<ISocialNetworkCommunicator>().To<MockSocialNetworkCommunicator>().ToSingleton().ToName(
        SocialNetworkCommunicatorTypes::Primary);
    binder.Bind<ISocialNetworkService>().To<SocialNetworkService>().ToSingleton();
}

void Bind(ioc::Context& context) {
    AnalyticsBinds(context);
    LocalNotificationsBinds(context);
    SocialNetworksBinds(context);
}

}  // namespace

Subsystem AnalyticsSubsystem() {
    Subsystem subsystem;
    subsystem.name = "analytics";
    subsystem.bind = &Bind;
    // kServices has static storage, so the descriptor may go on referring to it after this
    // function returns.
    subsystem.services = kServices;
    return subsystem;
}

}  // namespace fd
