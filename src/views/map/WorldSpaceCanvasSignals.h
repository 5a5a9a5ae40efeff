#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// A depth sort of a map's views has just started (not finished): the widgets over the map re-order
// themselves by the views' depths.
class UpdateWorldSpaceDepth : public signals::Signal<> {};

}  // namespace fd
