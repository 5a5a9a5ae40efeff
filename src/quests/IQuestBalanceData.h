#pragma once

#include <memory>
#include <vector>

#include "contracts/data/IGameBalanceData.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

class IQuest;

// A sector's quest level (nothing fills the list yet; it is emptied at every load).
struct QuestLevelDataContainer {
    BusinessSectorsTypes QuestSectorType = BusinessSectorsTypes::Global;
    int QuestLevel = 0;
};

// The story quests' balance ("/v1/game/quest/story"), one of the balance sets of the start-up's
// data loading. Main thread only.
class IQuestBalanceData : public IGameBalanceData {
public:
    virtual const std::vector<std::shared_ptr<IQuest>>& StoryQuests() const = 0;
    virtual const std::vector<QuestLevelDataContainer>& QuestLevelsData() const = 0;
    // The first story quest with that id, or null.
    virtual std::shared_ptr<IQuest> GetQuest(int questId) const = 0;
};

}  // namespace fd
