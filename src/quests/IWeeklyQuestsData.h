#pragma once

#include "quests/IPeriodQuestsData.h"

namespace fd {

// The week's quests ("/v1/game/quest/weekly") and the player's weekly chain
// ("/v1/quest/player-chain-rewards/weekly"), which the weekly-points award adds to.
class IWeeklyQuestsData : public IPeriodQuestsData {};

}  // namespace fd
