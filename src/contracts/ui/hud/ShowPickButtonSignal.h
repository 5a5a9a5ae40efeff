#pragma once

#include "platform/signals/Signal.h"

namespace fd {

class MapObjectView;

// Shows the pick button over the map object view; the button collects the view's model
// (ICollectable::CollectMapBuilding) when pressed.
class ShowPickButtonSignal : public signals::Signal<MapObjectView*> {};
// The shown pick button over the view hid.
class HidePickButtonSignal : public signals::Signal<MapObjectView*> {};
// The pick button belongs to another view now.
class ChangeTargetPickButtonSignal : public signals::Signal<MapObjectView*> {};
// Shows the use-deposit button over the map object view; the button delivers the view's model to
// the consumer waiting for it.
class ShowUseDepositButtonSignal : public signals::Signal<MapObjectView*> {};
// The shown use-deposit button over the view hid.
class HideUseDepositButtonSignal : public signals::Signal<MapObjectView*> {};
// The use-deposit button belongs to another view now.
class ChangeTargetUseDepositButtonSignal : public signals::Signal<MapObjectView*> {};

}  // namespace fd
