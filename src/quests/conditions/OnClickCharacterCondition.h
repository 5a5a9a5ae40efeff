#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "platform/signals/Signal.h"
#include "quests/conditions/Condition.h"
#include "vocabulary/MapCharacterData.h"

namespace fd {

// Achieved by a tap on the attention of the map character IdCharacter ("value_1"), or by an
// answered claim at that character when it is a generator. It listens from the start in every
// state until achieved; a tap of another character (or of no character view) announces the
// progress. Requirement (id, 1, 1 when achieved else 0).
class OnClickCharacterCondition : public Condition, public IOnClickCharacterCondition {
public:
    int IdCharacter() const override { return m_idCharacter; }
    void IdCharacter(int value) override { m_idCharacter = value; }
    // The type of the character as last looked up at a claim.
    MapCharacterData::Type CharacterType() const { return m_characterType; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_idCharacter); }
    void InitServerStatesData() override;
    void InitLocalStateData() override {}
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {m_idCharacter, 1, IsAchived() ? 1 : 0}; }
    std::string Description() const override;
    void Dispose() override { m_listeners.DisconnectAll(); }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IOnClickCharacterCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    void Achieve();

    int m_idCharacter = 0;
    MapCharacterData::Type m_characterType = MapCharacterData::Type::None;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
