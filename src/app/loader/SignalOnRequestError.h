#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class IErrorData;

// A failed request that leads to a popup; the loader panel listens.
class SignalOnRequestError : public signals::Signal<std::shared_ptr<IErrorData>> {};

}  // namespace fd
