#pragma once

#include <memory>

#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "platform/signals/Signal.h"

namespace fd {

// A crop field's growing state changed. Bound, one instance; nothing dispatches it yet.
class OnChangeGrowingState : public signals::Signal<std::shared_ptr<ICropBuilding>> {};

}  // namespace fd
