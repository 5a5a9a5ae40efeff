#pragma once

#include <string>

namespace fd {

// The game's adapter to one platform social network, as far as analytics reads it.
class ISocialNetworkCommunicator {
public:
    ISocialNetworkCommunicator() = default;
    ISocialNetworkCommunicator(const ISocialNetworkCommunicator&) = delete;
    ISocialNetworkCommunicator& operator=(const ISocialNetworkCommunicator&) = delete;
    virtual ~ISocialNetworkCommunicator() = default;

    // The network's key ("google_play_services", "game_center", ...).
    virtual std::string SocialNetworkName() const = 0;
};

}  // namespace fd
