#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The general tutorial switched the animation state of a character: its entity id and the state.
class SignalOnCharacterSwitchState : public signals::Signal<int, bool> {};

}  // namespace fd
