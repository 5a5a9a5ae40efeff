#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "platform/signals/Signal.h"
#include "quests/conditions/Condition.h"

namespace fd {

// Achieved when the map character IdCharacter ("value_1") is visible: at the start when it is
// already, else when it is made visible. Another character made visible announces the progress.
// A saved id that is 0 or unreadable keeps the prototype's. Requirement (id, 1, 1 when achieved
// else 0).
class FindCharacterCondition : public Condition, public IFindCharacterCondition {
public:
    int IdCharacter() const override { return m_idCharacter; }
    void IdCharacter(int value) override { m_idCharacter = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_idCharacter); }
    void InitServerStatesData() override;
    void InitLocalStateData() override {}
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {m_idCharacter, 1, IsAchived() ? 1 : 0}; }
    std::string Description() const override;
    void Dispose() override { m_visible.Disconnect(); }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IFindCharacterCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    int m_idCharacter = 0;
    signals::ScopedConnection m_visible;
};

}  // namespace fd
