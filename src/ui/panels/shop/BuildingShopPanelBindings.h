#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The building shop panel: its view template, mediator and the signals of its items and tooltips.
void BindBuildingShopPanel(ioc::Context& context);

}  // namespace fd
