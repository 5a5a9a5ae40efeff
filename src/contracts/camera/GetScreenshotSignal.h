#pragma once

#include <functional>
#include <string>

#include "platform/signals/Signal.h"

namespace fd {

// Asks for a picture of what the city camera shows; the callback receives it as JSON text.
class GetScreenshotSignal : public signals::Signal<std::function<void(const std::string&)>> {};

}  // namespace fd
