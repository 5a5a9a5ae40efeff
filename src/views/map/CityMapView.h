#pragma once

#include "platform/engine/Component.h"

namespace fd {

// The scene object of one business sector's city map; its transform places the sector in the
// world.
class CityMapView : public engine::Component {};

}  // namespace fd
