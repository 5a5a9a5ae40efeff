#pragma once

#include "citylife/attentions/policies/BuildingAttentionPolicyOf.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"

namespace fd {

// The policy of ruins: the requirements they wait for (Take, Clear or Requirements), then their
// timer.
class RuinsAttentionPolicy final : public BuildingAttentionPolicyOf<IRuinMapObject> {
protected:
    void RunSteps(AttentionData& data) override;
};

}  // namespace fd
