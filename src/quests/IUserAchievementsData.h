#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/signals/Signal.h"

namespace fd {

class Achievement;
class ICondition;

// One entry of the player per balance achievement: not earned (its condition evaluates), earned
// (claimable) or completed (the reward taken). Main thread only.
class IUserAchievement {
public:
    IUserAchievement() = default;
    IUserAchievement(const IUserAchievement&) = delete;
    IUserAchievement& operator=(const IUserAchievement&) = delete;
    virtual ~IUserAchievement() = default;

    virtual int BalanceID() const = 0;
    virtual void BalanceID(int value) = 0;
    virtual bool IsEarned() const = 0;
    virtual void IsEarned(bool value) = 0;
    // Above 0 once the reward was taken ("status").
    virtual int AwardTaken() const = 0;
    virtual void AwardTaken(int value) = 0;
    virtual int GroupKey() const = 0;
    virtual void GroupKey(int value) = 0;
    // The conditions of the current balance achievement (none before InitWithProgress).
    virtual std::vector<std::shared_ptr<ICondition>> CurrentConditions() const = 0;
    virtual std::shared_ptr<Achievement> GetBalanceAchievementObject() const = 0;
    // Keeps the balance achievement and starts its condition unless the entry is earned.
    virtual void InitWithProgress(std::shared_ptr<Achievement> achievement) = 0;
    virtual bool IsCompleted() const = 0;
    // Claims the reward of an earned entry whose reward is not taken; otherwise calls onFail.
    // True when the claim went out.
    virtual bool TakeAward(std::function<void()> onSuccess = {}, std::function<void()> onFail = {}) = 0;
};

// The player's achievements: the earned entries of the saved data ("completed") and, after Init,
// every entry by its group key, the keys in the order they were first added. Main thread only.
class IUserAchievementsData {
public:
    using EntryList = std::vector<std::shared_ptr<IUserAchievement>>;
    using Groups = std::vector<std::pair<int, EntryList>>;

    IUserAchievementsData() = default;
    IUserAchievementsData(const IUserAchievementsData&) = delete;
    IUserAchievementsData& operator=(const IUserAchievementsData&) = delete;
    virtual ~IUserAchievementsData() = default;

    // Every entry by group, in the order the groups were first added.
    virtual const Groups& UserAchievements() const = 0;
    // The entries that are earned and whose reward is not taken.
    virtual int EarnedAchievementsNumber() const = 0;
    virtual signals::Signal<>& OnAchievementsInitialize() = 0;
    // Builds the player's achievement entries from the catalogue; raises OnAchievementsInitialize
    // when it has finished.
    virtual void Init() = 0;

    // The earned entries of the saved data, also those that match no balance achievement.
    virtual const EntryList& EarnedAchievements() const = 0;
    // GET "/v1/quest/player-achieve": fills the earned entries, then calls `loaded`.
    virtual void LoadData(std::function<void()> loaded) = 0;
};

}  // namespace fd
