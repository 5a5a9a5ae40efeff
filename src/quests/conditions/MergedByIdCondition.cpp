/*
 * Counts merge results by building id. The goal comes from the balance data and the count from the
 * saved state, both under the same key. When evaluation starts, the view level is updated first
 * and the merge listener is then handed to StartCounting.
 */
#include "quests/conditions/MergedByIdCondition.h"

#include "city/mapobjects/MapBuilding.h"
#include "contracts/city/mapobjects/MergeSignals.h"

namespace fd {

void MergedByIdCondition::InitServerBalanceData() {
    ReadIntParameter("value_1", m_buildingId);
    ReadIntParameter("value_2", m_requiredNumber);
}

void MergedByIdCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadIntParameter("value_1", m_buildingId);
    // A saved 2 against a balance value of 5 gives 2 of 5; the goal itself is not touched here.
    ReadIntParameter("value_2", m_currentNumber);
}

void MergedByIdCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IMergedByIdCondition*>(&prototype)) {
        m_requiredNumber = same->RequiredNumber();
        m_buildingId = same->BuildingId();
    }
}

void MergedByIdCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IMergedByIdCondition*>(&target)) {
        // The count is not handed over with the goal and the id.
        same->RequiredNumber(m_requiredNumber);
        same->BuildingId(m_buildingId);
    }
}

void MergedByIdCondition::StartEvaluateCondition() {
    UpdateViewLevel();
    StartCounting([this] {
        ListenTo<SignalMergeCompleted>([this](const std::shared_ptr<MapBuilding>& building) {
            // The null test comes first because the id test dereferences the building.
            if (building == nullptr ||
                (m_buildingId != 0 && building->ObjectTypeID().Value() != m_buildingId)) {
                return;
            }
            CountOne();
        });
    });
}

std::string MergedByIdCondition::Description() const {
    return FormatDescription(-1, {std::to_string(m_requiredNumber), CatalogueName(m_buildingId, Level())});
}

}  // namespace fd
