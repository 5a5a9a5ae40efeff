/*
 * Builds the login's analytics records and hands them to the analytics manager. The two
 * authentication calls share one sender and differ only in the stage text, so a login can be
 * followed from "0" to "1". The field that is filled matches the route: Parameters for the
 * Firebase-only event, Params for the main one.
 */
#include "analytics/AuthorizationAnalytics.h"

#include <vector>

#include "analytics/CustomEventData.h"
#include "analytics/IAnalyticsManager.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void AuthorizationAnalytics::Inject(ioc::Injector& in) {
    in(jAnalyticsManager);
}

void AuthorizationAnalytics::OnBeforeAuthentication(const std::string& playerId, bool newUser) {
    SendAuth(playerId, newUser, "0");
}

void AuthorizationAnalytics::OnAfterAuthentication(const std::string& playerId, bool newUser) {
    SendAuth(playerId, newUser, "1");
}

void AuthorizationAnalytics::IsBuildDeprecated(const std::string& serverVersion,
                                               const std::string& currentVersion, const std::string& result) {
    CustomEventData event("wrong_version");
    event.Params = analytics::ParameterMap{
        {"serverVersion", serverVersion}, {"currentVersion", currentVersion}, {"passWrongVersion", result}};
    jAnalyticsManager->LogEvent(event, true);
}

void AuthorizationAnalytics::SendAuth(const std::string& playerId, bool newUser, const char* stage) {
    // Firebase Analytics only: the first stage goes out before the login, while the main route is
    // still closed.
    CustomEventData event("auth");
    // The flag and the stage travel as text: a new player's first call sends new_user "true" and
    // stage "0". Params stays absent, since this event carries its entries in Parameters.
    event.Parameters = std::vector<analytics::FirebaseParameter>{
        analytics::FirebaseParameter("player_id", playerId),
        analytics::FirebaseParameter("new_user", newUser ? "true" : "false"),
        analytics::FirebaseParameter("stage", stage)};
    jAnalyticsManager->LogEventFirebase(event);
}

}  // namespace fd
