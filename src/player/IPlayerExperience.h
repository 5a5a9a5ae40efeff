#pragma once

namespace fd {

// The player's experience and level, as far as the server link reads them (request headers).
class IPlayerExperience {
public:
    IPlayerExperience() = default;
    IPlayerExperience(const IPlayerExperience&) = delete;
    IPlayerExperience& operator=(const IPlayerExperience&) = delete;
    virtual ~IPlayerExperience() = default;

    virtual int CurrentExperience() const = 0;
    virtual int CurrentLevel() const = 0;
};

}  // namespace fd
