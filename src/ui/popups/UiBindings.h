#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The popups' bindings: the popup helpers, the user report client, the popup signals and the
// no-video panel, the farm sector's mediator of the UI's mediator container, and the HUD's
// settings button's panel (so after the HUD's bindings). The scene's UI and popup managers are
// the context's values, bound before any subsystem binds.
void UIsBinds(ioc::Context& context);

}  // namespace fd
