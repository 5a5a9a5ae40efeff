#pragma once

#include "core/types/Id.h"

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
    // The player's user id as loaded with the profile.
    virtual fd::Id<IPlayerProfile> Id() const = 0;
    // The player's level.
    virtual int CurrentLevel() const = 0;
};

}  // namespace fd
