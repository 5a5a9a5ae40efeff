#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// A road-upgrade or mergeable info button hid.
class SignalHideInfoButton : public signals::Signal<> {};
// A road-upgrade button hid (after SignalHideInfoButton).
class SignalHideUpgradeHighlightButton : public signals::Signal<> {};

}  // namespace fd
