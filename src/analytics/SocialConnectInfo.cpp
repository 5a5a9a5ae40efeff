/*
 * Builds the sign-in record in one pass over the authorization result; a part it cannot read keeps
 * the default set in the header.
 */
#include "analytics/SocialConnectInfo.h"

#include <algorithm>
#include <cctype>

#include "analytics/social/BaseUserProfile.h"
#include "contracts/analytics/social/AuthorizeResult.h"

namespace fd {

SocialConnectInfo::SocialConnectInfo(const AuthorizeResult& connectResult) {
    if (connectResult.SocialNetworkCommunicator != nullptr) {
        SocialPlatform = connectResult.SocialNetworkCommunicator->SocialNetworkName();
        // toupper needs the unsigned char: a negative char would be undefined behaviour.
        std::transform(SocialPlatform.begin(), SocialPlatform.end(), SocialPlatform.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    }
    const IUserProfile* user = connectResult.AuthorizedUser.get();
    if (user == nullptr) {
        return;
    }
    SocId = user->Id();
    const auto* friends = user->Friends();
    SocialFriends = friends != nullptr ? static_cast<int>(friends->size()) : 0;
    if (const auto* profile = dynamic_cast<const BaseUserProfile*>(user)) {
        // The search is for "female" because "male" is also found inside that word; any other text
        // gives "MALE".
        Gender = profile->Gender.find("female") != std::string::npos ? "FEMALE" : "MALE";
        BirthYear = profile->BirthYear;
    }
}

}  // namespace fd
