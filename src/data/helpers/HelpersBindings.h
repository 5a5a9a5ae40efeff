#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The records of this folder that the converters read into: a building's "unlock_products"
// (IProductsToUnlock and its entries, IProductsToUnlockItem), a new one per request.
void HelpersBinds(ioc::Context& context);

}  // namespace fd
