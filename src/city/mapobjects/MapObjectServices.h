#pragma once

#include "platform/ioc/ServiceFinder.h"

namespace fd {

// How map object models reach the game's services (see ioc::ServiceFinder): models are made on
// worker threads while the catalogue or a city is read, so a model injects only this object, which
// the common bindings bind as a value, and looks up the services it uses (the timers, the grid
// blocker, the building service, the wallet ...) when it acts, on the main thread.
class MapObjectServices final : public ioc::ServiceFinder {
public:
    using ServiceFinder::ServiceFinder;
};

}  // namespace fd
