#pragma once

namespace fd::assets {
class TemplateRegistry;
}
namespace fd::ioc {
class Context;
}

namespace fd {

// The HUD's own bindings beside its panels' and flying rewards' groups: the build confirm panel
// (its shared model, the signals of the pending placement, the balance counters it sets, the panel
// with its mediator), which shown panels end a touch on the city, and the HUD's shared signals.
void HudBinds(ioc::Context& context);

// The HUD's templates built in code that the shipped content names: the long-tap ring and the
// attention bubble.
void RegisterHudTemplates(assets::TemplateRegistry& registry);

}  // namespace fd
