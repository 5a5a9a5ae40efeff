#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

class IMapObject;

// Counts upgraded buildings of the map object kind BuildingType ("value_1", None: any kind) at
// Level ("value_2", 0: any level from 2 on), up to RequiredNumber ("value_3"); the saved state
// keeps the count in "value_3". An upgrade is a dwelling replaced by its next level, or a merge
// that consumed a building from the shop storage (the consumed building is the one tested); a
// merge of two buildings on the map does not count here. Requirement (BuildingType,
// RequiredNumber, count).
class UpgradeBuildingByTypeCondition : public CountingCondition, public IUpgradeBuildingByTypeCondition {
public:
    int RequiredNumber() const override { return m_requiredNumber; }
    void RequiredNumber(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override {
        return {static_cast<int>(BuildingType()), m_requiredNumber, m_currentNumber};
    }
    // {0} the goal, {1} the name of the kind.
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IUpgradeBuildingByTypeCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void ReadFilter();
    void OnUpgraded(const IMapObject& building);
};

}  // namespace fd
