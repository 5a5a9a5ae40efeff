#pragma once

#include "quests/IPeriodQuestsData.h"

namespace fd {

// The day's quests ("/v1/game/quest/daily") and the player's daily chain
// ("/v1/quest/player-chain-rewards/daily").
class IDailyQuestsData : public IPeriodQuestsData {};

}  // namespace fd
