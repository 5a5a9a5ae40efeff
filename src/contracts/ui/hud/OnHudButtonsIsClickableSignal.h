#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// Makes the HUD's buttons clickable (true) or not (false), as while a panel covers the HUD.
class OnHudButtonsIsClickableSignal : public signals::Signal<bool> {};

}  // namespace fd
