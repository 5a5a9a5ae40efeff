#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// A building of the edited layout went into the storage.
class SignalOnEditModeRemoveBuild : public signals::Signal<> {};
// The edited layout's happiness after a change.
class SignalOnEditModeHappinessUpdate : public signals::Signal<int> {};
// The storage or the layout changed; true: the layout can be saved.
class SignalOnEditModeStorageUpdate : public signals::Signal<bool> {};

}  // namespace fd
