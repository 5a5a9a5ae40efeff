#pragma once

#include "contracts/data/IGameBalanceData.h"

namespace fd {

struct LevelsData;

// The level quests' balance ("/v1/game/quest/level"): the quests grouped by player level, each
// level with a chest. Main thread only.
class ILevelQuestsData : public IGameBalanceData {
public:
    virtual const LevelsData& Data() const = 0;
};

}  // namespace fd
