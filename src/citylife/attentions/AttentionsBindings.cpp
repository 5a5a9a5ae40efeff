/*
 * Runs the group's three binding steps on one context.
 */
#include "citylife/attentions/AttentionsBindings.h"

namespace fd {

void AttentionsBinds(ioc::Context& context) {
    BindAttentionServices(context);
    BindAttentionPolicies(context);
    BindAttentionComponents(context);
}

}  // namespace fd
