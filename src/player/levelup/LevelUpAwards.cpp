/*
 * Merges the awards of a level-up that may span several levels into one list. CombineLevelUpAwards
 * takes the current level's record first, then walks the skipped levels; each award passes through
 * Prepare before FoldsInto decides whether its count joins a listed award or it gets its own
 * entry. The award objects are shared with the level records and changed in place, so a later call
 * over the same levels resets the counts of an earlier result.
 */
#include "player/levelup/LevelUpAwards.h"

#include <exception>
#include <string>

#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/quests/awards/IAwardActionKinds.h"
#include "core/logging/Logging.h"
#include "player/MUserLevelsBalanceData.h"

namespace fd {

namespace {

// A kind not listed here, a newly added one included, is never folded and stays a separate entry.
bool CarriesCountOver(AwardActionTypes type) {
    switch (type) {
        case AwardActionTypes::SoftCurrency:
        case AwardActionTypes::PremiumCurrency:
        case AwardActionTypes::Energy:
        case AwardActionTypes::EnergyBonusCapacity:
        case AwardActionTypes::Resources: return true;
        default: return false;
    }
}

// Whether `skipped` folds into `current`: one kind that carries its count over, and for products
// the same product.
bool FoldsInto(const IAwardAction& skipped, const IAwardAction& current) {
    if (skipped.AwardType() != current.AwardType() || !CarriesCountOver(current.AwardType())) {
        return false;
    }
    if (current.AwardType() != AwardActionTypes::Resources) {
        return true;
    }
    // A Resources award that gives no product stays separate. The has_value test is needed because
    // two empty optionals compare equal.
    const auto* skippedProduct = dynamic_cast<const IGiveProductAward*>(&skipped);
    const auto* currentProduct = dynamic_cast<const IGiveProductAward*>(&current);
    return skippedProduct != nullptr && currentProduct != nullptr && skippedProduct->Product().has_value() &&
           skippedProduct->Product() == currentProduct->Product();
}

// Prepares the award from its record; false, logged, when its parameters do not read.
bool Prepare(IAwardAction& award, int level) {
    try {
        award.InitServerData();
    } catch (const std::exception& error) {
        FD_LOG_ERROR(LoggingChannel::Mechanics, "[LevelUp] Award " + std::to_string(award.AwardId()) +
                                                    " of level " + std::to_string(level) +
                                                    " cannot be granted: " + error.what());
        return false;
    }
    award.PreviousAwardCount(0);
    return true;
}

}  // namespace

std::vector<std::shared_ptr<IAwardAction>> CombineLevelUpAwards(const IUserLevelsData& levels, int lastLevel,
                                                                int currentLevel) {
    std::vector<std::shared_ptr<IAwardAction>> awards;
    const UserLevel* record = levels.GetLevel(currentLevel);
    if (record == nullptr) {
        return awards;
    }
    for (const std::shared_ptr<IAwardAction>& award : record->awards) {
        if (award != nullptr && Prepare(*award, currentLevel)) {
            awards.push_back(award);
        }
    }
    // Fixes the fold targets to the current level's awards. Skipped awards appended below are not
    // targets, so two of one kind that the current level lacks stay two entries.
    const std::size_t currentCount = awards.size();
    for (int level = lastLevel + 1; level < currentLevel; ++level) {
        const UserLevel* skipped = levels.GetLevel(level);
        // Taking the current level's own record again would reset its counts and fold its awards
        // into themselves.
        if (skipped == nullptr || skipped == record) {
            continue;
        }
        for (const std::shared_ptr<IAwardAction>& award : skipped->awards) {
            if (award == nullptr || !Prepare(*award, level)) {
                continue;
            }
            IAwardAction* target = nullptr;
            for (std::size_t i = 0; i < currentCount && target == nullptr; ++i) {
                if (FoldsInto(*award, *awards[i])) {
                    target = awards[i].get();
                }
            }
            if (target != nullptr) {
                // With lastLevel 3 and currentLevel 6, SoftCurrency awards of 40 at level 4 and 50
                // at level 5 bring the level 6 award's PreviousAwardCount to 0 + 40 + 50 = 90.
                target->PreviousAwardCount(target->PreviousAwardCount() + award->AwardCount());
            } else {
                awards.push_back(award);
            }
        }
    }
    return awards;
}

}  // namespace fd
