#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Counts the ruins of IdRuins ("value_2", 0: any ruin) that are repaired completely, up to
// RequiredCount ("value_1"); ViewLevel ("value_3") is shown only. The saved state keeps the count
// in "value_1". Requirement (IdRuins, RequiredCount, the goal once achieved, else the count).
class CompletelyRepairRuinsCondition : public CountingCondition, public ICompletelyRepairRuinsCondition {
public:
    CompletelyRepairRuinsCondition() : CountingCondition(false) {}

    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }
    int IdRuins() const override { return m_idRuins; }
    void IdRuins(int value) override { m_idRuins = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override {
        return {m_idRuins, m_requiredNumber, IsAchived() ? m_requiredNumber : m_currentNumber};
    }
    // With a ruin id: {0} the goal, {1} the ruin's name; for any ruin the variant 1 with the goal.
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<ICompletelyRepairRuinsCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void ReadRuin();

    int m_idRuins = 0;
};

}  // namespace fd
