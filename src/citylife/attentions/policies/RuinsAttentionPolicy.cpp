/*
 * Adds the requirement attention first and the timer attention after it.
 */
#include "citylife/attentions/policies/RuinsAttentionPolicy.h"

namespace fd {

void RuinsAttentionPolicy::RunSteps(AttentionData& data) {
    AddRequirementAttention(data);
    AddTimerAttention(data);
}

}  // namespace fd
