#pragma once

#include "triggers/ConditionTrigger.h"

namespace fd::testing {

// A trigger that watches nothing: the test fires it through ConditionTriggeredSignal itself.
// Counts its deactivations.
class FakeTrigger final : public ConditionTrigger {
public:
    FakeTrigger() = default;
    explicit FakeTrigger(const fd::ConditionData& data) { SetData(data); }

    int deactivations = 0;

protected:
    void InitServerData() override {}
    void OnActivate() override {}
    void OnDeactivate() override { ++deactivations; }
    void IsCompleteOnActivate() override {}
};

}  // namespace fd::testing
