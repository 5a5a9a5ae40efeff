#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The attentions group: the attention registry, the attentions controller with its bubble pool,
// the attention signals, the policies and the named attention components.
void AttentionsBinds(ioc::Context& context);

// Its parts, each in its own file.
void BindAttentionServices(ioc::Context& context);    // registry, controller, pool, signals
void BindAttentionComponents(ioc::Context& context);  // "BuildingAttentionComponent" and its variants
void BindAttentionPolicies(ioc::Context& context);    // the policies' own services, if any

}  // namespace fd
