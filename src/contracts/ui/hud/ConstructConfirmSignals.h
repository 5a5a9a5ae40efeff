#pragma once

#include "contracts/ui/hud/SignalOnCancelConstruct.h"
#include "contracts/ui/hud/SignalOnConfirmConstractInView.h"
#include "platform/signals/Signal.h"

namespace fd {

// What happened to the placement waiting in build mode, between the confirm panels, the
// constructors, the merge service, the building shop, the road panels and the tutorial. None
// carries data: listeners read the placement from the construction controller.

// The player cancelled the waiting placement (the cancel button, or the shop cancelling it).
class SignalOnCancelConstractInView : public signals::Signal<> {};
// The placement was closed without a confirmation (the close button, a handled move, a merge that
// took the placement over).
class SignalOnCloseConstractInView : public signals::Signal<> {};
// A confirmed placement was applied outside road editing; construct mode ends.
class SignalOnConfirmConstructSucceed : public signals::Signal<> {};
// The drawn roads were cancelled but road editing stays on.
class SignalOnCancelConstractWithoutExit : public signals::Signal<> {};
// The next camera focus on the placed object is to be skipped.
class SignalSkipFocusMapObj : public signals::Signal<> {};

}  // namespace fd
