#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// A construction waiting for the player was cancelled: the build confirm panel closes and the
// editor panel puts the object back.
class SignalOnCancelConstruct : public signals::Signal<> {};

}  // namespace fd
