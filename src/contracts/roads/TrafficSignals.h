#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The traffic's navigation map was rebuilt from the roads.
class SignalOnRoadsUpdated : public signals::Signal<> {};
// The car views were taken off the roads (a frame after they went).
class SignalOnCarsUpdated : public signals::Signal<> {};
// A cars record was received and its cars were set up.
class SignalOnTrafficServiceReady : public signals::Signal<> {};

}  // namespace fd
