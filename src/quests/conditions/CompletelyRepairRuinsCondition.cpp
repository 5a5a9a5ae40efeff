/*
 * Counts completely repaired ruins, either of one id or of any. The goal, the ruin id and the view
 * level are loaded first, then StartEvaluateCondition hands the subscription to StartCounting, and
 * each matching report counts one.
 */
#include "quests/conditions/CompletelyRepairRuinsCondition.h"

#include "contracts/ui/hud/SignalCompletedRepairRuin.h"

namespace fd {

void CompletelyRepairRuinsCondition::ReadRuin() {
    ReadIntParameter("value_2", m_idRuins);
    // Seeds the local with the present view level, since the value can only be read and set
    // through accessors.
    int level = ViewLevel();
    ReadIntParameter("value_3", level);
    ViewLevel(level);
}

void CompletelyRepairRuinsCondition::InitServerBalanceData() {
    ReadIntParameter("value_1", m_requiredNumber);
    ReadRuin();
}

void CompletelyRepairRuinsCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    // Here "value_1" is the progress, whereas the balance data keeps the goal under it; the ruin
    // keys mean the same in both.
    ReadIntParameter("value_1", m_currentNumber);
    ReadRuin();
}

void CompletelyRepairRuinsCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const ICompletelyRepairRuinsCondition*>(&prototype)) {
        m_requiredNumber = same->RequiredCount();
        m_idRuins = same->IdRuins();
        ViewLevel(same->ViewLevel());
    }
}

void CompletelyRepairRuinsCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<ICompletelyRepairRuinsCondition*>(&target)) {
        same->RequiredCount(m_requiredNumber);
        same->IdRuins(m_idRuins);
        same->ViewLevel(ViewLevel());
    }
}

void CompletelyRepairRuinsCondition::StartEvaluateCondition() {
    StartCounting([this] {
        ListenTo<SignalCompletedRepairRuin>([this](int ruinId) {
            // With id 7 a report of ruin 7 counts and one of ruin 8 does not; with id 0 both
            // count.
            if (m_idRuins == 0 || ruinId == m_idRuins) {
                CountOne();
            }
        });
    });
}

std::string CompletelyRepairRuinsCondition::Description() const {
    // Id 0 names no single ruin, so this variant gets the goal without a building name.
    if (m_idRuins == 0) {
        return FormatDescription(1, {std::to_string(m_requiredNumber)});
    }
    return FormatDescription(-1, {std::to_string(m_requiredNumber), BuildingText(m_idRuins)});
}

}  // namespace fd
