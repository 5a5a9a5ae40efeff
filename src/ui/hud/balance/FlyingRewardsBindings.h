#pragma once

namespace fd {

namespace ioc {
class Context;
}
namespace assets {
class TemplateRegistry;
}

// The flying reward items' part of the UI group: the flying object list and its executor, their
// signals, the flying item mediator, and the balance panel's model and headless view (shown at
// start-up, so that the items have counters to fly to).
void BindFlyingRewards(ioc::Context& context);

// The templates of the flying panel and of the balance view (the binding registers them when the
// context has a template registry).
void RegisterFlyingRewardTemplates(assets::TemplateRegistry& registry);

}  // namespace fd
