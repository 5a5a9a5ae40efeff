#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The gift bubbles: the bubble service (under IBubbleService too), the bubble looks, the signals
// between the service, the spawner and the views, and the views' mediators.
void BubbleBinds(ioc::Context& context);

}  // namespace fd
