#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The application's own binding group, run after every other group: the bindings of application
// classes that groups of lower folders name but may not include. The eraser of the user's data
// (of the utilities group), what user reports tell of the game and the loader panel with its
// mediator and its place in the UI filter (of the UI group), the edit mode's panels (a unit above
// the UI group), and the reload that ends a graphics quality change (appended to the resources
// group's sequence, so the chain stays the change, then the reload).
void AppBinds(ioc::Context& context);

}  // namespace fd
