/*
 * Counts requirement drops onto ruins that pass a filter of ruin id and level. The goal and filter
 * come from the balance record or a prototype, while a saved-state record supplies the count and
 * the filter again. StartEvaluateCondition passes its subscription to StartCounting, and each
 * matching signal then goes to CountOne.
 */
#include "quests/conditions/DragRuinRequirementsCondition.h"

#include "contracts/camera/SignalDragRuinRequirement.h"

namespace fd {

void DragRuinRequirementsCondition::ReadRuin() {
    ReadIntParameter("value_2", m_idRuin);
    // The level is reached only through accessors here, so it is read into a local seeded with the
    // present value and then written back.
    int level = ViewLevel();
    ReadIntParameter("value_3", level);
    ViewLevel(level);
}

void DragRuinRequirementsCondition::InitServerBalanceData() {
    ReadIntParameter("value_1", m_requiredNumber);
    ReadRuin();
}

void DragRuinRequirementsCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    // Only the count is taken from this key; the goal keeps the value it already has.
    ReadIntParameter("value_1", m_currentNumber);
    ReadRuin();
}

void DragRuinRequirementsCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IDragRuinRequirementsCondition*>(&prototype)) {
        m_requiredNumber = same->RequiredCount();
        m_idRuin = same->IdRuin();
        ViewLevel(same->ViewLevel());
    }
}

void DragRuinRequirementsCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IDragRuinRequirementsCondition*>(&target)) {
        same->RequiredCount(m_requiredNumber);
        same->IdRuin(m_idRuin);
        same->ViewLevel(ViewLevel());
    }
}

void DragRuinRequirementsCondition::StartEvaluateCondition() {
    StartCounting([this] {
        ListenTo<SignalDragRuinRequirement>([this](int buildingId, int level) {
            // With ruin 12 and level 0, a drop (12, 3) counts and (13, 3) does not; with level 2,
            // (12, 3) is ignored too.
            if ((m_idRuin == 0 || buildingId == m_idRuin) && (ViewLevel() == 0 || level == ViewLevel())) {
                CountOne();
            }
        });
    });
}

std::string DragRuinRequirementsCondition::Description() const {
    const std::string goal = std::to_string(m_requiredNumber);
    // The id is tested first, so with id 0 a set level does not appear in the text.
    if (m_idRuin == 0) {
        return FormatDescription(2, {goal});
    }
    if (ViewLevel() != 0) {
        return FormatDescription(-1, {goal, CatalogueName(m_idRuin, ViewLevel()), ViewLevel()});
    }
    return FormatDescription(1, {goal, CatalogueName(m_idRuin, 0)});
}

}  // namespace fd
