#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The signals of the store and the HUD.

// The offers changed.
class SignalOffersUpdated : public signals::Signal<> {};
// Disable the offers button.
class DisableOffersButtonSignal : public signals::Signal<> {};
// Show or hide the loading spinner.
class SignalLoadingSpinner : public signals::Signal<bool> {};
// The HUD is ready.
class SignalHudIsInitialized : public signals::Signal<> {};

}  // namespace fd
