#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The player (or the quick build) confirms the placement of the held building; the confirm panels
// then confirm it with the construction controller.
class SignalOnConfirmConstractInView : public signals::Signal<> {};

}  // namespace fd
