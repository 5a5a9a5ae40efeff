#pragma once

#include "platform/signals/Signal.h"

namespace fd {

class MapObjectView;

// A view joined the views the dark focus mode keeps lit. Dispatched by the dark-mode service.
class DarkModeViewAddedSignal : public signals::Signal<MapObjectView*> {};

// A view left the views the dark focus mode keeps lit. Dispatched by the dark-mode service.
class DarkModeViewRemovedSignal : public signals::Signal<MapObjectView*> {};

}  // namespace fd
