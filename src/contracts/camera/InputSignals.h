#pragma once

#include <functional>

#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"

namespace fd {

class MapObjectView;

// The touch signals the input layer dispatches over map object views. Points are on the ground
// under the finger, in world space.

// A touch went down on a view.
class SignalMapObjectViewTouchDown : public signals::Signal<MapObjectView*, engine::Vector3> {};
// A view is being dragged.
class SignalMapObjectViewDrag : public signals::Signal<MapObjectView*, engine::Vector3> {};
// The touch was released.
class SignalOnReleaseTouch : public signals::Signal<> {};
// Dispatched right after SignalOnReleaseTouch, once every listener of the release has run.
class SignalOnAfterReleaseTouch : public signals::Signal<> {};
// A long tap on a view: the hold time, the ground point and the view.
class SignalOnLongTapMapObjectView : public signals::Signal<int, engine::Vector3, MapObjectView*> {};
// Moves the dragged object to a cell as a drag step would.
class SignalMoveDragObject : public signals::Signal<engine::Vector2Int> {};
// A drag that moved the held object ended on this cell.
class SignalMoveObjectEnd : public signals::Signal<engine::Vector2Int> {};
// A dragged view moved to another cell.
class MapObjectMovedSignal : public signals::Signal<MapObjectView*> {};
// A touch has rested on a movable view long enough for the long-tap ring to start filling over it
// (once per touch, right after a ring was taken from the world-space canvas); the action, when
// set, runs once the ring is full.
class SignalOnStartLongTapMapObjectView : public signals::Signal<MapObjectView*, std::function<void()>> {};
// The touch that started the ring turned into a swipe or ended before the long tap.
class SignalOnEndLongTapMapObjectView : public signals::Signal<> {};

}  // namespace fd
