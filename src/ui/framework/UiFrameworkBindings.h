#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The UI framework's bindings: the UI filter (the sets of panel types the UI rules read, which the
// panels' own units fill as they bind) and the window, panel and piece signals.
void UiFrameworkBinds(ioc::Context& context);

}  // namespace fd
