#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The city hall's taxes. Declared as far as the code built so far uses it.
class ICityTaxesService {
public:
    ICityTaxesService() = default;
    ICityTaxesService(const ICityTaxesService&) = delete;
    ICityTaxesService& operator=(const ICityTaxesService&) = delete;
    virtual ~ICityTaxesService() = default;

    // Raised when the server answers a collection of the taxes, with the coins collected, before
    // they are added to the soft currency.
    virtual signals::Signal<int>& TaxesCollected() = 0;
};

}  // namespace fd
