/*
 * Logs login and logout requests without contacting a network; Inject has to come before Logout,
 * which dispatches through the pointer set there.
 */
#include "analytics/social/FacebookController.h"

#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void FacebookController::Inject(ioc::Injector& in) {
    in(jFBLoggedInSignal);
}

void FacebookController::Login() {
    FD_LOG(LoggingChannel::Facebook, "FB login status : START LOGIN");
}

void FacebookController::Logout() {
    FD_LOG(LoggingChannel::Facebook, "FB login status : LOGGED OUT");
    jFBLoggedInSignal->Dispatch(false);
}

}  // namespace fd
