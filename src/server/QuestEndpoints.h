#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "contracts/server/IQuestEndpoints.h"
#include "server/EndpointFamily.h"
#include "vocabulary/AnswerResult.h"

namespace fd {

namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

class IQueltAnalytics;
class ITimerManager;

// The IQuestEndpoints family on the common route (see EndpointFamily): each operation builds its request
// (ordered parameters, a "/v1/" path, a success handler that turns the answer into the caller's value
// or refuses it, which fails the request) and sends it through the request queue; a failure never
// reaches the caller's callback. Main thread only.
class QuestEndpoints : public IQuestEndpoints, public EndpointFamily {
public:
    // Binds this family under IQuestEndpoints, one instance made at the first request.
    static void Register(ioc::InjectionBinder& binder);

    void Inject(ioc::Injector& in);

    void LoadAchievementsData(std::function<void(QuestJson)> callback) override;
    void LoadUserAchievementsData(std::function<void(QuestJson)> callback) override;
    void VerifyAchievementUnlocked(int achievementId, std::function<void()> callback) override;
    void TakeAchievementAward(int achievementId, std::function<void(AwardActionList)> callback) override;
    void LoadDailyBonusBalanceData(std::function<void(QuestJson)> callback) override;
    void CollectDailyBonus(int day, std::function<void(AwardActionList)> callback) override;
    void ClaimQuestChainReward(int index, QuestChainRewardType chainType,
                               const std::vector<UsedReward>& usedRewards,
                               std::function<void(std::vector<MapObjectData>)> callback) override;
    void LoadDailyQuests(std::function<void(QuestsData)> callback) override;
    void LoadWeeklyQuests(std::function<void(QuestsData)> callback) override;
    void LoadLevelQuests(std::function<void(LevelsData)> callback) override;
    void LoadDailyChainStatesRewards(std::function<void(ChainRewardsState)> callback) override;
    void LoadWeeklyChainStatesRewards(std::function<void(ChainRewardsState)> callback) override;
    void LoadQuestBalanceData(std::function<void(StoryQuestsData)> callback) override;
    void LoadUserQuestsData(std::function<void(UserQuestRecords)> callback) override;
    void VerifyQuestUnlocked(int questId, std::function<void()> callback) override;
    void StartQuest(int questId, std::function<void()> callback) override;
    void VerifyQuestFinished(int questId, std::function<void()> callback) override;
    void CollectQuest(int questId, Id<IUserCity> cityId,
                      std::function<void(AwardActionList)> callback) override;
    void CollectQuestsAwards(
        const std::vector<int>& questIds,
        std::function<void(std::optional<std::map<int, std::vector<std::shared_ptr<IAwardAction>>>>)>
            callback) override;

    IQueltAnalytics* jQueltAnalytics = nullptr;
    // The server time that quest starts and completions report.
    ITimerManager* jTimerManager = nullptr;

private:
    // An award list read at once from its parsed answer: none for an empty answer, JSON null or
    // anything but a list (also an answer that is no JSON, parsed without exceptions); a list that
    // cannot be read fails the request.
    AnswerResult ReadAwardList(const nlohmann::json& answer, AwardActionList& awards) const;
};

}  // namespace fd
