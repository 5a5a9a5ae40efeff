#include "citylife/attentions/AttentionPolicyTable.h"
#include "citylife/attentions/AttentionsBindings.h"

namespace fd {

void BindAttentionPolicies(ioc::Context& /*context*/) {}

AttentionPolicyTable MakeAttentionPolicyTable() { return {}; }

}  // namespace fd
