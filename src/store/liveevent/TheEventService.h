#pragma once

#include <memory>
#include <vector>

#include "contracts/store/ITheEventService.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class InjectionBinder;
}  // namespace ioc

// Binds the live event service under ITheEventService and its own class (in TheEventService.cpp),
// and the live event's signals.
void BindTheEventService(ioc::InjectionBinder& binder);

// The live event's signals that only the live event and its hint and upgrade panel hear.
class SignalPreEventEndHintTrigger : public signals::Signal<> {};
class SignalTheEventIsEnds : public signals::Signal<> {};

}  // namespace fd
