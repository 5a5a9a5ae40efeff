/*
 * Compares the account signed in on the platform with the accounts in the player's profile and
 * logs out one that is not linked. Init subscribes to the communicator's signal and then starts
 * both collaborators; the signal's handler drops its own connection and runs VerifyLink. The
 * logout callback dispatches the logout signal on success and otherwise only writes to the log.
 */
#include "analytics/social/SocialNetworkService.h"

#include <memory>
#include <string>

#include "analytics/social/FacebookController.h"
#include "analytics/social/SocialNetworkSignals.h"
#include "contracts/analytics/social/ISocialNetworkCommunicator.h"
#include "contracts/analytics/social/IUserProfile.h"
#include "contracts/player/IPlayerProfile.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

void SocialNetworkService::Inject(ioc::Injector& in) {
    in(jPrimaryCommunicator,
       SocialNetworkCommunicatorTypes::Primary)(jFacebookController)(jPlayerProfile)(jSocialNetworkLogout);
}

void SocialNetworkService::Init() {
    // Subscribing comes before the communicator's Init below, so a report made during that call is
    // still heard. Without a signal the link is not checked, but both Init calls run.
    if (auto* initialized = jPrimaryCommunicator->OnInitializedSignal()) {
        m_initialized = initialized->AddListener([this](ISocialNetworkCommunicator& communicator) {
            // Once per start of the game.
            m_initialized.Disconnect();
            VerifyLink(communicator);
        });
    }
    jFacebookController->Init();
    jPrimaryCommunicator->Init();
}

void SocialNetworkService::Dispose() {
    m_initialized.Disconnect();
}

void SocialNetworkService::VerifyLink(ISocialNetworkCommunicator& communicator) {
    if (!communicator.HasAuthorizedUser()) {
        return;
    }
    const std::string network = communicator.SocialNetworkName();
    const auto& accounts = jPlayerProfile->SocialAccounts();
    const auto linked = accounts.find(network);
    const auto profile = communicator.ActiveProfile();
    // A signed-in user without an active profile counts as not linked, as does id 7 in the profile
    // against id 9 on the platform.
    if (linked != accounts.end() && profile != nullptr && linked->second == profile->Id()) {
        return;
    }
    FD_LOG(LoggingChannel::Debug, "<b>SocialNetworkService:</b> player was logged in to <b>" + network +
                                      "</b> but the account was not linked to the profile. Logging out...");
    communicator.Logout([this, network](bool success, const ISocialNetworkCommunicator&) {
        if (success) {
            jSocialNetworkLogout->Dispatch();
        } else {
            FD_LOG(LoggingChannel::Debug,
                   "<b>SocialNetworkService:</b> could not log out from <b>" + network + "</b>");
        }
    });
}

}  // namespace fd
