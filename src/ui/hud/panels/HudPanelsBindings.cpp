#include "ui/hud/panels/HudPanelsBindings.h"

#include "platform/ioc/Context.h"

namespace fd {

void BindHudPanels(ioc::Context& /*context*/) {}

}  // namespace fd
