#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The UI binding group of the game context: the UI filter (with the panel types of the UI's own
// folders), the popup helpers, the user report client, and the UI, popup and piece signals. The
// scene's UI and popup managers are the context's values, bound before any group runs; the panels
// of the application (the loader) and what reports tell of the game are bound by the application's
// own group.
void UIsBinds(ioc::Context& context);

}  // namespace fd
