#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// Shows (true) or hides (false) the HUD's bottom panel.
class OnHudBottomPanelIsVisibleSignal : public signals::Signal<bool> {};

}  // namespace fd
