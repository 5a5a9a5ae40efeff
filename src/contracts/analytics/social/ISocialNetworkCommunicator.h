#pragma once

#include <string>

#include "contracts/analytics/social/SocialNetworkName.h"

namespace fd {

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
};

}  // namespace fd
