#pragma once

#include <string_view>

namespace fd {

// The kind of a platform social network.
enum class SocialNetworkName : int { Facebook = 0, GooglePlay = 1, Twitter = 2, GameCenter = 3 };

// The kind's name as written ("GooglePlay"); empty for a value without a name.
constexpr std::string_view NameOf(SocialNetworkName name) {
    switch (name) {
        case SocialNetworkName::Facebook: return "Facebook";
        case SocialNetworkName::GooglePlay: return "GooglePlay";
        case SocialNetworkName::Twitter: return "Twitter";
        case SocialNetworkName::GameCenter: return "GameCenter";
    }
    return {};
}

}  // namespace fd
