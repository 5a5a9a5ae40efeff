#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "contracts/quests/conditions/ICondition.h"

namespace fd {

class ConversionContext;
class IAwardAction;

namespace localization {
class TranslationTable;
}

// The player levels at which the metro, the bazaar, the seaport and the restaurant unlock: a level
// achievement at one of them is a building-unlock achievement. A building without an unlock level
// keeps IBuildingsUnlockService::kNotValidLevel.
struct BuildingUnlockLevels {
    int MetroUnlockLevel = 0;
    int BazaarUnlockLevel = 0;
    int SeaportUnlockLevel = 0;
    int RestaurantUnlockLevel = 0;

    bool Holds(int level) const {
        return level == MetroUnlockLevel || level == BazaarUnlockLevel || level == SeaportUnlockLevel ||
               level == RestaurantUnlockLevel;
    }
};

// The balance record of one achievement ("id", "unlock_conditions", "award_actions"): a long-term
// goal with exactly one condition and the awards that the balance shows for it (the reward the
// player gets is the server's reply to the claim).
class Achievement {
public:
    using ConditionList = std::vector<std::shared_ptr<ICondition>>;
    using AwardList = std::vector<std::shared_ptr<IAwardAction>>;

    int AchievementID = 0;
    ConditionList AchiveConditions;
    AwardList AwardActions;
    // The unlock levels of the player's achievements, set when they join this achievement; none
    // before.
    std::shared_ptr<const BuildingUnlockLevels> UnlockLevels;

    // The translations of "Achievments/OBJECT_ACHIEVEMENT_<id>" and "..._DSCR_<id>"; the empty
    // text without a table.
    std::string Title(const localization::TranslationTable* table) const;
    std::string Description(const localization::TranslationTable* table) const;

    // InitServerBalanceData on every condition, then InitServerData on every award.
    void InitServerData();

    // The requirement of the condition at `index`: 0/1 or 1/1 for a level goal that coincides with
    // the unlock of the metro, the bazaar, the seaport or the restaurant, else the condition's own;
    // (0, 0, 0) when there is no condition at the index.
    Requirement GetConditionRequirement(std::size_t index) const;

    // Whether `condition` is a level goal at one of the four building unlock levels.
    bool IsAchievedBuildingCondition(const ICondition* condition) const;
};

// Reads one achievement record; the conditions and awards are made through the context.
void Read(const nlohmann::json& json, Achievement& value, ConversionContext& context);

}  // namespace fd
