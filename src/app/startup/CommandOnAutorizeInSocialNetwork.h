#pragma once

#include <memory>
#include <string>

#include "contracts/analytics/social/AuthorizeResult.h"
#include "platform/ioc/Command.h"

namespace fd {

namespace ioc {
class Injector;
}
class IDebug;
class IPlayerProfile;
class IPopupManager;
class IServerCommunicator;
class SignalOnSocialConnectAction;
struct ShortCityData;

// Runs for every finished sign-in with a platform social network: binds the signed-in account to
// the player ("/v1/user/social-networking"). When the account belongs to no city yet, the profile
// records it under the network's key (with the account's social id) and, for a first link, the
// player sees the binding confirmation. An account that already has a city is left as it is.
// It always binds with the world choice None. Writes no command log lines; main thread only.
class CommandOnAutorizeInSocialNetwork final : public ioc::Command {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;

    fd::AuthorizeResult AuthorizeResult;  // the signal's argument
    IPlayerProfile* jPlayerProfile = nullptr;
    IServerCommunicator* ServerCommunicator = nullptr;
    IDebug* Debug = nullptr;
    IPopupManager* jPopupManager = nullptr;
    SignalOnSocialConnectAction* jSignalOnSocialConnectAction = nullptr;

private:
    void OnBound(const std::string& networkName, const std::string& socialId,
                 const std::shared_ptr<ShortCityData>& answer);
};

}  // namespace fd
