#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// A touch release ended a swipe of the city camera.
class SignalOnSwipeEnd : public signals::Signal<> {};

}  // namespace fd
