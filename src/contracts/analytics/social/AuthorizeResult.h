#pragma once

#include <memory>

#include "contracts/analytics/social/ISocialNetworkCommunicator.h"
#include "contracts/analytics/social/IUserProfile.h"

namespace fd {

// The outcome of one sign-in attempt with a social network.
struct AuthorizeResult {
    bool IsAuthorized = false;
    std::shared_ptr<IUserProfile> AuthorizedUser;
    // The communicator that produced the result; container-owned, not owned here.
    const ISocialNetworkCommunicator* SocialNetworkCommunicator = nullptr;
};

}  // namespace fd
