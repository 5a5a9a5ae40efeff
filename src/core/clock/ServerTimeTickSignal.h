#pragma once

#include <cstdint>

#include "platform/signals/Signal.h"

namespace fd {

// Once a second: the game clock's current server time in whole Unix seconds.
class ServerTimeTickSignal : public signals::Signal<std::int64_t> {};

}  // namespace fd
