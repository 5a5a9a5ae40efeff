#pragma once

#include <memory>
#include <vector>

#include "contracts/data/IGameBalanceData.h"

namespace fd {

class Achievement;

// The achievements balance ("/v1/game/achieve"), in balance order. Main thread only.
class IAchievementsData : public IGameBalanceData {
public:
    virtual const std::vector<std::shared_ptr<Achievement>>& Achievements() const = 0;
    // Replaces the list (a loaded answer or a test's own) and runs InitServerData on each.
    virtual void SetAchievements(std::vector<std::shared_ptr<Achievement>> achievements) = 0;
    // The first achievement of the id; null when there is none.
    virtual std::shared_ptr<Achievement> GetAchievementByID(int id) const = 0;
};

}  // namespace fd
