#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/signals/Signal.h"
#include "quests/IUserAchievementsData.h"
#include "quests/achievements/Achievement.h"
#include "quests/achievements/IAchievementsData.h"

namespace fd {

namespace ioc {
class Injector;
}

class AchievementServices;
class IAwardAction;
class IStringSerializer;

// The achievements balance, filled from "/v1/game/achieve" with the other balance data.
class MAchievementsData final : public IAchievementsData {
public:
    void Inject(ioc::Injector& in);

    const std::string& DataHash() const override { return m_dataHash; }
    void DataHash(std::string value) override { m_dataHash = std::move(value); }
    void LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& localDataManager,
                  LoadedCallback callback) override;

    const std::vector<std::shared_ptr<Achievement>>& Achievements() const override { return m_achievements; }
    void SetAchievements(std::vector<std::shared_ptr<Achievement>> achievements) override;
    std::shared_ptr<Achievement> GetAchievementByID(int id) const override;

    IStringSerializer* jStringSerializer = nullptr;

private:
    std::string m_dataHash;
    std::vector<std::shared_ptr<Achievement>> m_achievements;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

// One entry of the player. Works on the balance achievement's own condition objects.
class UserAchievement final : public IUserAchievement, public std::enable_shared_from_this<UserAchievement> {
public:
    void Inject(ioc::Injector& in);

    int BalanceID() const override { return m_balanceId; }
    void BalanceID(int value) override { m_balanceId = value; }
    bool IsEarned() const override { return m_isEarned; }
    void IsEarned(bool value) override { m_isEarned = value; }
    int AwardTaken() const override { return m_awardTaken; }
    void AwardTaken(int value) override { m_awardTaken = value; }
    int GroupKey() const override { return m_groupKey; }
    void GroupKey(int value) override { m_groupKey = value; }
    std::vector<std::shared_ptr<ICondition>> CurrentConditions() const override;
    std::shared_ptr<Achievement> GetBalanceAchievementObject() const override { return m_achievement; }
    void InitWithProgress(std::shared_ptr<Achievement> achievement) override;
    bool IsCompleted() const override { return m_awardTaken > 0; }
    bool TakeAward(std::function<void()> onSuccess = {}, std::function<void()> onFail = {}) override;

    AchievementServices* jAchievementServices = nullptr;

private:
    void OnUnlockConditionStateChange();
    // Grants the awards of the server's reply; an award whose parameters do not read is logged
    // and left out, the others are granted.
    void GrantReply(const std::vector<std::shared_ptr<IAwardAction>>& awards);

    int m_balanceId = 0;
    bool m_isEarned = false;
    int m_awardTaken = 0;
    int m_groupKey = 0;
    std::shared_ptr<Achievement> m_achievement;
    signals::ConnectionGroup m_conditionListeners;
};

// The player's achievements.
class MUserAchievementsData final : public IUserAchievementsData {
public:
    // The player levels at which the metro (135), the bazaar (156), the seaport (140) and the
    // restaurant (57) unlock, set while grouping; one record for the player's data and the balance
    // achievements it joins, which read it (IsAchievedBuildingCondition).
    const std::shared_ptr<BuildingUnlockLevels>& UnlockLevels() const { return m_unlockLevels; }

    void Inject(ioc::Injector& in);

    const Groups& UserAchievements() const override { return m_userAchievements; }
    int EarnedAchievementsNumber() const override;
    signals::Signal<>& OnAchievementsInitialize() override { return m_onInitialize; }
    void Init() override;
    const EntryList& EarnedAchievements() const override { return m_earnedAchievements; }
    void LoadData(std::function<void()> loaded) override;

    // Reads the player's record ({"completed": [{"achieve_id", "status"}]}): one new entry per
    // element; an element that does not read is logged and left out.
    void ReadRecord(const nlohmann::json& json);

    // The group of an achievement by its first condition (see the README of the achievements).
    int GetGroupKey(const ICondition& condition, int id);

    AchievementServices* jAchievementServices = nullptr;

private:
    EntryList& GroupOf(int key);

    EntryList m_earnedAchievements;
    Groups m_userAchievements;
    std::shared_ptr<BuildingUnlockLevels> m_unlockLevels = std::make_shared<BuildingUnlockLevels>();
    signals::Signal<> m_onInitialize;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

}  // namespace fd
