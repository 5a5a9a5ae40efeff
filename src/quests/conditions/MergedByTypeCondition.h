#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Counts the buildings that merges result in whose map object kind is BuildingType ("value_1",
// None: any kind), up to RequiredNumber ("value_2"); the saved state keeps the count in
// "value_2". Requirement (BuildingType, RequiredNumber, count).
class MergedByTypeCondition : public CountingCondition, public IMergedByTypeCondition {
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
        return NewInstanceOf<IMergedByTypeCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void ReadBuildingType();
};

}  // namespace fd
