#pragma once

#include <functional>

#include "platform/signals/Signal.h"

namespace fd {

struct CityTaxes;

// The city hall's tax account: the coins that accrue while the city hall runs, counted on the
// client second by second from the server's rate, and their collection through the server. Main
// thread only.
class ICityTaxesService {
public:
    ICityTaxesService() = default;
    ICityTaxesService(const ICityTaxesService&) = delete;
    ICityTaxesService& operator=(const ICityTaxesService&) = delete;
    virtual ~ICityTaxesService() = default;

    // Raised when the server answers a collection of the taxes, with the coins collected, before
    // they are added to the soft currency.
    virtual signals::Signal<int>& TaxesCollected() = 0;

    // The current taxes record (an empty one before the server's first), or null from doubles that
    // keep none. Answered by the taxes service of the running game; the default (none) serves the
    // doubles that do not ask it.
    virtual const fd::CityTaxes* CityTaxes() const { return nullptr; }

    // Raised whenever the record or its coin count changes. The default serves the doubles that do
    // not raise it.
    virtual signals::Signal<>& TaxesChanged() { return m_taxesChanged; }
    // Whether coins wait in the city hall.
    virtual bool AnyTaxesAccrued() const { return false; }
    // Empties the count at once and collects the coins through the server; the answer adds the
    // collected coins to the wallet and restarts accrual from the record it brings.
    virtual void Collect() {}
    // Asks the server for the record again; `onSuccess` (may be empty) runs after it is taken.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void LoadNewTaxes(std::function<void()> /*onSuccess*/) {}

private:
    signals::Signal<> m_taxesChanged;
};

}  // namespace fd
