#pragma once

#include "platform/signals/Signal.h"

namespace fd {

class MapObjectView;

// The player accepted a construction in the build confirm panel: the view being placed.
class SignalTutorialOnConfirmConstruct : public signals::Signal<MapObjectView*> {};
// The road tutorial shows (true) or hides (false) the build confirm panel's buttons.
class SignalChangeConfirmButtonTutorial : public signals::Signal<bool> {};

}  // namespace fd
