#pragma once

namespace fd {

class IPlayerResources;

// The player's profile. Its JSON is read by the profile's own converter into the profile bound in
// the game context, so a server answer updates that one instance.
class IPlayerProfile {
public:
    IPlayerProfile() = default;
    IPlayerProfile(const IPlayerProfile&) = delete;
    IPlayerProfile& operator=(const IPlayerProfile&) = delete;
    virtual ~IPlayerProfile() = default;

    virtual IPlayerResources& PlayerResources() = 0;
};

}  // namespace fd
