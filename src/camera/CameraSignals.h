#pragma once

#include "contracts/camera/CameraDuration.h"
#include "contracts/camera/CameraSwipeMode.h"
#include "platform/signals/Signal.h"
#include "vocabulary/Vector3F.h"

namespace fd {

// The camera's signals: the camera service dispatches the zoom, inertia and automatic-move ones for
// the camera view to apply; the input layer dispatches the manual ones.

// The camera's zoom (orthographic size) changed: a pinch step, a zoom inertia step or its end.
class ZoomCameraSignal : public signals::Signal<float> {};
// A swipe inertia step moved the camera to this position (also at the inertia's end).
class InertiaCameraSignal : public signals::Signal<Vector3F> {};
// An automatic zoom to the target zoom over the duration; `hard` cannot be interrupted by the player.
class StartCameraAutoZoomSignal : public signals::Signal<float, CameraDuration, bool> {};
// An automatic move to the target camera position; `hard` cannot be interrupted by the player.
class SignalOnAutoSwipeCamera : public signals::Signal<Vector3F, CameraSwipeMode, CameraDuration, bool> {};
// The player drags the map by hand.
class SignalOnManualSwipe : public signals::Signal<> {};
// The player pinches: one per pinch step, before the pinch signal.
class SignalOnManualZoom : public signals::Signal<> {};
// Switch the engine camera on or off.
class SignalEnableCamera : public signals::Signal<> {};
class SignalDisableCamera : public signals::Signal<> {};

// The camera view's signals.
// An automatic move was accepted and is about to start.
class SignalOnCameraAutoSwipeStarted : public signals::Signal<> {};
// A step of a fly was applied (also its last one).
class SignalOnCameraAutoSwipe : public signals::Signal<> {};
// A jump was applied, or a fly reached its target.
class SignalOnCameraAutoSwipeEnded : public signals::Signal<> {};
// The automatic zoom reached its target: its step, then its end.
class OnCameraAutoZoomedSignal : public signals::Signal<> {};
class SignalOnCameraAutoZoomEnded : public signals::Signal<> {};
// Bound, one instance; nothing dispatches it yet, and what it will carry is not known, so it is
// declared without arguments.
class SignalCameraIgnoreStartZoomOnce : public signals::Signal<> {};

}  // namespace fd
