#pragma once

#include <memory>
#include <vector>

#include "quests/IUserAchievementsData.h"

namespace fd {

// How the achievements panel chooses and orders its rows.

// The progress of an entry: the current count over the needed count of its first condition's
// requirement. A needed count of 0 (or less) gives 1 for an earned entry and 0 otherwise, never a
// quotient that is not a number.
float AchievementProgress(const IUserAchievement& entry);

// Per group, in the groups' order: every earned entry whose reward is not taken; when there is
// none, the group's next goal (its first entry that is not earned); when every entry is completed,
// its last one.
std::vector<std::shared_ptr<IUserAchievement>> FilterUserAchievements(
    const IUserAchievementsData::Groups& groups);

// Stable: not completed first, then earned first, then the progress highest first, then the group
// key lowest first.
void SortUserAchievement(std::vector<std::shared_ptr<IUserAchievement>>& entries);

}  // namespace fd
