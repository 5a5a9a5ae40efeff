#pragma once

#include <memory>
#include <vector>

namespace fd {

class IAwardAction;
class IUserLevelsData;

// The awards of a level-up from `lastLevel` to `currentLevel` (indices of the level table): the
// current level's awards in list order, then those of the skipped levels (lastLevel + 1 ..
// currentLevel - 1, in level order) that did not fold into one of them.
//
// A skipped level's award folds into the current level's award of the same kind when that kind
// grants a count that carries over (coins, premium coins, energy, energy capacity, and a product
// of the same product): its AwardCount is added to that award's PreviousAwardCount. Every other
// skipped award is kept in the list, so that it is shown and granted like the others. The
// PreviousAwardCount of every award taken is set anew, so a level reached again grants what it
// grants once. Awards whose parameters no longer read are logged and left out. A level without a
// record gives nothing.
std::vector<std::shared_ptr<IAwardAction>> CombineLevelUpAwards(const IUserLevelsData& levels, int lastLevel,
                                                                int currentLevel);

}  // namespace fd
