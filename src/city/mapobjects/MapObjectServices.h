#pragma once

#include <memory>

#include "platform/ioc/ServiceFinder.h"

namespace fd {

// How map object models reach the game's services (see ioc::ServiceFinder): models are made on
// worker threads while the catalogue or a city is read, so a model injects only this object, which
// the common bindings bind as a value, and looks up the services it uses (the timers, the grid
// blocker, the building service, the wallet ...) when it acts, on the main thread.
//
// A model can outlive the context (its view's scene object goes with the scene, after the
// context): one that must reach a service while it is destroyed keeps Lifetime() and asks only
// while it has not expired.
class MapObjectServices final : public ioc::ServiceFinder {
public:
    using ServiceFinder::ServiceFinder;

    // Expires when this finder goes, with the context's bound values.
    std::weak_ptr<const void> Lifetime() const { return m_lifetime; }

private:
    std::shared_ptr<const int> m_lifetime = std::make_shared<const int>(0);
};

}  // namespace fd
