#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The warehouse upgrade panel shows the reward of a capacity upgrade.
class SignalWarehouseCapacityUpgrade : public signals::Signal<> {};

}  // namespace fd
