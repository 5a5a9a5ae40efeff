#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The HUD view's part of the UI group: its panel model, its signals and its mediator.
void BindHudPanels(ioc::Context& context);

}  // namespace fd
