#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "platform/signals/Signal.h"
#include "quests/conditions/Condition.h"

namespace fd {

// Achieved when the city has PopulationCountToAchive ("value_1") people: tested at the start and
// at each population update. The progress is announced only when the test's result changes, so
// a population that grows below the goal announces nothing. It keeps no progress of its own
// (the saved state is the base one). Requirement (0, count, count when achieved else the current
// population).
class PopulationAchivedCondition : public Condition, public IPopulationAchivedCondition {
public:
    int PopulationCountToAchive() const override { return m_populationCountToAchive; }
    void PopulationCountToAchive(int value) override { m_populationCountToAchive = value; }

    void InitServerBalanceData() override { ReadIntParameter("value_1", m_populationCountToAchive); }
    void InitLocalStateData() override {}
    // Copies the count only from a condition of this very class; kind and sector stay as read.
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override;
    std::string Description() const override;
    void Dispose() override { m_updated.Disconnect(); }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IPopulationAchivedCondition>();
    }
    void CopyMembers(ICondition& target) const override;

private:
    bool HasPopulation() const;
    void OnPopulationUpdated();

    int m_populationCountToAchive = 0;
    bool m_lastResult = false;
    signals::ScopedConnection m_updated;
};

}  // namespace fd
