#pragma once

#include "platform/signals/Signal.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

// A product was delivered to a building's upgrade or to a locked sector (the tutorial's delivery
// step moves on to the next product).
class SignalOnUpgradeProductPushed : public signals::Signal<> {};
// The locked sector panel received a product: the slot that was delivered.
class SignalOnUpgradeProductPushedReturnObj : public signals::Signal<engine::GameObject*> {};

}  // namespace fd
