#pragma once

#include <memory>
#include <vector>

#include "platform/signals/Signal.h"

namespace fd {

class IAwardAction;
class IUserAchievement;
class IUserAchievementsData;

// The signals of the player's achievements. Each is bound in the game context; none runs a
// command. Main thread only.

// The player's achievements have been read from the server.
class SignalOnUserAchievementsDataLoaded : public signals::Signal<IUserAchievementsData*> {};
// The player's entries have been built (the end of Init).
class SignalOnUserAchievmentsInit : public signals::Signal<> {};
// An entry has become earned.
class SignalOnUserAchievementUnlocked : public signals::Signal<> {};
// Right after SignalOnUserAchievementUnlocked, with the entry, for analytics.
class AnalyticsAchievementUnlock : public signals::Signal<std::shared_ptr<IUserAchievement>> {};
// A reward has been claimed: the entry and the award actions of its balance achievement.
class SignalOnAwardTaken
    : public signals::Signal<std::shared_ptr<IUserAchievement>, std::vector<std::shared_ptr<IAwardAction>>> {
};
// Listened to by the achievements panel and the HUD; nothing dispatches it.
class AchievementCompletedSignal : public signals::Signal<> {};
// Nothing dispatches or listens to it.
class ShowAchievementsPanelSignal : public signals::Signal<> {};
// The achievement attention of a building was tapped.
class SignalOnAchievementAttentionTap : public signals::Signal<> {};

}  // namespace fd
