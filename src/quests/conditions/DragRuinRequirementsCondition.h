#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Counts the requirement buildings dropped onto ruins of IdRuin ("value_2", 0: any) at ViewLevel
// ("value_3", 0: any level), up to RequiredCount ("value_1"); the saved state keeps the count in
// "value_1". Requirement (IdRuin, RequiredCount, the goal once achieved, else the count).
class DragRuinRequirementsCondition : public CountingCondition, public IDragRuinRequirementsCondition {
public:
    DragRuinRequirementsCondition() : CountingCondition(false) {}

    int IdRuin() const override { return m_idRuin; }
    void IdRuin(int value) override { m_idRuin = value; }
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override {
        return {m_idRuin, m_requiredNumber, IsAchived() ? m_requiredNumber : m_currentNumber};
    }
    // For any ruin the variant 2 with the goal; with a ruin id and level {0} the goal, {1} the
    // catalogue name of the ruin at that level, {2} the level; with a ruin id alone the variant 1
    // with the goal and the ruin's catalogue name.
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IDragRuinRequirementsCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void ReadRuin();

    int m_idRuin = 0;
};

}  // namespace fd
