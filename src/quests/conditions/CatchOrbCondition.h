#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Achieved after RequiredNumber ("value_2") orbs caught whose art id is OrbsType ("value_3", the
// exact text; empty counts every orb, and a record without it keeps the art id it has). The saved
// state carries the art id and the count. Below the goal each orb announces the progress.
class CatchOrbCondition : public CountingCondition, public ICatchOrbCondition {
public:
    const std::string& OrbsType() const override { return m_orbsType; }
    void OrbsType(std::string value) override { m_orbsType = std::move(value); }
    int RequiredNumber() const override { return m_requiredNumber; }
    void RequiredNumber(int value) override { m_requiredNumber = value; }

    void InitServerBalanceData() override;
    void InitServerStatesData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    std::string Description() const override;

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<ICatchOrbCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void ReadOrbsType();

    std::string m_orbsType;
};

}  // namespace fd
