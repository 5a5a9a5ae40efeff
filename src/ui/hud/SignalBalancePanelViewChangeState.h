#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// Shows (true) or hides (false) the HUD's balance panel.
class SignalBalancePanelViewChangeState : public signals::Signal<bool> {};

}  // namespace fd
