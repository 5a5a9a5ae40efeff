#pragma once

#include <functional>

#include "contracts/ui/popups/IPopupManager.h"
#include "platform/signals/Signal.h"
#include "vocabulary/Price.h"

namespace fd {

// Asks the player to buy the products a price lacks, through the not-enough-resources popup; the
// callback hears whether the popup ended with Ok.
class BuyProductsActionSignal : public signals::Signal<Price, std::function<void(bool)>> {};

// Buys the products of the price's products map for hard currency at once, when the player can pay
// (else the not-enough-money popup shows the shortage); the callback hears the result.
class BuyResoursesActionSignal : public signals::Signal<Price, std::function<void(PopupResult)>> {};

}  // namespace fd
