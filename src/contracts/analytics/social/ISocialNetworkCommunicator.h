#pragma once

#include <string>

#include "contracts/analytics/social/SocialNetworkName.h"

namespace fd {

// The names under which the social network communicators are bound.
enum class SocialNetworkCommunicatorTypes : int { Primary = 0, Secondary = 1, Tertiary = 2 };

// The game's adapter to one platform social network, as far as analytics and the account binding read it.
class ISocialNetworkCommunicator {
public:
    ISocialNetworkCommunicator() = default;
    ISocialNetworkCommunicator(const ISocialNetworkCommunicator&) = delete;
    ISocialNetworkCommunicator& operator=(const ISocialNetworkCommunicator&) = delete;
    virtual ~ISocialNetworkCommunicator() = default;

    // The network's key ("google_play_services", "game_center", ...).
    virtual std::string SocialNetworkName() const = 0;
    // The network's kind.
    virtual fd::SocialNetworkName SocialNetworkType() const = 0;
    // Whether a user is signed in through it; none for a communicator that signs in nobody.
    virtual bool HasAuthorizedUser() const { return false; }
};

}  // namespace fd
