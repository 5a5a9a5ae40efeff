#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

class IMapObjectsData;

// Counts the buildings of BuildingSubCategory ("value_1") that become unblocked at the last level
// of the catalogue, up to RequiredCount ("value_2"); each map object counts once, however often it
// is reported (every blocker change reports it). The saved state keeps the count in "value_2". Level (from
// the record or the prototype) only fills the description. Requirement (subcategory, RequiredCount, count).
class ReachLevelMaxByCategoryCondition : public CountingCondition, public IReachLevelMaxByCategoryCondition {
public:
    BuildingSubCategories BuildingSubCategory() const override { return m_subCategory; }
    void BuildingSubCategory(BuildingSubCategories value) override { m_subCategory = value; }
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override {
        return {static_cast<int>(m_subCategory), m_requiredNumber, m_currentNumber};
    }
    // {0} the count up to the goal, {1} the goal, {2} the subcategory's name, {3} Level.
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IReachLevelMaxByCategoryCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void ReadSubCategory();

    BuildingSubCategories m_subCategory = BuildingSubCategories::None;
    IMapObjectsData* m_catalogue = nullptr;  // kept once found
};

}  // namespace fd
