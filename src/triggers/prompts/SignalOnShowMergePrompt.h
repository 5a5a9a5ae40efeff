#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// A drag or merge tip of the prompt service is about to show its two map objects: the idle merge
// cue puts out its glow. Dispatched by the prompt service.
class SignalOnShowMergePrompt : public signals::Signal<> {};

}  // namespace fd
