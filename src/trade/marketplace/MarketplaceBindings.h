#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The marketplace service (the single instance behind IMarketplaceService and its class) and the
// converters of its catalogue's models.
void MarketplaceBinds(ioc::Context& context);

}  // namespace fd
