#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// Signals of the panels' protocol that are bound, one instance each, and that nothing dispatches
// or hears yet.

// A skip price shown on a panel changed to the given amount.
class SignalOnSkipPriceChanged : public signals::Signal<int> {};
class SignalDisableStandardUICanvas : public signals::Signal<> {};
// While blocked, the back button opens no exit popup.
class SignalBlockExitGamePopup : public signals::Signal<> {};
class SignalUnBlockExitGamePopup : public signals::Signal<> {};
class SignalDisableButtonsInBuildingMode : public signals::Signal<> {};

}  // namespace fd
