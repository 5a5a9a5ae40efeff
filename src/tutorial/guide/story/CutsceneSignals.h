#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The cut-scene panel's reports, each with the cut-scene's index. The panel dispatches the skip;
// the start and end belong to a skeletal playback the panel does not run, so nothing sends them.
class SignalOnCutsceneStarted : public signals::Signal<int> {};
class SignalOnCutsceneCompleted : public signals::Signal<int> {};
class SignalOnCutsceneSkipped : public signals::Signal<int> {};

}  // namespace fd
