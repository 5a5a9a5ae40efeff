#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The bazaar service (the single instance behind IBazaarService and its class) and the two signals
// of its purchases, which the bazaar's quest conditions hear.
void BazaarBinds(ioc::Context& context);

}  // namespace fd
