#include "city/mapobjects/ProductsBindings.h"

#include "platform/ioc/Context.h"

namespace fd {

void ProductsBinds(ioc::Context& context) {
    static_cast<void>(context);
}

}  // namespace fd
