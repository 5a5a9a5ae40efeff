#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

struct CityLockedSector;

// A locked sub-sector was tapped (dispatched by the map's locked sectors and quest links); the
// sector may be null.
class SignalOnLockedSubSectorTap : public signals::Signal<std::shared_ptr<CityLockedSector>> {};

}  // namespace fd
