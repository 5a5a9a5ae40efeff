#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The HUD is up: the flying balance items bind themselves to the counters of the balance panel.
class InitFlyingPanelSignal : public signals::Signal<> {};

}  // namespace fd
