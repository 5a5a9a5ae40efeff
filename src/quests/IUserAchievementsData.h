#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The player's achievements, as far as the post-loading chain starts them. Main thread only.
class IUserAchievementsData {
public:
    IUserAchievementsData() = default;
    IUserAchievementsData(const IUserAchievementsData&) = delete;
    IUserAchievementsData& operator=(const IUserAchievementsData&) = delete;
    virtual ~IUserAchievementsData() = default;

    // Builds the player's achievement entries from the catalogue; raises OnAchievementsInitialize
    // when it has finished.
    virtual void Init() = 0;
    virtual signals::Signal<>& OnAchievementsInitialize() = 0;
};

}  // namespace fd
