#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// Bound, one instance each, and dispatched by nothing yet. What they will carry is not known, so
// they are declared without arguments.
class SignalOnProductTexturesLoadEnd : public signals::Signal<> {};
class SignalMergeFinished : public signals::Signal<> {};

}  // namespace fd
