#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

class IMapObject;

// Achieved when RequiredCount ("value_3") chests were opened: map objects of kind Chest whose
// rewards were all collected, of the building type IdChest ("value_1") and the level Level
// ("value_2"), each 0 for any. The saved state carries the same three values (the third as the
// count). Requirement (IdChest, RequiredCount, count); description {0} RequiredCount and {1} the
// chest's name, or for any chest the variant text with {0} RequiredCount.
class OpenChestCondition final : public CountingCondition, public IOpenChestCondition {
public:
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }
    int IdChest() const override { return m_idChest; }
    void IdChest(int value) override { m_idChest = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override {
        return {m_idChest, m_requiredNumber, m_currentNumber};
    }
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IOpenChestCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    // "value_1" IdChest, "value_2" Level, "value_3" into `third`.
    void ReadValues(int& third);
    void OnClaimed(const std::shared_ptr<IMapObject>& mapObject, bool allCollected);

    int m_idChest = 0;
};

}  // namespace fd
