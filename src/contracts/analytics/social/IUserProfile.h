#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fd {

// A user of a platform social network (the signed-in player or a friend), as far as the
// analytics records read it.
class IUserProfile {
public:
    IUserProfile() = default;
    IUserProfile(const IUserProfile&) = delete;
    IUserProfile& operator=(const IUserProfile&) = delete;
    virtual ~IUserProfile() = default;

    virtual std::string Id() const = 0;
    // The name the network shows; empty when it gives none.
    virtual std::string UserName() const { return {}; }
    // The user's friends; null when the network gave no friend list.
    virtual const std::vector<std::shared_ptr<IUserProfile>>* Friends() const = 0;
};

}  // namespace fd
