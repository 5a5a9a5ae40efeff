#pragma once

#include "platform/rx/ReactiveProperty.h"

namespace fd {

// A global building that stays closed until its unlock conditions are met.
class IUnlockableByCondition {
public:
    IUnlockableByCondition() = default;
    IUnlockableByCondition(const IUnlockableByCondition&) = delete;
    IUnlockableByCondition& operator=(const IUnlockableByCondition&) = delete;
    virtual ~IUnlockableByCondition() = default;

    // False while the building's unlock conditions are open; its views follow the changes.
    virtual rx::ReactiveProperty<bool>& IsAvailable() = 0;
};

}  // namespace fd
