#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The products catalogue and the production signals.
void ProductsBinds(ioc::Context& context);

}  // namespace fd
