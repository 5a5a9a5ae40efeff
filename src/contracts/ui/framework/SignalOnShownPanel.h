#pragma once

#include "platform/signals/Signal.h"

namespace fd {

class UIPanelView;

// A panel has finished showing; the argument is its view (never null).
class SignalOnShownPanel : public signals::Signal<UIPanelView*> {};

}  // namespace fd
