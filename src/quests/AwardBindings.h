#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// Every award kind, each a new injected object per request.
void AwardBinds(ioc::Context& context);

}  // namespace fd
