#pragma once

#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/BuildingConditionKinds.h"

namespace fd {

// The kinds that count one event of a world object whose id ("value_1", 0 any) matches, toward the
// goal ("value_2"); the saved state holds the id and the count. Requirement (id, goal, count).

// 111: rock partitions extracted (OnExtractRocksSignal).
class ClickOnRocksCondition : public BuildingKindConditionOf<IClickOnRocksCondition> {
public:
    ClickOnRocksCondition() : BuildingKindConditionOf(false) {}
    int IdRock() const override { return m_subject; }
    void IdRock(int value) override { m_subject = value; }
    int RequiredCount() const override { return m_requiredNumber; }
    void RequiredCount(int value) override { m_requiredNumber = value; }

    void StartEvaluateCondition() override;
    std::string Description() const override;
};

// 102: boosters applied to generator characters (SignalUseCoffee, sent before the server answers).
class UseCoffeeTimesCondition : public BuildingKindConditionOf<IUseCoffeeTimesCondition> {
public:
    UseCoffeeTimesCondition() : BuildingKindConditionOf(false) {}
    int IdBooster() const override { return m_subject; }
    void IdBooster(int value) override { m_subject = value; }
    int RequiredNumber() const override { return m_requiredNumber; }
    void RequiredNumber(int value) override { m_requiredNumber = value; }

    void StartEvaluateCondition() override;
    std::string Description() const override;
};

}  // namespace fd
