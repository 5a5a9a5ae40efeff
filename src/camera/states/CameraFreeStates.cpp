/*
 * Turns touch, tap, zoom and construction signals into camera calls and into the inherited state
 * flags such as IsSelectingBuilding and IsTouchingGround. A state that listens connects on enter
 * and disconnects on exit, so its handlers run only while it is active. Inject has to come before
 * OnStateEnter, which dereferences the signal pointers unchecked. In free play a finger held still
 * raises IsTouchingGround; the touch-background state changes the zoom on enter, clears that flag
 * on a drag or release, and restores the zoom on exit. The remaining states pan, wait for the end
 * of loading, or jump to a first object.
 */
#include "camera/states/CameraFreeStates.h"

#include <algorithm>
#include <string>

#include "camera/CameraSignals.h"
#include "camera/GameCameraSettings.h"
#include "camera/states/StateMapIds.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/FinishApplicationInitSignal.h"
#include "contracts/camera/CameraDuration.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnCameraSwiped.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectStatus.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/rx/Observable.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/BuildingSource.h"

namespace fd {

namespace {

// Bounds of the zoom-back duration when the touch-background state is left: a tiny zoom difference
// still takes the minimum, a large one no more than the maximum.
constexpr float kMinReturnTime = 0.5f;
constexpr float kMaxReturnTime = 2.0f;
constexpr float kTooltipSelectDelay = 1.0f;

using camera_states::MapIdOf;

}  // namespace

// ---- CameraPlayerState ----

void CameraPlayerState::Inject(ioc::Injector& in) {
    CameraBaseState::Inject(in);
    in(jSignalCameraSwipe)(jSignalOnTouchNotSwipeEnd)(jSignalOnPinch)(jSignalOnPinchEnd)(jSignalOnMapObjectViewTap)(jSignalOnBuildingAutoSelect)(jSignalOnTouchGround)(jSignalOnReleaseTouch)(jSignalOnConstructControllerChangeState)(jSignalOnCameraAutoSwipeStarted)(jSignalOnCameraSwiped)(jConstructionController);
}

void CameraPlayerState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                     int layer) {
    CameraBaseState::OnStateEnter(animator, state, layer);
    InitializeFocus();
    _timePushed = 0.0f;
    _isPushed = false;
    // Emptying the group first keeps one listener per signal even if the state is entered twice
    // without an exit; doubled ones would swipe the camera twice per drag.
    m_listeners.DisconnectAll();
    m_listeners += jSignalCameraSwipe->AddListener([this](Vector3F delta) { OnDrag(delta); });
    m_listeners += jSignalOnTouchNotSwipeEnd->AddListener([this] { OnDragEnd(); });
    m_listeners += jSignalOnPinch->AddListener([this](float strength) { OnZoom(strength); });
    m_listeners += jSignalOnPinchEnd->AddListener([this] { OnZoomFinish(); });
    m_listeners +=
        jSignalOnMapObjectViewTap->AddListener([this](MapObjectView* view) { OnMapObjectViewTap(view); });
    m_listeners += jSignalOnBuildingAutoSelect->AddListener(
        [this](const std::shared_ptr<IMapObject>& mapObject) { OnBuildingAutoSelect(mapObject); });
    m_listeners += jSignalOnTouchGround->AddListener([this] { OnTouchGroundBegin(); });
    m_listeners += jSignalOnReleaseTouch->AddListener([this] { OnTouchRelease(); });
    m_listeners += jSignalOnConstructControllerChangeState->AddListener(
        [this](bool active) { OnSignalOnConstructControllerChangeState(active); });
}

// Measures how long the finger has rested. With the default limit of 0.25 and frames of 0.1 the
// sum goes 0.1, 0.2, 0.3, so the third frame raises IsTouchingGround.
void CameraPlayerState::OnStateUpdate(engine::Animator& /*animator*/,
                                      const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {
    if (!_isPushed) {
        // Nothing to count until a finger rests on the ground again.
        SetStateUpdateCalls(false);
        return;
    }
    _timePushed += DeltaTime();
    if (_timePushed > _touchBackgroundTime) {
        // Clearing the press first makes the flag go up once per touch; the next update then finds
        // no press and switches the update calls off.
        _isPushed = false;
        IsTouchingGround(true);
    }
}

void CameraPlayerState::OnStateExit(engine::Animator& /*animator*/,
                                    const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {
    // Only these listeners go: an auto-select still waiting on its timer stays armed after the
    // exit, together with the listeners that can cancel it.
    m_listeners.DisconnectAll();
}

void CameraPlayerState::OnDrag(Vector3F delta) {
    jGameCamera->Swipe(delta);
    // Sums the deltas since the touch began, so what counts is the net shift, not the path length:
    // a drag out and back adds up to nothing. The threshold is compared with the squared length,
    // so the default 0.01 means a shift of 0.1; two deltas of 0.06 along one axis give 0.0144 and
    // end the hold.
    _positionPushed = _positionPushed + delta;
    if (_positionPushed.SqrMagnitude() > _touchBackgroundThreshold) {
        _isPushed = false;
    }
}

void CameraPlayerState::OnDragEnd() {
    jGameCamera->SwipeEnd();
}

void CameraPlayerState::OnZoom(float strength) {
    // A pinch ends the hold, so that two fingers zooming are not also counted as a resting finger.
    _isPushed = false;
    jGameCamera->Zoom(strength);
}

void CameraPlayerState::OnZoomFinish() {
    jGameCamera->ZoomFinish();
}

void CameraPlayerState::OnTouchGroundBegin() {
    _isPushed = true;
    _timePushed = 0.0f;
    _positionPushed = Vector3F::Zero();
    // Needed on each touch, because OnStateUpdate turns its own calls off when no finger is
    // resting; without it the hold time would never grow.
    SetStateUpdateCalls(true);
}

void CameraPlayerState::OnTouchRelease() {
    _isPushed = false;
}

void CameraPlayerState::OnMapObjectViewTap(MapObjectView* view) {
    if (view == nullptr) {
        return;
    }
    const int id = MapIdOf(*view);
    // A negative id marks a view that can't be selected here; zero is a valid id.
    if (id >= 0 && CanSelect(view->MapObjectModel())) {
        IsSelectingBuilding(true);
        SelectedMapObjectId(id);
    }
}

// The object must not be null, as it is dereferenced at once.
void CameraPlayerState::Select(const std::shared_ptr<IMapObject>& mapObject) {
    IsSelectingBuilding(true);
    SelectedMapObjectId(mapObject->MapID().Value());
}

void CameraPlayerState::CancelPendingSelect() {
    // Setting an empty disposable disposes the timer subscription held before, so its callback no
    // longer runs. Harmless when nothing is pending.
    _buidlingAutoSelectHandler.Set({});
    m_cancelPending.DisconnectAll();
}

// Selects at once, except for an object whose source is BuyMenuTooltipClick, which waits for
// kTooltipSelectDelay. A refused object returns before anything is touched, so an earlier pending
// selection survives it.
void CameraPlayerState::OnBuildingAutoSelect(const std::shared_ptr<IMapObject>& mapObject) {
    if (!CanSelect(mapObject)) {
        return;
    }
    _objectToSelect = mapObject;
    // Has to run on both paths: an older timer reads _objectToSelect when it fires and would
    // select the new object a second time, and its cancel listeners would pile up.
    CancelPendingSelect();
    const auto* status = dynamic_cast<const IMapObjectStatus*>(mapObject.get());
    if (status == nullptr || status->Source() != BuildingSource::BuyMenuTooltipClick) {
        Select(mapObject);
        return;
    }
    // The timer callback captures this, so it also carries a weak reference to the liveness flag
    // and returns before touching a member once the flag is gone or false.
    std::weak_ptr<bool> alive = m_alive;
    _buidlingAutoSelectHandler.Set(
        rx::Timer(*jFrameHooks, kTooltipSelectDelay).Subscribe([this, alive](const rx::Unit&) {
            if (const auto live = alive.lock(); live == nullptr || !*live) {
                return;
            }
            // Drops just the cancel listeners, now that the wait is over; CancelPendingSelect
            // would also dispose the subscription whose callback is running.
            m_cancelPending.DisconnectAll();
            const auto* pending = dynamic_cast<const IMapObjectStatus*>(_objectToSelect.get());
            // The object may have been removed during the wait, so its status is asked again; one
            // without a status counts as still present.
            if (_objectToSelect != nullptr && (pending == nullptr || !pending->IsRemovedBuilding())) {
                Select(_objectToSelect);
            }
        }));
    // The next automatic move or swipe of the camera cancels the pending selection, once.
    const auto cancel = [this] { CancelPendingSelect(); };
    // Whichever signal comes first disconnects the other through CancelPendingSelect.
    m_cancelPending += jSignalOnCameraAutoSwipeStarted->AddOnce(cancel);
    m_cancelPending += jSignalOnCameraSwiped->AddOnce([cancel](Vector3F) { cancel(); });
}

void CameraPlayerState::OnSignalOnConstructControllerChangeState(bool active) {
    if (!active || jConstructionController == nullptr) {
        return;
    }
    // Road work is tested before the selected view, so it wins when both are present. With
    // neither, the flags stay as they are.
    if (jConstructionController->IsRoadBuildingMode() || jConstructionController->IsCreateRoad() ||
        jConstructionController->IsDeleteRoad()) {
        IsBuildingRoad(true);
        IsMovingBuilding(false);
        return;
    }
    if (MapObjectView* view = jConstructionController->SelectedObjectView()) {
        SelectedMapObjectId(MapIdOf(*view));
        IsBuildingRoad(false);
        IsMovingBuilding(true);
    }
}

// ---- CameraTouchBackgroundState ----

void CameraTouchBackgroundState::Inject(ioc::Injector& in) {
    CameraBaseState::Inject(in);
    in(jSignalCameraSwipe)(jSignalOnReleaseTouch);
}

void CameraTouchBackgroundState::OnStateEnter(engine::Animator& animator,
                                              const engine::AnimatorStateInfo& state, int layer) {
    CameraBaseState::OnStateEnter(animator, state, layer);
    const float current = jGameCameraModel->CurrentZoom();
    // If an automatic zoom is running, its target is saved rather than the value in passing, so
    // leaving this state ends where that zoom was heading and not halfway.
    _savedZoomValue =
        jGameCameraModel->IsAutoZoomInProgress() ? jGameCameraModel->AutoZoomTargetValue() : current;
    const float min = jGameCameraModel->MinZoom();
    const float max = jGameCameraModel->MaxZoom();
    // Position of the current zoom in its range, from 0 to 1; an empty range gives 0 instead of a
    // division by zero.
    const float t = max == min ? 0.0f : std::clamp((current - min) / (max - min), 0.0f, 1.0f);
    // With a range of 10 to 30 and an offset of 0.25, a zoom of 20 gives 0.5, then 0.75, so
    // zoomValue is 75. At 28 the sum 1.15 is clamped to 100, while at 30 the step goes inwards, to
    // 75, since there is no room left beyond the limit.
    const float next = t == 1.0f ? t - _zoomOffset : t + _zoomOffset;
    zoomValue = std::clamp(next, 0.0f, 1.0f) * 100.0f;
    _positionPushed = Vector3F::Zero();
    InitializeFocus();
    m_listeners.DisconnectAll();
    m_listeners += jSignalCameraSwipe->AddListener([this](Vector3F delta) { OnDrag(delta); });
    m_listeners += jSignalOnReleaseTouch->AddListener([this] { OnTouchRelease(); });
}

void CameraTouchBackgroundState::OnStateExit(engine::Animator& /*animator*/,
                                             const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {
    // The duration follows from the distance between the zoom at this moment and the saved one, so
    // leaving early, before the overview is reached, gives a shorter way back, within the two
    // bounds.
    CameraDuration duration = CameraDuration::TimeByZoom(jGameCameraModel->CurrentZoom(), _savedZoomValue,
                                                         jSettings->TimeToZoomRatio() * zoomCameraSpeed);
    duration.ClampToTime(kMinReturnTime, kMaxReturnTime);
    jGameCamera->AutoZoom(_savedZoomValue, duration, true, true);
    m_listeners.DisconnectAll();
}

// Unlike in free play the drag doesn't swipe the camera; it only adds up until the net shift
// passes the squared threshold and the overview ends.
void CameraTouchBackgroundState::OnDrag(Vector3F delta) {
    _positionPushed = _positionPushed + delta;
    if (_positionPushed.SqrMagnitude() > _touchBackgroundThreshold) {
        IsTouchingGround(false);
    }
}

void CameraTouchBackgroundState::OnTouchRelease() {
    IsTouchingGround(false);
}

// ---- CameraPanningState ----

void CameraPanningState::Inject(ioc::Injector& in) {
    CameraBaseState::Inject(in);
    in(jSignalCameraSwipe)(jSignalOnTouchNotSwipeEnd);
}

void CameraPanningState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                      int layer) {
    CameraBaseState::OnStateEnter(animator, state, layer);
    InitializeFocus();
    m_listeners.DisconnectAll();
    // The handlers go straight to the camera, so no tap, pinch or hold is heard in this state.
    m_listeners += jSignalCameraSwipe->AddListener([this](Vector3F delta) { jGameCamera->Swipe(delta); });
    m_listeners += jSignalOnTouchNotSwipeEnd->AddListener([this] { jGameCamera->SwipeEnd(); });
}

void CameraPanningState::OnStateExit(engine::Animator& /*animator*/,
                                     const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {
    m_listeners.DisconnectAll();
}

// ---- CameraWaitForLoadFinished ----

void CameraWaitForLoadFinished::Inject(ioc::Injector& in) {
    CameraBaseState::Inject(in);
    in(jFinishApplicationInitSignal);
}

void CameraWaitForLoadFinished::OnStateEnter(engine::Animator& animator,
                                             const engine::AnimatorStateInfo& state, int layer) {
    CameraBaseState::OnStateEnter(animator, state, layer);
    InitializeFocus();
    // OnLoadFinished clears IsGameLoading; the signal must fire after this state is entered to be
    // heard.
    m_listener = jFinishApplicationInitSignal->AddListener([this] { OnLoadFinished(); });
}

void CameraWaitForLoadFinished::OnStateExit(engine::Animator& /*animator*/,
                                            const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {
    m_listener.Disconnect();
}

// ---- CameraFocusOnTownHall ----

void CameraFocusOnTownHall::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                         int layer) {
    CameraBaseState::OnStateEnter(animator, state, layer);
    // The list order is the priority. One object is looked up per kind, and if it has no view the
    // search moves on to the next kind.
    for (const MapObjectintTypes kind : _mapObjectIntTypes) {
        const std::shared_ptr<IMapObject> found = jGameManager->FindMapObjectByType<IMapObject>(kind);
        if (found == nullptr || jGameManager->GetMapObjectView(found) == nullptr) {
            continue;
        }
        SelectedMapObjectId(found->MapID().Value());
        jGameCamera->ZoomTo(found, CameraSwipeMode::Jump, jGameCameraModel->MaxZoom(), std::nullopt, false);
        InitializeFocus();
        return;
    }
    // Reached only when no kind gave an object with a view, or the list is empty: nothing is
    // selected, the camera isn't moved and InitializeFocus isn't called. Kinds 3 and 7 are logged
    // as "3, 7".
    std::string kinds;
    for (const MapObjectintTypes kind : _mapObjectIntTypes) {
        kinds += (kinds.empty() ? "" : ", ") + std::to_string(static_cast<int>(kind));
    }
    Logging::Log(LoggingChannel::Camera, "None of the objects " + kinds + " were found!");
}

}  // namespace fd
