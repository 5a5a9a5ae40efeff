#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

struct BaseEventData;

// Dispatched with the live event's base data when the server has a running event.
class SignalTheEventDataIsLoaded : public signals::Signal<std::shared_ptr<BaseEventData>> {};

}  // namespace fd
