#pragma once

#include <functional>

#include "platform/signals/Signal.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

// Closes the tooltip the balance panel has open, if any.
class HideBalancePanelTooltipSignal : public signals::Signal<> {};
// Bound for panels that may come to tell the balance panel about the warehouse, the order desk and
// the counters; nothing dispatches or hears them yet.
class SignalWarehouseChangeState : public signals::Signal<bool> {};
class SignalCityOrderDeskChangeState : public signals::Signal<bool> {};
class SignalUpdateBalancePanelCounters : public signals::Signal<> {};
// Hands the balance panel's gems introduction a callback that takes the scene object to point at.
class SignalQueltgemsIntro : public signals::Signal<std::function<void(engine::GameObject*)>> {};

}  // namespace fd
