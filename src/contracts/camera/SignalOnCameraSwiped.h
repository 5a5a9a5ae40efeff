#pragma once

#include "platform/signals/Signal.h"
#include "vocabulary/Vector3F.h"

namespace fd {

// The camera was swiped; the argument is the swipe in world units.
class SignalOnCameraSwiped : public signals::Signal<Vector3F> {};

}  // namespace fd
