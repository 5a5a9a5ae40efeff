#pragma once

#include <string>

#include "analytics/IAuthorizationAnalytics.h"

namespace fd {

namespace ioc {
class Injector;
}
class IAnalyticsManager;

// The login's analytics events through the analytics manager, each with the default parameters:
// "auth" with "player_id", "new_user" ("true"/"false") and "stage", to Firebase Analytics only (it
// is sent before the login opens the main route), and "wrong_version" with "serverVersion",
// "currentVersion" and "passWrongVersion" by the main route. Bound as a single instance.
class AuthorizationAnalytics final : public IAuthorizationAnalytics {
public:
    void Inject(ioc::Injector& in);

    void OnBeforeAuthentication(const std::string& playerId, bool newUser) override;
    void OnAfterAuthentication(const std::string& playerId, bool newUser) override;
    void IsBuildDeprecated(const std::string& serverVersion, const std::string& currentVersion,
                           const std::string& result) override;

    IAnalyticsManager* jAnalyticsManager = nullptr;

private:
    void SendAuth(const std::string& playerId, bool newUser, const char* stage);
};

}  // namespace fd
