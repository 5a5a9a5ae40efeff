#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The split asks the drag-and-drop service to stop: it deactivates at once, even while the split
// keeps it from deactivating at the end of build mode.
class SignalDeactivateSplitService : public signals::Signal<> {};

}  // namespace fd
