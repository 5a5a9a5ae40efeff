#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The not-enough-resources popup has been initialised for a showing (analytics hears it).
class SignalShowNotEnoughtResourcesPanel : public signals::Signal<> {};

}  // namespace fd
