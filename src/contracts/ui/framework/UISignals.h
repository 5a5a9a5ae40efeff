#pragma once

#include <any>
#include <typeindex>

#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "platform/signals/Signal.h"

namespace fd {

// The signals of the panel road. All are bound as single instances in the context and
// dispatched synchronously on the main thread.

// Opens the panel of a view type through its mediator; the argument is the panel's own business
// (a model, a building, a callback, or nothing) and reaches the mediator untouched.
class ShowWindowSignal : public signals::Signal<std::type_index, std::any> {};
// A mediator has shown its view.
class WindowOpenedSignal : public signals::Signal<std::type_index> {};
// A mediator's view has closed; releases the next queued panel.
class WindowClosedSignal : public signals::Signal<std::type_index> {};
// Asks the mediator of the type to draw its view above its siblings.
class SetWindowLastSiblingSignal : public signals::Signal<std::type_index> {};
// A panel has finished hiding; the argument is its view (never null).
class SignalOnHidePanel : public signals::Signal<UIPanelView*> {};

}  // namespace fd
