#pragma once

#include <typeindex>

#include "platform/signals/Signal.h"

namespace fd {

// Hides the panel whose view has this type (its mediator listens and hides it).
class HideWindowSignal : public signals::Signal<std::type_index> {};

}  // namespace fd
