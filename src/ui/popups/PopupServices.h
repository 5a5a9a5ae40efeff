#pragma once

#include "platform/ioc/ServiceFinder.h"

namespace fd {

// How a popup view reaches the services it acts through only when the player presses a button
// (the server's endpoint families, analytics): found then, on the main thread, so that a view made
// in a context whose server cannot be made (a test's scene) is still injected. Bound as a value by
// the popups' group.
class PopupServices final : public ioc::ServiceFinder {
public:
    using ServiceFinder::ServiceFinder;
};

}  // namespace fd
