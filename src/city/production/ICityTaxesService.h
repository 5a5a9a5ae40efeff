#pragma once

#include "platform/signals/Signal.h"

namespace fd {

struct CityTaxes;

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

    // The taxes record, or null before the server reported one. Answered by the taxes service of
    // the running game; the default (none) serves the doubles that do not ask it.
    virtual const fd::CityTaxes* CityTaxes() const { return nullptr; }
};

}  // namespace fd
