#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The general tutorial has its step data: what waited for it may ask it now.
class OnTutorialInited : public signals::Signal<> {};

}  // namespace fd
