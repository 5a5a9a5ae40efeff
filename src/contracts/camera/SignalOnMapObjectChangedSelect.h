#pragma once

#include "platform/signals/Signal.h"

namespace fd {

class MapObjectView;

// A map object view was selected (true) or deselected (false).
class SignalOnMapObjectChangedSelect : public signals::Signal<MapObjectView*, bool> {};

}  // namespace fd
