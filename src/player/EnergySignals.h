#pragma once

#include <string>

#include "platform/signals/Signal.h"

namespace fd {

// The signals of the energy regeneration, which the HUD's balance panel listens to.

// The remaining time of the running regeneration period, formatted; once a second.
class SignalOnEnergyTimerTick : public signals::Signal<std::string> {};
// Whether the regeneration countdown is to be shown.
class SignalUpdateEnergyTimerVisibility : public signals::Signal<bool> {};

}  // namespace fd
