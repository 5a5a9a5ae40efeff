#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/analytics/social/IUserProfile.h"

namespace fd {

// A plain user-profile record of the shape of a platform's local user.
class BaseUserProfile final : public IUserProfile {
public:
    std::string Id() const override { return id; }
    std::string UserName() const override { return userName; }
    const std::vector<std::shared_ptr<IUserProfile>>* Friends() const override {
        return friends ? &*friends : nullptr;
    }

    std::string userName;
    std::string id;
    std::string Gender;
    int BirthYear = 0;
    std::optional<std::vector<std::shared_ptr<IUserProfile>>> friends;
};

}  // namespace fd
