#include "citylife/attentions/policies/RuinsAttentionPolicy.h"

namespace fd {

AttentionData RuinsAttentionPolicy::CalculateAttention() { return AttentionData(); }

}  // namespace fd
