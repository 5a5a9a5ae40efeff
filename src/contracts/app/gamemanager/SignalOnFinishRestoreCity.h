#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// Every sector map of the city was restored from the server.
class SignalOnFinishRestoreCity : public signals::Signal<> {};

}  // namespace fd
