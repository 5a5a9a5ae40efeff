#pragma once

#include <memory>
#include <string>

#include "contracts/quests/conditions/IConditionKinds.h"
#include "quests/conditions/CountingCondition.h"

namespace fd {

// Achieved when a power station finishes building (or an upgrade) at Level ("value_1") or above.
// It keeps no count: a restored one is achieved by its saved state, and a start of an achieved one
// only tells its owner again. Requirement (0, Level, Level once achieved, else 0).
class UpgradePowerStationCondition : public CountingCondition, public IUpgradePowerStationCondition {
public:
    UpgradePowerStationCondition() : CountingCondition(false) {}

    void InitServerBalanceData() override;
    void InitFromPrototype(const ICondition& prototype) override;
    void StartEvaluateCondition() override;
    Requirement GetConditionRequirement() const override { return {0, Level(), IsAchived() ? Level() : 0}; }
    // The kind's text, unformatted.
    std::string Description() const override { return FormatDescription(-1, {}); }

protected:
    std::shared_ptr<ICondition> GetNewConditionInstance() const override {
        return NewInstanceOf<IUpgradePowerStationCondition>();
    }
    void CopyMembers(ICondition& target) const override;
};

}  // namespace fd
