/*
 * Gives one achievement its texts, prepares its conditions and awards, and works out the
 * requirement to show for a condition. Read fills the record first, and InitServerData then
 * prepares what was read. The requirement also depends on UnlockLevels, which is set from outside
 * when the player's entries are joined.
 */
#include "quests/achievements/Achievement.h"

#include <nlohmann/json.hpp>
#include <string>

#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/quests/conditions/IBuildingConditionKinds.h"
#include "contracts/quests/conditions/IProgressConditionKinds.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "data/serialization/AwardActionsConverter.h"
#include "data/serialization/ConditionConverter.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ValueReadersJson.h"

namespace fd {

std::string Achievement::Title(const localization::TranslationTable* table) const {
    if (table == nullptr) {
        return {};
    }
    return LocalizationUtils::LocalizeL2(*table,
                                         "Achievments/OBJECT_ACHIEVEMENT_" + std::to_string(AchievementID));
}

std::string Achievement::Description(const localization::TranslationTable* table) const {
    if (table == nullptr) {
        return {};
    }
    return LocalizationUtils::LocalizeL2(
        *table, "Achievments/OBJECT_ACHIEVEMENT_DSCR_" + std::to_string(AchievementID));
}

void Achievement::InitServerData() {
    for (const std::shared_ptr<ICondition>& condition : AchiveConditions) {
        if (condition == nullptr) {
            continue;
        }
        // An exception from a condition leaves the conditions after it and all awards unprepared;
        // MAchievementsData::SetAchievements catches and logs it.
        condition->InitServerBalanceData();
        if (dynamic_cast<const IBuildingUnlockedCondition*>(condition.get()) != nullptr) {
            // Only a warning: the condition stays in the list and the loop goes on.
            FD_LOG_WARNING(LoggingChannel::Quests,
                           "[Achievements] Achievement " + std::to_string(AchievementID) +
                               " has a BuildingUnlocked condition, which nothing in the "
                               "game reports: it is never reached.");
        }
    }
    for (const std::shared_ptr<IAwardAction>& award : AwardActions) {
        if (award != nullptr) {
            award->InitServerData();
        }
    }
}

bool Achievement::IsAchievedBuildingCondition(const ICondition* condition) const {
    const auto* level = dynamic_cast<const IUserLevelAchievedCondition*>(condition);
    // False until UnlockLevels is set, so before that a level goal shows its own requirement.
    return level != nullptr && UnlockLevels != nullptr && UnlockLevels->Holds(level->TargetUserLevel());
}

Requirement Achievement::GetConditionRequirement(std::size_t index) const {
    if (index >= AchiveConditions.size() || AchiveConditions[index] == nullptr) {
        return {0, 0, 0};
    }
    const ICondition& condition = *AchiveConditions[index];
    // A goal that coincides with a building unlock is shown as one step, not as a count of levels.
    // With the seaport unlocking at level 12 and a target of 12, the result is {0, 1, 0} before
    // the goal is reached and {0, 1, 1} after.
    if (IsAchievedBuildingCondition(&condition)) {
        return {0, 1, condition.IsAchived() ? 1 : 0};
    }
    return condition.GetConditionRequirement();
}

void Read(const nlohmann::json& json, Achievement& value, ConversionContext& context) {
    ReadMember(json, "id", value.AchievementID);
    // An absent key leaves its list as it was; the same holds for the awards below.
    if (const auto conditions = json.find("unlock_conditions"); conditions != json.end()) {
        ConditionConverter::ReadList(*conditions, value.AchiveConditions, context);
    }
    if (const auto awards = json.find("award_actions"); awards != json.end()) {
        AwardActionsConverter::ReadList(*awards, value.AwardActions, context);
    }
}

}  // namespace fd
