#pragma once

#include <string>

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

// The live event's HUD: its button on or off, the text of its timer, and a tap on its button.
class SignalEnableEventButton : public signals::Signal<bool> {};
class SignalSetEventTimerOnHud : public signals::Signal<std::string> {};
class SignalOpenTheEventPanel : public signals::Signal<> {};

}  // namespace fd
