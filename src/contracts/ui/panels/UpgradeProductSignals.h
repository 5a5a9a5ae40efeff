#pragma once

#include "contracts/ui/panels/UpgradeProductItems.h"
#include "platform/signals/Signal.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

// SignalOnUpgradeProductPushed (a product was delivered to a building's upgrade or to a locked
// sector; it carries the slot's card) is declared with the slot's interface.
// The locked sector panel received a product: the slot that was delivered.
class SignalOnUpgradeProductPushedReturnObj : public signals::Signal<engine::GameObject*> {};

}  // namespace fd
