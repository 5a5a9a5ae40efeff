#pragma once

#include <memory>
#include <vector>

#include "camera/states/CameraBaseState.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Vector3F.h"

namespace fd {

class FinishApplicationInitSignal;
class SignalCameraSwipe;
class SignalOnBuildingAutoSelect;
class SignalOnCameraAutoSwipeStarted;
class SignalOnCameraSwiped;
class SignalOnConstructControllerChangeState;
class SignalOnMapObjectViewTap;
class SignalOnPinch;
class SignalOnPinchEnd;
class SignalOnReleaseTouch;
class SignalOnTouchGround;
class SignalOnTouchNotSwipeEnd;
class IConstructionController;

// Free play: drags pan, pinches zoom, taps select, and a finger held still on the ground for
// `_touchBackgroundTime` asks for the overview; construction mode starts a move or the road state.
class CameraPlayerState : public CameraBaseState {
public:
    void Inject(ioc::Injector& in) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    void OnDrag(Vector3F delta);
    void OnDragEnd();
    void OnZoom(float strength);
    void OnZoomFinish();
    void OnTouchGroundBegin();
    void OnTouchRelease();
    void OnMapObjectViewTap(MapObjectView* view);
    void OnBuildingAutoSelect(const std::shared_ptr<IMapObject>& mapObject);
    void OnSignalOnConstructControllerChangeState(bool active);

    float _touchBackgroundTime = 0.25f;
    float _touchBackgroundThreshold = 0.01f;

    SignalCameraSwipe* jSignalCameraSwipe = nullptr;                                            // not owned
    SignalOnTouchNotSwipeEnd* jSignalOnTouchNotSwipeEnd = nullptr;                              // not owned
    SignalOnPinch* jSignalOnPinch = nullptr;                                                    // not owned
    SignalOnPinchEnd* jSignalOnPinchEnd = nullptr;                                              // not owned
    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;                              // not owned
    SignalOnBuildingAutoSelect* jSignalOnBuildingAutoSelect = nullptr;                          // not owned
    SignalOnTouchGround* jSignalOnTouchGround = nullptr;                                        // not owned
    SignalOnReleaseTouch* jSignalOnReleaseTouch = nullptr;                                      // not owned
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;  // not owned
    SignalOnCameraAutoSwipeStarted* jSignalOnCameraAutoSwipeStarted = nullptr;                  // not owned
    SignalOnCameraSwiped* jSignalOnCameraSwiped = nullptr;                                      // not owned
    IConstructionController* jConstructionController = nullptr;                                 // not owned

private:
    void Select(const std::shared_ptr<IMapObject>& mapObject);
    void CancelPendingSelect();

    bool _isPushed = false;
    float _timePushed = 0.0f;
    Vector3F _positionPushed;
    std::shared_ptr<IMapObject> _objectToSelect;
    rx::SerialDisposable _buidlingAutoSelectHandler;
    // The once-only listeners that cancel a pending auto-select.
    signals::ConnectionGroup m_cancelPending;
    signals::ConnectionGroup m_listeners;
};

// The overview while a finger rests on the ground: zoomed out by `_zoomOffset` of the range (in
// from the outer limit), back to the saved zoom on leaving.
class CameraTouchBackgroundState : public CameraBaseState {
public:
    void Inject(ioc::Injector& in) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    void OnDrag(Vector3F delta);
    void OnTouchRelease();

    float _touchBackgroundThreshold = 0.01f;
    float _zoomOffset = 0.25f;

    SignalCameraSwipe* jSignalCameraSwipe = nullptr;        // not owned
    SignalOnReleaseTouch* jSignalOnReleaseTouch = nullptr;  // not owned

private:
    float _savedZoomValue = 0.0f;
    Vector3F _positionPushed;
    signals::ConnectionGroup m_listeners;
};

// Drags pan the camera, nothing else.
class CameraPanningState : public CameraBaseState {
public:
    void Inject(ioc::Injector& in) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    SignalCameraSwipe* jSignalCameraSwipe = nullptr;                // not owned
    SignalOnTouchNotSwipeEnd* jSignalOnTouchNotSwipeEnd = nullptr;  // not owned

private:
    signals::ConnectionGroup m_listeners;
};

// The loading state: left when the application's initialisation finishes.
class CameraWaitForLoadFinished : public CameraBaseState {
public:
    void Inject(ioc::Injector& in) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    void OnLoadFinished() { IsGameLoading(false); }

    FinishApplicationInitSignal* jFinishApplicationInitSignal = nullptr;  // not owned

private:
    signals::ScopedConnection m_listener;
};

// Selects the first object of the listed kinds that has a view and shows it at the largest zoom.
class CameraFocusOnTownHall : public CameraBaseState {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    std::vector<MapObjectintTypes> _mapObjectIntTypes;
};

// A state without behaviour of its own.
class CameraSystemState : public engine::StateMachineBehaviour {};

}  // namespace fd
