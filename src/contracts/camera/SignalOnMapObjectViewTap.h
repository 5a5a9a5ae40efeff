#pragma once

#include "platform/signals/Signal.h"

namespace fd {

class MapObjectView;

// A map object view was tapped; dispatching it opens the object as a player's tap does.
class SignalOnMapObjectViewTap : public signals::Signal<MapObjectView*> {};

}  // namespace fd
