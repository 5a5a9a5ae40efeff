#pragma once

#include "platform/engine/Component.h"

namespace fd {

// A component that only runs routines for an owner that is not a component itself (a command):
// the owner creates a scene object with it, starts its routines there and destroys the object
// when it ends, which stops them.
class RoutineHost final : public engine::Component {};

}  // namespace fd
