/*
 * Links a finished social sign-in to the player through the server and records the result in the
 * profile. Execute holds the command with Retain, drops sign-ins that failed or lack a network or
 * user, and sends the bind request. The answer arrives in OnBound, which either leaves the profile
 * alone or writes the social id into it. Each path through the two methods ends in one Release, so
 * a new early return needs its own.
 */
#include "app/startup/CommandOnAutorizeInSocialNetwork.h"

#include <string_view>
#include <utility>

#include "city/map/ShortCityData.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/analytics/social/SocialNetworkName.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/server/ISocialAccountEndpoints.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "core/logging/IDebug.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/popups/AccountBindingSuccessPopupSetting.h"

namespace fd {

void CommandOnAutorizeInSocialNetwork::Inject(ioc::Injector& in) {
    in(AuthorizeResult)(jPlayerProfile)(ServerCommunicator)(Debug)(jPopupManager)(jSignalOnSocialConnectAction);
}

void CommandOnAutorizeInSocialNetwork::Execute() {
    // Taken before the checks because the bind request outlasts Execute; once it is sent, the duty
    // to Release passes to OnBound.
    Retain();
    const ISocialNetworkCommunicator* network = AuthorizeResult.SocialNetworkCommunicator;
    const std::string networkName = network != nullptr ? network->SocialNetworkName() : std::string();
    Debug->Log("CommandOnAuthorizeIsSocialNetwrokd");
    Debug->Log("Is Authorized to " + networkName +
               " resilt: " + (AuthorizeResult.IsAuthorized ? "True" : "False"));
    if (!AuthorizeResult.IsAuthorized) {
        Release();
        return;
    }
    // Past this check the network pointer is known to be set, and OnBound relies on that when it
    // names the network for the popup.
    if (network == nullptr || AuthorizeResult.AuthorizedUser == nullptr) {
        Debug->LogError("A social sign-in was reported without its network or its user; nothing is linked.");
        Release();
        return;
    }
    const std::string socialId = AuthorizeResult.AuthorizedUser->Id();
    ServerCommunicator->Endpoints<ISocialAccountEndpoints>().BindSocialNetwork(
        networkName, socialId, SelectWorld::None,
        WhileRunning([this, networkName, socialId](const std::shared_ptr<ShortCityData>& answer) {
            OnBound(networkName, socialId, answer);
        }));
    // Tells listeners about the sign-in itself: it does not depend on how the server answers the
    // binding.
    jSignalOnSocialConnectAction->Dispatch(AuthorizeResult);
}

void CommandOnAutorizeInSocialNetwork::OnBound(const std::string& networkName, const std::string& socialId,
                                               const std::shared_ptr<ShortCityData>& answer) {
    if (answer == nullptr) {
        // The server's answer could not be read: whether the account was linked is unknown, so the
        // profile does not claim it.
        Debug->LogError("The binding of the " + networkName +
                        " account could not be read; it is not recorded.");
        Release();
        return;
    }
    if (answer->CityData != nullptr) {
        Release();  // the account already belongs to a city
        return;
    }
    auto& accounts = jPlayerProfile->SocialAccounts();
    const auto linked = accounts.find(networkName);
    // Looked up before the write below, so it still sees the old state. An entry with an empty id
    // counts as not linked and shows the popup; a network that already holds an id is overwritten
    // silently.
    if (linked == accounts.end() || linked->second.empty()) {
        const std::string_view kind = NameOf(AuthorizeResult.SocialNetworkCommunicator->SocialNetworkType());
        jPopupManager->Show(std::make_shared<AccountBindingSuccessPopupSetting>(std::string(kind)), nullptr);
    }
    // The account is keyed by the social id the server linked, which the linked-account checks
    // compare with the network's signed-in user.
    accounts[networkName] = socialId;
    Release();
}

}  // namespace fd
