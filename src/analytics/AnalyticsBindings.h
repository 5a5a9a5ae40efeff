#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The analytics binding group of the game context: the analytics signals, the analytics facade
// and manager, the authorisation and content-loading reports.
void AnalyticsBinds(ioc::Context& context);

}  // namespace fd
