#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// Dispatched by the last start-up step once the game has launched and the preloader is hidden.
class HidePreloaderAfterGameLaunchSignal : public signals::Signal<> {};

}  // namespace fd
