#pragma once

#include <string>

namespace fd {

// The analytics events of the login. They identify the player by the player id, never by the
// device id: the device id is the login credential. Main thread only.
class IAuthorizationAnalytics {
public:
    IAuthorizationAnalytics() = default;
    IAuthorizationAnalytics(const IAuthorizationAnalytics&) = delete;
    IAuthorizationAnalytics& operator=(const IAuthorizationAnalytics&) = delete;
    virtual ~IAuthorizationAnalytics() = default;

    // "auth" with "stage" "0"; before the login the player id is not known and is empty.
    virtual void OnBeforeAuthentication(const std::string& playerId, bool newUser) = 0;
    // "auth" with "stage" "1".
    virtual void OnAfterAuthentication(const std::string& playerId, bool newUser) = 0;
    // "wrong_version" with the server's and the installed version and "pass" or "fail".
    virtual void IsBuildDeprecated(const std::string& serverVersion, const std::string& currentVersion,
                                   const std::string& result) = 0;
};

}  // namespace fd
