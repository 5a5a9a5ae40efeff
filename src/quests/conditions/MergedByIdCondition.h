#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Counts the buildings that merges (and dwelling upgrades) result in, of BuildingId ("value_1",
// 0: any building), up to RequiredNumber ("value_2"); the saved state keeps the count in
// "value_2". Requirement (BuildingId, RequiredNumber, count).
class MergedByIdCondition : public CountingCondition, public IMergedByIdCondition {
public:
    int RequiredNumber() const override { return m_requiredNumber; }
    void RequiredNumber(int value) override { m_requiredNumber = value; }
    int BuildingId() const override { return m_buildingId; }
    void BuildingId(int value) override { m_buildingId = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override {
        return {m_buildingId, m_requiredNumber, m_currentNumber};
    }
    // {0} the goal, {1} the catalogue name of (BuildingId, Level).
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IMergedByIdCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    int m_buildingId = 0;
};

}  // namespace fd
