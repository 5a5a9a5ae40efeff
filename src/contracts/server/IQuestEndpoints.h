#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "contracts/server/QuestEndpointRecords.h"
#include "vocabulary/Id.h"

namespace fd {

class IUserCity;
struct ChainRewardsState;
struct LevelsData;
struct QuestsData;
struct StoryQuestsData;
struct UserQuestRecords;
struct MapObjectData;
struct UsedReward;
enum class QuestChainRewardType;

// The quest and achievement catalogues, the player's quest and achievement state, and the reports
// of quest starts, completions, award claims and chain reward claims. Quest and achievement ids
// are plain ints. A failed request goes to the common error handler and calls no callback; an
// answer read at once that cannot be read fails the request. Optional callbacks may be empty (the
// request is sent and read all the same); the award claims' callbacks are required. Main thread
// only.
class IQuestEndpoints {
public:
    virtual ~IQuestEndpoints() = default;

    // GET "/v1/game/achieve" (ETag-cached), the achievement catalogue as its JSON, read on a worker.
    virtual void LoadAchievementsData(std::function<void(QuestJson)> callback) = 0;
    // GET "/v1/quest/player-achieve", the player's achievements as their JSON, read on a worker.
    virtual void LoadUserAchievementsData(std::function<void(QuestJson)> callback) = 0;
    // Sends nothing: calls the required callback at once, before returning.
    virtual void VerifyAchievementUnlocked(int achievementId, std::function<void()> callback) = 0;
    // PUT "/v1/quest/player-award/<id>" with "id" and "type" = "achieve"; logs "TakeAchievementAward: "
    // and the answer on the debug log and reads it at once as award actions (not yet initialised).
    virtual void TakeAchievementAward(int achievementId, std::function<void(AwardActionList)> callback) = 0;
    // PUT "/v1/quest/player-chain-rewards/claim/<index>" with "type" (the kind in lower case) and
    // "reward" (the used rewards as indented JSON, "[]" for none). The answer's map objects are
    // read on a worker; the claim is reported to analytics ("quest_chain_collect") when the answer
    // arrives, before the callback.
    virtual void ClaimQuestChainReward(int index, QuestChainRewardType chainType,
                                       const std::vector<UsedReward>& usedRewards,
                                       std::function<void(std::vector<MapObjectData>)> callback) = 0;
    // GET "/v1/game/quest/daily" and ".../weekly", read on a worker; the quests are made through the
    // context (IQuest), with their conditions and awards.
    virtual void LoadDailyQuests(std::function<void(QuestsData)> callback) = 0;
    virtual void LoadWeeklyQuests(std::function<void(QuestsData)> callback) = 0;
    // GET "/v1/game/quest/level", read on a worker.
    virtual void LoadLevelQuests(std::function<void(LevelsData)> callback) = 0;
    // GET "/v1/quest/player-chain-rewards/daily" and ".../weekly", read on a worker.
    virtual void LoadDailyChainStatesRewards(std::function<void(ChainRewardsState)> callback) = 0;
    virtual void LoadWeeklyChainStatesRewards(std::function<void(ChainRewardsState)> callback) = 0;
    // GET "/v1/game/quest/story", the story quests, read on a worker.
    virtual void LoadQuestBalanceData(std::function<void(StoryQuestsData)> callback) = 0;
    // GET "/v1/quest/player-quest", the player's quest records ("available", "part_available"),
    // read at once; an answer that cannot be read fails the request.
    virtual void LoadUserQuestsData(std::function<void(UserQuestRecords)> callback) = 0;
    // GET "/v1/quest/player-quest/<id>"; the answer is ignored.
    virtual void VerifyQuestUnlocked(int questId, std::function<void()> callback) = 0;
    // POST "/v1/quest/player-quest" with "quest_id" and "offset", the server time of the call in
    // whole seconds; the answer is ignored.
    virtual void StartQuest(int questId, std::function<void()> callback) = 0;
    // PUT "/v1/quest/player-quest/<id>" with "offset", the server time of the call; the answer is
    // ignored.
    virtual void VerifyQuestFinished(int questId, std::function<void()> callback) = 0;
    // PUT "/v1/quest/player-award/<id>" with "id" and the header "city-id"; the answer is read at
    // once as award actions (not yet initialised).
    virtual void CollectQuest(int questId, Id<IUserCity> cityId,
                              std::function<void(AwardActionList)> callback) = 0;
    // POST "/v1/quest/player-award" with "quests" (the ids as JSON); the answer is read at once as
    // award actions by quest id, none when it is empty or JSON null.
    virtual void CollectQuestsAwards(
        const std::vector<int>& questIds,
        std::function<void(std::optional<std::map<int, std::vector<std::shared_ptr<IAwardAction>>>>)>
            callback) = 0;
    // GET "/v1/game/daily-bonus" on the ETag-cached route: the server's list of days, handed on
    // as the object {"days": <list>} (an empty answer as it is: null).
    virtual void LoadDailyBonusBalanceData(std::function<void(QuestJson)> callback) = 0;
    // PUT "/v1/quest/daily-bonus/<day>" with "day", on the ETag-cached route; the answer is read at
    // once as award actions (not yet initialised), none when it is no list.
    virtual void CollectDailyBonus(int day, std::function<void(AwardActionList)> callback) = 0;
};

}  // namespace fd
