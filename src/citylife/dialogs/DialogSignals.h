#pragma once

#include "contracts/citylife/BubbleSignals.h"
#include "platform/signals/Signal.h"

namespace fd {

// A speech bubble's dialog has run to its end; the argument is the bubble's data (its Id tells
// the bubbles apart).
class OnDialogFinishedSignal : public signals::Signal<BubbleServerData> {};

}  // namespace fd
