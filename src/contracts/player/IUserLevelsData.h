#pragma once

#include <memory>
#include <vector>

#include "contracts/data/IGameBalanceData.h"
#include "vocabulary/Id.h"

namespace fd {

class IAwardAction;
class MLevel;

// One level of the level table.
struct UserLevel {
    Id<MLevel> ID;        // "id"
    int Experience = 0;   // "experience": needed to complete the level
    int GiftBoxType = 0;  // "gift_box_type"
    // "award_actions": granted on reaching the level. Records that make no award, and awards whose
    // parameters do not read, are left out (logged "WRONG CONFIG!").
    std::vector<std::shared_ptr<IAwardAction>> awards;
};

// The level table, indexed by level, and its balance holder.
class IUserLevelsData : public IGameBalanceData {
public:
    virtual const std::vector<UserLevel>& Levels() const = 0;
    // The level from which happiness is shown.
    virtual int LevelToOpenHappiness() const = 0;
    // Record `level`: the first for a negative one, the last for one past the end; null when the
    // table is empty.
    virtual const UserLevel* GetLevel(int level) const = 0;
};

}  // namespace fd
