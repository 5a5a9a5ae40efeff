#pragma once

#include "citylife/attentions/BuildingAttentionPolicy.h"

namespace fd {

// The policy of ruins: the requirements they wait for and their timer.
class RuinsAttentionPolicy final : public BuildingAttentionPolicy {
public:
    AttentionData CalculateAttention() override;
};

}  // namespace fd
