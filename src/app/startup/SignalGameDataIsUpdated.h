#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class IGameBalanceData;

// Dispatched each time one piece of balance data has been loaded.
class SignalGameDataIsUpdated : public signals::Signal<std::shared_ptr<IGameBalanceData>> {};

}  // namespace fd
