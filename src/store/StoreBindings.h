#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The store's part of the common services: the offer validity flag, and the offer pictures
// fetched again on every SignalOffersUpdated.
void StoreBinds(ioc::Context& context);

}  // namespace fd
