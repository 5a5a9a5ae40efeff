#pragma once

#include "platform/signals/Signal.h"

namespace fd {

class MapObjectView;

// A sector's map view placed a road, wall, intercity road or paving tile view.
class SignalTutorialRoadCreate : public signals::Signal<MapObjectView*> {};
// A sector's map view removed one.
class SignalTutorialRoadRemove : public signals::Signal<MapObjectView*> {};

}  // namespace fd
