#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// The repair of a locked building of BuildingToRepairID ("value_1"), such as the seaport or the
// castle. Achieved at start when no building of that id on its sector's map is still locked with
// products to unlock (also when none stands there), else at the first repair of that id.
// Requirement (BuildingToRepairID, 1, 1 once achieved, else 0).
class RepairBuildingCondition : public CountingCondition, public IRepairBuildingCondition {
public:
    RepairBuildingCondition() : CountingCondition(false) {}

    Id_IMapObjectType BuildingToRepairID() const override { return m_buildingToRepair; }
    void BuildingToRepairID(Id_IMapObjectType value) override { m_buildingToRepair = value; }

    void InitServerBalanceData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override {
        return {m_buildingToRepair.Value(), 1, IsAchived() ? 1 : 0};
    }
    // {0} the building's name.
    std::string Description() const override {
        return FormatDescription(-1, {BuildingText(m_buildingToRepair.Value())});
    }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IRepairBuildingCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    // Whether no building of the id waits for its repair on its sector's map; false when the
    // catalogue has no building of the id or the maps cannot be read.
    bool NothingLeftToRepair() const;

    Id_IMapObjectType m_buildingToRepair;
};

}  // namespace fd
