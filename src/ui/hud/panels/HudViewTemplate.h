#pragma once

namespace fd::assets {
class TemplateRegistry;
}

namespace fd::ioc {
class MediationBinder;
}

namespace fd {

// Registers the HUD view's template ("HudView") unless the registry has one, and maps the HUD
// mediator to the UI mediator container.
void RegisterHudView(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder);

}  // namespace fd
