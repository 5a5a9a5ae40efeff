#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace fd {

class IQuest;
struct UserQuestRecords;

// The player's quest records ("/v1/quest/player-quest"), loaded by LoadUserQuestDataCommand.
// Main thread only.
class IUserQuestData {
public:
    using QuestsById = std::map<int, std::shared_ptr<IQuest>>;

    IUserQuestData() = default;
    IUserQuestData(const IUserQuestData&) = delete;
    IUserQuestData& operator=(const IUserQuestData&) = delete;
    virtual ~IUserQuestData() = default;

    // Sends the player-quest request; the answer replaces both lists, Init runs, then `loaded` is
    // called. A failed request calls nothing (the common error handling may send it again).
    virtual void LoadData(std::function<void()> loaded) = 0;
    // Replaces both record lists with the answer's.
    virtual void SetRecords(UserQuestRecords records) = 0;
    // Rebuilds both dictionaries from the two lists, in list order; a repeated id keeps the first
    // record and is logged.
    virtual void Init() = 0;
    virtual const QuestsById& AvailableQuestsData() const = 0;
    virtual const QuestsById& PartAvailableQuestsData() const = 0;
    // The records of the quests the player has, in the order of the answer.
    virtual const std::vector<std::shared_ptr<IQuest>>& AvailableQuestsInOrder() const = 0;
};

}  // namespace fd
