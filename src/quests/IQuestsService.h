#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

namespace fd {

class IQuest;

// The player's quests while the game runs: one list per kind, one dictionary by id (ids are
// unique across the kinds), and the unlock groups of the daily, weekly and level tabs.
class IQuestsService {
public:
    IQuestsService() = default;
    IQuestsService(const IQuestsService&) = delete;
    IQuestsService& operator=(const IQuestsService&) = delete;
    virtual ~IQuestsService() = default;

    virtual const std::vector<std::shared_ptr<IQuest>>& DailyQuests() const = 0;
    virtual const std::vector<std::shared_ptr<IQuest>>& WeeklyQuests() const = 0;
    virtual const std::vector<std::shared_ptr<IQuest>>& StoryQuests() const = 0;
    virtual const std::map<int, std::shared_ptr<IQuest>>& AllQuests() const = 0;

    // The quest with that id, or null.
    virtual std::shared_ptr<IQuest> GetQuestById(int id) const = 0;
    // Stores the quest under its id, replacing a quest with the same id.
    virtual void AddQuest(std::shared_ptr<IQuest> quest) = 0;
    virtual rx::Observable<rx::Unit> ReInitDaily() = 0;
    virtual rx::Observable<rx::Unit> ReInitWeekly() = 0;
};

}  // namespace fd
