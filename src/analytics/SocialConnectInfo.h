#pragma once

#include <string>

namespace fd {

struct AuthorizeResult;

// What analytics records of a social-network sign-in.
struct SocialConnectInfo {
    SocialConnectInfo() = default;
    // The network's name in upper case, the user's id and friend count; "FEMALE" or "MALE" and
    // the birth year for a plain profile record, else "None" and 1000. A result without a user or
    // a communicator leaves those parts empty (id, platform) or 0 (friends).
    explicit SocialConnectInfo(const AuthorizeResult& connectResult);

    std::string SocialPlatform;
    std::string SocId;
    int SocialFriends = 0;
    int BirthYear = 1000;
    std::string Gender = "None";
};

}  // namespace fd
