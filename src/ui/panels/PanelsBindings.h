#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The panels' own bindings beside their shop and seaport groups: whether a tap may open a building
// panel now (IPanelOpeningGate), which the map views below the UI ask.
void PanelsBinds(ioc::Context& context);

}  // namespace fd
