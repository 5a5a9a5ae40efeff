#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The player opened a panel (a HUD button or a building's tap): the build confirm panel closes.
class PlayerOpenedPanelSignal : public signals::Signal<> {};

}  // namespace fd
