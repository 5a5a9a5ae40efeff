#pragma once

#include <functional>
#include <string>
#include <vector>

#include "contracts/analytics/social/SocialNetworkName.h"

namespace fd {

// The names under which the social network communicators are bound.
enum class SocialNetworkCommunicatorTypes : int { Primary = 0, Secondary = 1, Tertiary = 2 };

class ISocialNetworkCommunicator;

// A user of a social network as the network reports it.
struct SocialUserProfile {
    std::string UserName;
    std::string Id;
};

// The answer to a friends request: whether it succeeded, the friends and the network that answered.
using LoadUserFriendsCallback = std::function<void(
    bool success, const std::vector<SocialUserProfile>& friends, const ISocialNetworkCommunicator& network)>;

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
    // Asks the network for the signed-in user's friends; `callback` gets the answer when the network
    // gives one. A communicator that signs in nobody never answers.
    virtual void LoadUserFriends(LoadUserFriendsCallback callback) { static_cast<void>(callback); }
};

}  // namespace fd
