#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// Dispatched when the game balance data has finished loading.
class GameDataLoadedSignal : public signals::Signal<> {};

}  // namespace fd
