#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Counts the buildings that merges result in whose catalogue subcategory is BuildingSubCategory
// ("value_1") and whose level is Level ("value_2"; neither value stands for any), up to
// RequiredCount ("value_3"); the saved state keeps the count in "value_3". Requirement
// (subcategory, RequiredCount, count).
class MergeBuildingBySubcategoryCondition : public CountingCondition,
                                            public IMergeBuildingBySubcategoryCondition {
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
    // The kind's text, unformatted.
    std::string Description() const override { return FormatDescription(-1, {}); }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IMergeBuildingBySubcategoryCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void ReadFilter();

    BuildingSubCategories m_subCategory = BuildingSubCategories::None;
};

}  // namespace fd
