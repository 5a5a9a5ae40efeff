#pragma once

#include <memory>

#include "contracts/store/IStoreProduct.h"
#include "platform/signals/Signal.h"

namespace fd {

// A purchase of the store ended: the product and whether it was bought. Bound by the store.
class PurchaseFinishedSignal : public signals::Signal<std::shared_ptr<IStoreProduct>, bool> {};

}  // namespace fd
