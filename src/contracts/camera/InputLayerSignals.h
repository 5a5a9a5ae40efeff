#pragma once

#include <memory>

#include "contracts/camera/SignalOnLockedSubSectorTap.h"
#include "platform/engine/Vector3.h"
#include "platform/input/Physics.h"
#include "platform/signals/Signal.h"
#include "vocabulary/Vector3F.h"

namespace fd {

namespace engine {
class GameObject;
}

class MapObjectView;
class NonPlayableBuildingView;
class IPlatformMapObject;
class IMapObject;

// The input signals of a touch on the city besides those of InputSignals.h. A position is a screen
// point (pixels, z = 0); a ground point is the world point under the finger on the ground layer.

// Every touch-down, before anything else is decided.
class SignalOnBeginTouch : public signals::Signal<> {};
// A touch-down on the ground that starts no road drawing or wall deletion.
class SignalOnTouchGround : public signals::Signal<> {};
// A touch-down on the object the construction controller holds (and a simulated long touch).
class BuildingDragBegin : public signals::Signal<> {};
// A tap on the ground, a plain road or a car; SignalOnTerrainTap follows with the hit.
class SignalOnGroundTap : public signals::Signal<> {};
class SignalOnTerrainTap : public signals::Signal<input::RaycastHit> {};
// A tap of a touch that began over the UI: the UI object selected then (or null).
class SignalOnUiTap : public signals::Signal<engine::GameObject*> {};
// A tap on a non-playable building.
class SignalOnNonPlayableBuildTap : public signals::Signal<NonPlayableBuildingView*> {};
// A scrolling finger moved: the move on the ground plane.
class SignalCameraSwipe : public signals::Signal<Vector3F> {};
// A road-drawing or road-deleting finger moved: its position.
class SignalOnSwipe : public signals::Signal<Vector3F> {};
// A dragging finger moved: the ground point (SignalMapObjectViewDrag follows with the view).
class SignalDragObject : public signals::Signal<engine::Vector3> {};
// A pinch frame (positive when the fingers close) and the pinch's end.
class SignalOnPinch : public signals::Signal<float> {};
class SignalOnPinchEnd : public signals::Signal<> {};
// The first signal of every release (SignalOnReleaseTouch follows once the state is cleared).
class SignalOnTouchNotSwipeEnd : public signals::Signal<> {};
// A required building was added to a platform.
class SignalOnPlatformDropped : public signals::Signal<IPlatformMapObject*, IMapObject*> {};
// A debug tap on a view (the building service removes its building).
class SignalOnMapObjectViewDebugTap : public signals::Signal<MapObjectView*> {};
class SignalOnMapObjectViewHold : public signals::Signal<MapObjectView*> {};
class SignalOnInputEnable : public signals::Signal<bool> {};
// A view waits for the server's answer about its object, and the wait's end.
class SignalStartWaitServerMapObjectView : public signals::Signal<MapObjectView*> {};
class SignalStopWaitServerMapObjectView : public signals::Signal<> {};
// The camera moved the map under a held finger: its release is no tap.
class SignalOnMapMovedUnderTouch : public signals::Signal<> {};
// A UI item (of the generator booster panel) began or stopped being dragged; long taps wait.
class OnItemDragStartedSignal : public signals::Signal<> {};
class OnItemDragEndedSignal : public signals::Signal<> {};

}  // namespace fd
