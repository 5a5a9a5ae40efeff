/*
 * Counts merge results of a given map object kind. The kind has no field in this class: reading,
 * copying, filtering and describing go through the inherited BuildingType accessors. Both data
 * readers load the kind first, then take the same key as the goal or as the count.
 */
#include "quests/conditions/MergedByTypeCondition.h"

#include "city/mapobjects/MapBuilding.h"
#include "contracts/city/mapobjects/MergeSignals.h"

namespace fd {

void MergedByTypeCondition::ReadBuildingType() {
    // Seeded with the current kind, so a value the read leaves alone survives the round trip
    // through int.
    int kind = static_cast<int>(BuildingType());
    ReadIntParameter("value_1", kind);
    BuildingType(static_cast<MapObjectintTypes>(kind));
}

void MergedByTypeCondition::InitServerBalanceData() {
    ReadBuildingType();
    ReadIntParameter("value_2", m_requiredNumber);
}

void MergedByTypeCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadBuildingType();
    ReadIntParameter("value_2", m_currentNumber);
}

void MergedByTypeCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IMergedByTypeCondition*>(&prototype)) {
        m_requiredNumber = same->RequiredNumber();
        BuildingType(same->BuildingType());
    }
}

void MergedByTypeCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IMergedByTypeCondition*>(&target)) {
        same->RequiredNumber(m_requiredNumber);
        same->BuildingType(BuildingType());
    }
}

void MergedByTypeCondition::StartEvaluateCondition() {
    StartCounting([this] {
        ListenTo<SignalMergeCompleted>([this](const std::shared_ptr<MapBuilding>& building) {
            // The kind is asked for at each merge, not captured at the start, so a kind set later
            // applies from the next merge on.
            if (building == nullptr ||
                (BuildingType() != MapObjectintTypes::None && building->MapObjectType() != BuildingType())) {
                return;
            }
            CountOne();
        });
    });
}

std::string MergedByTypeCondition::Description() const {
    return FormatDescription(-1, {std::to_string(m_requiredNumber), MapObjectTypeText(BuildingType())});
}

}  // namespace fd
