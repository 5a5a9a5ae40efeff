#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "camera/states/CameraBaseState.h"
#include "core/input/InputEnums.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "vocabulary/Vector3F.h"

namespace fd {

namespace input {
class Camera;
}
class GameCameraSettings;
class IConstructionController;
class IGameCameraDragSettings;
class IGameCameraModel;
class IInputController;
class InputLayerChecker;
class InterpolatedStaticPosition;
class MapBuilding;
class ResetBalanceCountersSignal;
class SignalCameraSwipe;
class SignalDragObject;
class SignalMergeCompleted;
class SignalMergeStarted;
class SignalMoveObjectEnd;
class SignalOnBuildingAutoSelect;
class SignalOnConstructControllerChangeState;
class SignalOnMapObjectChangedSelect;
class SignalOnMapObjectViewTap;
class SignalOnResetMergeFromMinishop;
class SignalOnRestartToOriginalPosition;
class SignalOnSwipeEnd;
class SignalOnTouchNotSwipeEnd;
struct ObjectDragSettings;

// A building is selected: the camera goes to it when its model asks for a focus on tap; the state
// ends when the selection does (watched each frame by a check that ends with the behaviour).
class CameraBuildingSelectedState : public CameraBaseState {
public:
    void Inject(ioc::Injector& in) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    bool IsSelected() const;
    void OnUnselected() { IsSelectingBuilding(false); }
    void OnMapObjectChangedSelect(MapObjectView* view, bool selected);
    void OnMapObjectViewTap(MapObjectView* view);

    SignalOnMapObjectChangedSelect* jSignalOnMapObjectChangedSelect = nullptr;  // not owned
    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;              // not owned

private:
    // The frame-stepped wait for the selection's end: it runs on after the state is left, until
    // the selection ends, and goes with the behaviour.
    signals::ScopedConnection m_selectionWait;
    signals::ConnectionGroup m_listeners;
};

// The camera follows a lifted building: a follow point trails the dragged position by at most
// MaxDistanceToDrag, the camera moves faster the farther the point is beyond MinDistanceToDrag,
// and a dragged position near the edge of the safe ellipse pulls the camera along.
class CameraMoveBuildingState : public CameraBaseState {
public:
    CameraMoveBuildingState();
    ~CameraMoveBuildingState() override;

    void Inject(ioc::Injector& in) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    std::optional<float> AutoZoom(float value) override;
    void OnInitialZoomFinished() override;
    virtual void OnExitedMergeLocation(bool flag);
    void OnReachedMergeLocation();

    void OnDragObject(engine::Vector3 position);
    void OnPreviewStateChanged(bool visible);
    void OnSignalOnConstructControllerChangeState(bool active);
    void OnRestartToOriginalPosition();

    // The drag record's values (0 or false without one); distances scale with CurrentZoom over
    // DefaultZoom (0 when the default zoom is not positive: the follow then moves nothing).
    bool CameraFollowsSelection() const;
    bool CameraFollowsCrops() const;
    float SmoothSpeedMult() const;
    float MinDistanceToDrag() const;
    float MaxDistanceToDrag() const;
    engine::Vector2 SpeedDragToCenter() const;
    float OuterEllipseRadius() const;
    float OuterEllipseSpeed() const;
    float OuterEllipseTrigger() const;
    float ScaleValue() const;

    // The follow point and the dragged position, world, on the camera plane.
    engine::Vector3 CenterPos() const { return _centerPos; }
    engine::Vector3 DraggedPosition() const { return MousePosition; }
    bool IsAutoFocusing() const { return _isAutoFocusing; }
    bool DidFinishInitialZoom() const { return _didFinishInitialZoom; }

    float _speedKeepDistance = 1.0f;
    float _objectPositionSmoothness = 8.0f;
    engine::Vector2 MinMaxValue{0.2f, 0.8f};

    IGameCameraDragSettings* jDragSettings = nullptr;                                           // not owned
    IConstructionController* jConstructionController = nullptr;                                 // not owned
    SignalDragObject* jSignalDragObject = nullptr;                                              // not owned
    SignalOnSwipeEnd* jSignalOnSwipeEnd = nullptr;                                              // not owned
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;  // not owned
    SignalOnRestartToOriginalPosition* jSignalOnRestartToOriginalPosition = nullptr;            // not owned
    SignalOnResetMergeFromMinishop* jSignalOnResetMergeFromMinishop = nullptr;                  // not owned

    // The frame step of the follow, public for the benchmarks.
    void KeepInView();
    void MoveCameraByMinMaxThresholds();
    void MoveCameraIfOutsideSafeZone(bool apply);
    void InitPosition();

protected:
    signals::ConnectionGroup m_listeners;

private:
    ObjectDragSettings* Record() const;
    engine::Vector3 ToCameraPlane(engine::Vector3 point) const;
    static engine::Vector3 ToCameraPlane(const input::Camera* camera, engine::Vector3 point);
    float GetScreenSpaceDistanceToObject() const;
    float GetScreenSpaceDistanceToObject(const input::Camera* camera) const;
    engine::Vector3 DirMulSpeed(engine::Vector3 direction) const;
    void MoveCameraToPosition(float k);
    float GetDistanceToOuterEdge(engine::Vector3 centre, engine::Vector3 point, float width, float height,
                                 engine::Vector3& direction) const;
    void SwipeCameraBackToTarget(MapObjectView* view);
    void WaitUntilCameraReachedTarget(MapObjectView* view, float duration);

    std::unique_ptr<InterpolatedStaticPosition> _positionObjInterpolated;
    std::unique_ptr<InterpolatedStaticPosition> _positionCamInterpolated;
    engine::Vector3 _centerPos;
    engine::Vector3 MousePosition;
    float _initialSSDistance = 0.0f;
    bool _didFinishInitialZoom = false;
    bool _isAutoFocusing = false;
    rx::SerialDisposable _onLocationReachedDisposable;
    signals::ScopedConnection m_preview;
};

// The follow state that also hears the merge start and completion of the moved building.
class CameraMoveBuildingNearState : public CameraMoveBuildingState {
public:
    void Inject(ioc::Injector& in) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnExitedMergeLocation(bool flag) override;

    void OnMergeStarted(MapObjectView* toUpgrade);
    void OnMergeCompleted();

    SignalMergeStarted* jSignalMergeStarted = nullptr;      // not owned
    SignalMergeCompleted* jSignalMergeCompleted = nullptr;  // not owned

private:
    signals::ConnectionGroup m_mergeListeners;
};

// The swipe step of one frame of border scrolling (the building-move and road states), `step`
// scaled down so that the camera, which a swipe moves by the step times the swipe factor of the
// current zoom, goes no faster than the drag settings' edge speed (`OuterEllipseSpeed`, world units
// a second at the default zoom and in proportion to the zoom beyond it). Without a positive speed,
// frame time or default zoom the step is left as it is.
engine::Vector3 CapBorderScroll(engine::Vector3 step, const GameCameraSettings& settings,
                                IGameCameraModel& model, float deltaTime);

// Border scrolling while a building is moved: a finger inside the screen's border zone scrolls the
// camera each frame by how far it went into the zone, at most at the edge speed (CapBorderScroll);
// a building that stops on a new cell has the camera fly back to it.
class CameraMoveBuildingDefaultState : public CameraBaseState {
public:
    void Inject(ioc::Injector& in) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    void OnMapObjectViewMoved(engine::Vector2Int cell);
    void OnRestartToOriginalPosition();
    void SwipeCameraBackToTarget(MapObjectView* view);

    IInputController* jInputController = nullptr;                                               // not owned
    SignalDragObject* jSignalDragObject = nullptr;                                              // not owned
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;  // not owned
    SignalOnRestartToOriginalPosition* jSignalOnRestartToOriginalPosition = nullptr;            // not owned
    SignalMoveObjectEnd* jSignalMoveObjectEnd = nullptr;                                        // not owned

private:
    engine::Vector3 _startInputPosition;
    engine::Vector2Int _startPos;
    bool _isCameraStationary = true;
    int _groundLayerMask = 0;
    signals::ConnectionGroup m_listeners;
};

// Roads are drawn or deleted: drags pan, and the border zone scrolls only while drawing.
class CameraBuildingRoadState : public CameraBaseState {
public:
    void Inject(ioc::Injector& in) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    void OnSignalOnConstructControllerChangeState(bool active);
    // The frame's border scroll for the touch's action and the finger's screen point (the zero
    // point: no finger): it scrolls only while roads are drawn or deleted.
    void ScrollAtBorder(InputCurrentAction action, engine::Vector3 finger);

    IInputController* jInputController = nullptr;                                               // not owned
    InputLayerChecker* jInputLayerChecker = nullptr;                                            // not owned
    IConstructionController* jConstructionController = nullptr;                                 // not owned
    SignalCameraSwipe* jSignalCameraSwipe = nullptr;                                            // not owned
    SignalOnTouchNotSwipeEnd* jSignalOnTouchNotSwipeEnd = nullptr;                              // not owned
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;  // not owned

private:
    bool _startMoveCamera = false;
    engine::Vector3 _startInputPosition;
    signals::ConnectionGroup m_listeners;
};

// The moved building is over its merge partner.
class CameraBuildingNearMergeState : public CameraBaseState {
public:
    void Inject(ioc::Injector& in) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    std::optional<float> AutoZoom(float value) override;

    void OnMergeStarted(MapObjectView* toUpgrade);
    void OnMergeCompleted();
    void OnExitedMergeLocation() { IsNearMergingBuilding(false); }

    engine::Vector2 MinMaxValue{0.2f, 0.8f};

    SignalMergeStarted* jSignalMergeStarted = nullptr;                  // not owned
    SignalMergeCompleted* jSignalMergeCompleted = nullptr;              // not owned
    ResetBalanceCountersSignal* jResetBalanceCountersSignal = nullptr;  // not owned

private:
    signals::ConnectionGroup m_listeners;
};

// A merge runs.
class CameraBuildingMergeState : public CameraBaseState {
public:
    void Inject(ioc::Injector& in) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    void OnMergeCompleted();
    void OnBuildingAutoSelect(const std::shared_ptr<IMapObject>& mapObject);

    SignalMergeCompleted* jSignalMergeCompleted = nullptr;              // not owned
    SignalOnBuildingAutoSelect* jSignalOnBuildingAutoSelect = nullptr;  // not owned

private:
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
