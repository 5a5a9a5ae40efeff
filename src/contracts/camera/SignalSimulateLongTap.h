#pragma once

#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"

namespace fd {

class MapObjectView;

// The input layer treats the view as long-tapped at that finger position (a screen point) and
// starts dragging it.
class SignalSimulateLongTap : public signals::Signal<MapObjectView*, engine::Vector3> {};

}  // namespace fd
