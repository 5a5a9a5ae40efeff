#pragma once

#include "platform/signals/Signal.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

// A terrain item (or a wall on the map) was tapped, with its visual id.
class SignalOnClickAdornmentItem : public signals::Signal<MapObjectId> {};

}  // namespace fd
