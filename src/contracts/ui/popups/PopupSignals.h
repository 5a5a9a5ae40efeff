#pragma once

#include "platform/signals/Signal.h"

namespace fd {

class BasePopupView;

// The popups' signals, bound by the popups' unit; code below the UI reads the view they carry
// through IPopupViewReader.

// A popup has begun to show; the argument is its view.
class PopupOpenedSignal : public signals::Signal<BasePopupView*> {};
// A popup has begun to hide; the argument is its view.
class PopupClosedSignal : public signals::Signal<BasePopupView*> {};

}  // namespace fd
