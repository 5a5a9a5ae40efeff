#pragma once

#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace ioc {
class Injector;
}
class IFacebookController;
class IPlayerProfile;
class ISocialNetworkCommunicator;
class SocialNetworkLogout;

// The social network service: friends and invitations (both do nothing yet).
class ISocialNetworkService {
public:
    ISocialNetworkService() = default;
    ISocialNetworkService(const ISocialNetworkService&) = delete;
    ISocialNetworkService& operator=(const ISocialNetworkService&) = delete;
    virtual ~ISocialNetworkService() = default;

    virtual void InviteFriends() = 0;
    virtual void UpdateFriendsList() = 0;
};

// A game service that starts the social-login controller and the primary communicator and, once
// the communicator has initialised, logs the player out of a signed-in platform account that the
// player's profile does not link (no account of that network, or another id). A player not signed
// in is left alone. Main thread only.
class SocialNetworkService final : public ISocialNetworkService, public IGameService {
public:
    void Inject(ioc::Injector& in);

    void InviteFriends() override {}
    void UpdateFriendsList() override {}
    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    ISocialNetworkCommunicator* jPrimaryCommunicator = nullptr;
    IFacebookController* jFacebookController = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    SocialNetworkLogout* jSocialNetworkLogout = nullptr;

private:
    void VerifyLink(ISocialNetworkCommunicator& communicator);

    signals::ScopedConnection m_initialized;
};

}  // namespace fd
