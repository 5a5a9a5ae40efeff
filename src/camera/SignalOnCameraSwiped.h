#pragma once

#include "core/types/Vector3F.h"
#include "platform/signals/Signal.h"

namespace fd {

// The camera was swiped; the argument is the swipe in world units.
class SignalOnCameraSwiped : public signals::Signal<Vector3F> {};

}  // namespace fd
