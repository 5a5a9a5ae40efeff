/*
 * Counts building upgrades that pass a kind and level filter. The filter comes from the balance
 * data, the saved state or a prototype and is kept behind BuildingType() and Level(). Once
 * started, two signals, a dwelling upgrade and a merge, both lead to OnUpgraded, which tests the
 * building and adds one.
 */
#include "quests/conditions/UpgradeBuildingByTypeCondition.h"

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// Each value is read into a local that starts with the present one, because the filter is reached
// through accessors; a value the read leaves untouched is written back unchanged.
void UpgradeBuildingByTypeCondition::ReadFilter() {
    int kind = static_cast<int>(BuildingType());
    ReadIntParameter("value_1", kind);
    BuildingType(static_cast<MapObjectintTypes>(kind));
    int level = Level();
    ReadIntParameter("value_2", level);
    Level(level);
}

void UpgradeBuildingByTypeCondition::InitServerBalanceData() {
    ReadFilter();
    ReadIntParameter("value_3", m_requiredNumber);
}

void UpgradeBuildingByTypeCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadFilter();
    // The key that holds the goal in the balance data holds the count here, so the goal has to
    // come from the balance data or a prototype.
    ReadIntParameter("value_3", m_currentNumber);
}

void UpgradeBuildingByTypeCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IUpgradeBuildingByTypeCondition*>(&prototype)) {
        m_requiredNumber = same->RequiredNumber();
        BuildingType(same->BuildingType());
        Level(same->Level());
    }
}

void UpgradeBuildingByTypeCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IUpgradeBuildingByTypeCondition*>(&target)) {
        same->RequiredNumber(m_requiredNumber);
        same->BuildingType(BuildingType());
        same->Level(Level());
    }
}

void UpgradeBuildingByTypeCondition::StartEvaluateCondition() {
    StartCounting([this] {
        ListenTo<SignalOnDwellingUpgrade>([this](const std::shared_ptr<IMapObject>& building) {
            if (building != nullptr) {
                OnUpgraded(*building);
            }
        });
        ListenTo<SignalOnMergePerform>([this](MapObjectView* /*kept*/, MapObjectView* consumed) {
            const auto model = consumed != nullptr ? consumed->MapObjectModel() : nullptr;
            // Only a building taken from the shop storage (no map id of the server yet) counts.
            if (model != nullptr && model->MapID().Value() < 0) {
                OnUpgraded(*model);
            }
        });
    });
}

void UpgradeBuildingByTypeCondition::OnUpgraded(const IMapObject& building) {
    // With Level 3 only a level 3 building passes, and level 4 is turned away. With Level 0 a
    // level 1 building is turned away and any from 2 on passes.
    if (Level() != 0 ? building.Level() != Level() : building.Level() < 2) {
        return;
    }
    if (BuildingType() != MapObjectintTypes::None && building.MapObjectType() != BuildingType()) {
        return;
    }
    CountOne();
}

std::string UpgradeBuildingByTypeCondition::Description() const {
    return FormatDescription(-1, {std::to_string(m_requiredNumber), MapObjectTypeText(BuildingType())});
}

}  // namespace fd
