#pragma once

#include "contracts/app/root/IUserDataEraser.h"

namespace fd {

// IUserDataEraser over the preference store and the local data file of the persistent data
// folder (UserDataUtilities). Bound as a single instance by the utilities group.
class UserDataEraser final : public IUserDataEraser {
public:
    void DeleteLocalData() override;
};

}  // namespace fd
