/*
 * Steers the game camera while a map building is selected, dragged, near a merge or merging, and
 * while roads are laid. On entry each state resets its focus and subscribes to signals; the
 * handlers write shared flags such as IsMovingBuilding and the selected map id, and exit drops the
 * listeners. The camera follows a dragged object in one of two ways: CameraMoveBuildingState
 * smooths towards the drag point every frame, while the default drag state scrolls only when the
 * finger is held at the screen border, a step the road state shares. A signal to return focuses
 * the camera on the object again, and the smoothing state suspends its own following until that
 * move is over.
 */
#include "camera/states/CameraBuildingStates.h"

#include <algorithm>
#include <cmath>

#include "camera/GameCameraSettings.h"
#include "camera/IGameCameraDragSettings.h"
#include "camera/input/InputLayerChecker.h"
#include "camera/states/StateMapIds.h"
#include "city/map/BuildingConstructor.h"
#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/rewards/ICollectable.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/CameraDuration.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/camera/SignalOnRestartToOriginalPosition.h"
#include "contracts/camera/SignalOnSwipeEnd.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectStatus.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "core/input/IInputController.h"
#include "core/input/InputTools.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/rx/Observable.h"
#include "views/map/MapViewSignals.h"
#include "views/map/StaticPositions.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/components/MapObjectSelect.h"

namespace fd {

namespace {

// Bounds the loop in KeepInView. When a jump has no length, for example with a frame time of 0,
// the distance never shrinks, and without this cap the loop would not end.
constexpr int kMaxKeepInViewJumps = 100;
// Vectors this short or shorter count as having no direction, which keeps DirectionOf from
// dividing by zero.
constexpr float kMinDirection = 1e-5f;
constexpr float kCameraSmoothness = 0.5f;
// Added to the duration of a focus move before following resumes, so the timer does not fire just
// ahead of the camera's arrival. A move of 0.4 is waited on for 0.5.
constexpr float kReturnMargin = 0.1f;

// Gives a vector of length 1, or the zero vector for a negligible input: (3, 4, 0) has length 5
// and becomes (0.6, 0.8, 0). Callers multiply the result by a distance, so a zero direction simply
// means no movement.
engine::Vector3 DirectionOf(const engine::Vector3& v) {
    const float length = v.Magnitude();
    return length <= kMinDirection ? engine::Vector3{} : v * (1.0f / length);
}

using camera_states::MapIdOf;

// Prefers the id held by the model and falls back to the id of the view when there is no model. A
// null view gives -1, and OnMapObjectViewTap likewise takes negative ids as no object.
int MapIdOfModel(const MapObjectView* view) {
    if (view == nullptr) {
        return -1;
    }
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    return model != nullptr ? model->MapID().Value() : MapIdOf(*view);
}

// The input controller gives the zero point when no finger is down: that is no finger in the zone
// (its viewport point would lie in the corner and scroll the camera with nobody touching).
bool FingerDown(const engine::Vector3& finger) {
    return finger.x != 0.0f || finger.y != 0.0f || finger.z != 0.0f;
}

// Crossing one side is enough, and the comparisons are strict. With a minimum of (0.1, 0.1) and a
// maximum of (0.9, 0.9), the point (0.95, 0.5) is in the zone while (0.9, 0.5) is not.
bool InBorderZone(const engine::Vector3& viewport, const GameCameraSettings& settings) {
    const engine::Vector2 max = settings.MaxSwipeObjectBorder();
    const engine::Vector2 min = settings.MinSwipeObjectBorder();
    return viewport.x > max.x || viewport.y > max.y || viewport.x < min.x || viewport.y < min.y;
}

// The displacement is measured from where the finger entered the zone, not from the previous
// frame, so a finger that has moved on and then holds still keeps scrolling the camera. A screen
// without size gives a zero step.
engine::Vector3 ScrollStep(const engine::Vector3& finger, const engine::Vector3& start, float screenWidth,
                           float screenHeight) {
    if (screenWidth <= 0.0f || screenHeight <= 0.0f) {
        return {};
    }
    return InputTools::ConvertDisplacement(finger - start, screenWidth, screenHeight);
}

// One frame of scrolling the camera while a finger holds in the border zone of the screen. While
// the finger is up or outside the zone `waiting` is set; the first frame in the zone takes `start`;
// each later one swipes the camera by the step from `start`, scaled by the settings' coefficient
// and the zoom and capped at the edge speed (CapBorderScroll). Gives the main camera when it swiped,
// else nullptr.
const input::Camera* ScrollAtBorderStep(engine::Vector3 finger, bool& waiting, engine::Vector3& start,
                                        IGameCamera& gameCamera, const GameCameraSettings& settings,
                                        IGameCameraModel& model, float deltaTime) {
    // Leaving the zone or lifting the finger arms `waiting` again, so the next visit measures from
    // its own entry point and not from a stale one.
    if (!FingerDown(finger) || !InBorderZone(gameCamera.ScreenToViewportPoint(finger), settings)) {
        waiting = true;
        return nullptr;
    }
    if (waiting) {
        waiting = false;
        start = finger;
        return nullptr;
    }
    const input::Camera* camera = input::Camera::Main();
    // `waiting` and `start` stay as they are here, so scrolling carries on from the same entry
    // point once a main camera exists.
    if (camera == nullptr) {
        return nullptr;
    }
    const engine::Vector3 step = ScrollStep(finger, start, static_cast<float>(camera->pixelWidth),
                                            static_cast<float>(camera->pixelHeight));
    gameCamera.Swipe(Vector3F::ConverterVect3(CapBorderScroll(
        step * (settings.SwipeObjectCoefficient() * model.CurrentZoom()), settings, model, deltaTime)));
    return camera;
}

}  // namespace

// Limits how far one border-scroll step may carry the camera. Take sensitivities 1 and 3 at zoom
// percent 0.5: the factor is 2, so a step of length 4 counts as a move of 8. With
// OuterEllipseSpeed 10, a zoom of twice the default and a frame time of 0.1, the most allowed is
// 10 * 2 * 0.1 = 2. The step is then scaled by 2 / 8 to length 1, keeping its direction.
engine::Vector3 CapBorderScroll(engine::Vector3 step, const GameCameraSettings& settings,
                                IGameCameraModel& model, float deltaTime) {
    const ObjectDragSettings* drag = settings.ObjectDragSettings().get();
    const float defaultZoom = model.DefaultZoom();
    // The comparisons are written as negated `>` so that NaN fails them too. Without a record, a
    // positive speed, a positive frame time or a positive default zoom there is no limit to work
    // out, and the step passes unchanged.
    if (drag == nullptr || !(drag->OuterEllipseSpeed > 0.0f) || !(deltaTime > 0.0f) ||
        !(defaultZoom > 0.0f)) {
        return step;
    }
    const float percent = std::clamp(model.CurrentZoomPercent(), 0.0f, 1.0f);
    const float factor = settings.SwipeSensitivityMin() +
                         (settings.SwipeSensitivityMax() - settings.SwipeSensitivityMin()) * percent;
    const float moved = step.Magnitude() * std::fabs(factor);
    const float most = drag->OuterEllipseSpeed * (model.CurrentZoom() / defaultZoom) * deltaTime;
    // A step within the limit is never stretched up to it. With a limit of zero or more, a zero
    // `moved` also returns here and so does not reach the division below.
    if (!std::isfinite(moved) || !std::isfinite(most) || moved <= most) {
        return step;
    }
    return step * (most / moved);
}

// ---- CameraBuildingSelectedState ----

void CameraBuildingSelectedState::Inject(ioc::Injector& in) {
    CameraBaseState::Inject(in);
    in(jSignalOnMapObjectChangedSelect)(jSignalOnMapObjectViewTap);
}

// Decides whether the selection still holds, asked once a frame by the wait set up in
// OnStateEnter. Debris that has become collectable counts as unselected even while its select
// component says otherwise, so the state is left for it.
bool CameraBuildingSelectedState::IsSelected() const {
    const MapObjectView* view = SelectedMapObjectView();
    if (view == nullptr) {
        return false;
    }
    const MapObjectSelect* select = view->SelectComponent();
    if (select == nullptr || !select->IsSelected()) {
        return false;
    }
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    const auto* collectable = dynamic_cast<const ICollectable*>(model.get());
    const bool isDebris = model != nullptr && model->MapObjectType() == MapObjectintTypes::Debris;
    return !(isDebris && collectable != nullptr && collectable->IsCollectable());
}

void CameraBuildingSelectedState::OnStateEnter(engine::Animator& animator,
                                               const engine::AnimatorStateInfo& state, int layer) {
    CameraBaseState::OnStateEnter(animator, state, layer);
    MapObjectView* view = SelectedMapObjectView();
    // With nothing selected the state gives up its flag at once and makes neither listeners nor a
    // wait.
    if (view == nullptr) {
        IsSelectingBuilding(false);
        return;
    }
    const std::shared_ptr<IMapObject> model = SelectedMapObject();
    const auto* status = dynamic_cast<const IMapObjectStatus*>(model.get());
    // Assigned on every entry and before InitializeFocus, so the choice made for the previous
    // object does not carry over. An object with no model or no status leaves it false.
    moveCameraToObject = status != nullptr && status->EnableCameraFocusOnTap();
    InitializeFocus();
    m_listeners.DisconnectAll();
    m_listeners += jSignalOnMapObjectChangedSelect->AddListener(
        [this](MapObjectView* changed, bool selected) { OnMapObjectChangedSelect(changed, selected); });
    m_listeners +=
        jSignalOnMapObjectViewTap->AddListener([this](MapObjectView* tapped) { OnMapObjectViewTap(tapped); });
    // A new entry's wait replaces an earlier one that is still running.
    m_selectionWait =
        jFrameHooks->OnPhase(engine::FramePhase::Update).AddListener([this](const engine::FrameTime&) {
            // OnMapObjectChangedSelect ignores deselection, so this frame-by-frame test is what
            // notices it. The wait disconnects itself after the first hit, which keeps
            // OnUnselected from being called again on each later frame.
            if (!IsSelected()) {
                OnUnselected();
                m_selectionWait.Disconnect();
            }
        });
}

void CameraBuildingSelectedState::OnStateExit(engine::Animator& /*animator*/,
                                              const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {
    m_listeners.DisconnectAll();
}

// Reacts only to something becoming selected. If that is another object, this state stops
// selecting; if it is the object already held, the select event means it was picked up, and the
// flag for moving is raised.
void CameraBuildingSelectedState::OnMapObjectChangedSelect(MapObjectView* view, bool selected) {
    if (!selected || view == nullptr) {
        return;
    }
    if (view != SelectedMapObjectView()) {
        IsSelectingBuilding(false);
        return;
    }
    // The id is stored before the moving flag is raised, so whatever reacts to the flag already
    // finds the right object.
    SelectedMapObjectId(MapIdOf(*view));
    IsMovingBuilding(true);
}

// Switches the selection to another object without leaving the state. A view with no valid id, or
// one that CanSelect refuses, leaves the current selection untouched.
void CameraBuildingSelectedState::OnMapObjectViewTap(MapObjectView* view) {
    if (view == nullptr) {
        return;
    }
    const int id = MapIdOf(*view);
    if (id >= 0 && CanSelect(view->MapObjectModel())) {
        IsSelectingBuilding(true);
        SelectedMapObjectId(id);
        // Runs last because the focus has to be set up with the new id already stored.
        // OnStateEnter is not run again for such a switch.
        InitializeFocus();
    }
}

// ---- CameraMoveBuildingState ----

CameraMoveBuildingState::CameraMoveBuildingState() = default;
CameraMoveBuildingState::~CameraMoveBuildingState() = default;

void CameraMoveBuildingState::Inject(ioc::Injector& in) {
    CameraBaseState::Inject(in);
    in(jDragSettings)(jConstructionController)(jSignalDragObject)(jSignalOnSwipeEnd)(jSignalOnConstructControllerChangeState)(jSignalOnRestartToOriginalPosition)(jSignalOnResetMergeFromMinishop);
}

// May be null. The readers below then answer false or zero, which turns camera following off
// instead of failing.
ObjectDragSettings* CameraMoveBuildingState::Record() const {
    return jDragSettings != nullptr ? jDragSettings->ObjectDragCameraSettings().ObjectDragSettings.get()
                                    : nullptr;
}

// Ratio of the current zoom to the default one, used to keep drag distances and speeds in
// proportion to what the screen shows. At zoom 8 with a default of 4 it is 2, so a minimum drag
// distance of 1.5 becomes 3. A default zoom that is not positive, or a result that is not finite,
// gives 0; both thresholds are then 0 and the camera stays at rest.
float CameraMoveBuildingState::ScaleValue() const {
    const float defaultZoom = jGameCameraModel->DefaultZoom();
    const float scale = defaultZoom > 0.0f ? jGameCameraModel->CurrentZoom() / defaultZoom : 0.0f;
    return std::isfinite(scale) ? scale : 0.0f;
}

bool CameraMoveBuildingState::CameraFollowsSelection() const {
    return Record() != nullptr && Record()->MoveObjectSmooth;
}
bool CameraMoveBuildingState::CameraFollowsCrops() const {
    return Record() != nullptr && Record()->MoveCropsSmooth;
}
float CameraMoveBuildingState::SmoothSpeedMult() const {
    return Record() != nullptr ? Record()->MoveObjectSmoothSpeedMult : 0.0f;
}
float CameraMoveBuildingState::MinDistanceToDrag() const {
    return Record() != nullptr ? Record()->MoveObjectMinDistToDrag * ScaleValue() : 0.0f;
}
float CameraMoveBuildingState::MaxDistanceToDrag() const {
    return Record() != nullptr ? Record()->MoveObjectMaxDistToDrag * ScaleValue() : 0.0f;
}
engine::Vector2 CameraMoveBuildingState::SpeedDragToCenter() const {
    return Record() != nullptr ? Record()->MoveObjectSpeedDragToCenter() * ScaleValue() : engine::Vector2{};
}
float CameraMoveBuildingState::OuterEllipseRadius() const {
    return Record() != nullptr ? Record()->OuterEllipseRadius * ScaleValue() : 0.0f;
}
float CameraMoveBuildingState::OuterEllipseSpeed() const {
    return Record() != nullptr ? Record()->OuterEllipseSpeed * ScaleValue() : 0.0f;
}
float CameraMoveBuildingState::OuterEllipseTrigger() const {
    return Record() != nullptr ? Record()->OuterEllipseTrigger * ScaleValue() : 0.0f;
}

engine::Vector3 CameraMoveBuildingState::ToCameraPlane(engine::Vector3 point) const {
    return ToCameraPlane(input::Camera::Main(), point);
}

// Projects a point along the view axis onto the plane through the camera by clearing its depth in
// camera space. Pointer, centre and camera positions must lie in this one plane before they are
// compared, or their differences would contain depth that cannot be seen on screen. Without a
// camera the point comes back unchanged.
engine::Vector3 CameraMoveBuildingState::ToCameraPlane(const input::Camera* camera, engine::Vector3 point) {
    if (camera == nullptr) {
        return point;
    }
    const engine::Transform& transform = camera->GetTransform();
    engine::Vector3 local = transform.InverseTransformPoint(point);
    local.z = 0.0f;
    return transform.TransformPoint(local);
}

float CameraMoveBuildingState::GetScreenSpaceDistanceToObject() const {
    return GetScreenSpaceDistanceToObject(input::Camera::Main());
}

// Distance in pixels from the middle of the screen to the smoothed object position. On a 1000 by
// 800 screen, an object at (800, 800) is 300 and 400 away, which gives 500. The fallback of 0 also
// ends the loop in KeepInView, as it is never above a recorded distance.
float CameraMoveBuildingState::GetScreenSpaceDistanceToObject(const input::Camera* camera) const {
    if (camera == nullptr || _positionObjInterpolated == nullptr) {
        return 0.0f;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(_positionObjInterpolated->GetPosition());
    const float dx = screen.x - static_cast<float>(camera->pixelWidth) * 0.5f;
    const float dy = screen.y - static_cast<float>(camera->pixelHeight) * 0.5f;
    return std::sqrt(dx * dx + dy * dy);
}

// Corrects the zoom only when it lies outside the band that MinMaxValue marks as fractions of the
// zoom range. With zooms from 2 to 10 and fractions 0.25 and 0.75 the band is 4 to 8: a value of 3
// zooms to 4, 9 zooms to 8, and 5 returns nullopt, so nothing moves.
std::optional<float> CameraMoveBuildingState::AutoZoom(float value) {
    const float min = jSettings->MinZoom();
    const float range = jSettings->MaxZoom() - min;
    const float lo = min + range * std::clamp(MinMaxValue.x, 0.0f, 1.0f);
    const float hi = min + range * std::clamp(MinMaxValue.y, 0.0f, 1.0f);
    if (value < lo) {
        return CameraBaseState::AutoZoom(lo);
    }
    if (value > hi) {
        return CameraBaseState::AutoZoom(hi);
    }
    return std::nullopt;
}

void CameraMoveBuildingState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                           int layer) {
    CameraBaseState::OnStateEnter(animator, state, layer);
    InitializeFocus();
    _didFinishInitialZoom = false;
    MapObjectView* view = SelectedMapObjectView();
    const engine::Vector3 start = view != nullptr ? view->GetTransform().Position() : engine::Vector3{};
    // Rebuilt on each entry so that smoothing starts at this object and does not glide over from
    // the last one. It has to exist before the pixel distance is measured further down, which
    // would otherwise read 0.
    _positionObjInterpolated = std::make_unique<InterpolatedStaticPosition>(_objectPositionSmoothness, start);
    m_listeners.DisconnectAll();
    m_listeners +=
        jSignalDragObject->AddListener([this](engine::Vector3 position) { OnDragObject(position); });
    m_listeners += jSignalOnSwipeEnd->AddListener([] {});
    m_listeners += jSignalOnConstructControllerChangeState->AddListener(
        [this](bool active) { OnSignalOnConstructControllerChangeState(active); });
    m_listeners += jSignalOnRestartToOriginalPosition->AddListener([this] { OnRestartToOriginalPosition(); });
    // Dropped before the view is examined, because the new view may have no animations component
    // and the subscription to the previous building would then live on.
    m_preview.Disconnect();
    if (view != nullptr) {
        if (BuildingAnimationsComponent* animations = view->BuildingAnimationsComponent()) {
            m_preview = animations->OnChangedPreviewVisibility.AddListener(
                [this](bool visible, const std::shared_ptr<IMapObject>&) { OnPreviewStateChanged(visible); });
        }
    }
    // With an opening zoom, only the pixel distance at its start is recorded, for KeepInView to
    // hold. The camera smoothing is set up later, in OnInitialZoomFinished, when the camera has
    // its final place.
    if (zoomCamera && !SkipMoveBuildingZoom()) {
        _initialSSDistance = GetScreenSpaceDistanceToObject();
        return;
    }
    // The skip request counts for one entry: OnMergeCompleted raises it and it is cleared here.
    // When zoomCamera is off there is no zoom to skip, and the request is left standing.
    if (zoomCamera) {
        _didFinishInitialZoom = true;
        SkipMoveBuildingZoom(false);
    }
    InitPosition();
}

// Ends the KeepInView phase; from the next update on the camera follows the drag by thresholds.
void CameraMoveBuildingState::OnInitialZoomFinished() {
    _didFinishInitialZoom = true;
    InitPosition();
}

// Starts following from rest. The smoothed camera position begins where the camera is, and the
// pointer begins on the object, so nothing leaps when the first frame is handled.
void CameraMoveBuildingState::InitPosition() {
    const input::Camera* camera = input::Camera::Main();
    const engine::Vector3 cameraPosition =
        camera != nullptr ? camera->GetTransform().Position() : engine::Vector3{};
    _positionCamInterpolated =
        std::make_unique<InterpolatedStaticPosition>(kCameraSmoothness, cameraPosition);
    if (SelectedMapObjectView() != nullptr && _positionObjInterpolated != nullptr) {
        MousePosition = ToCameraPlane(_positionObjInterpolated->GetPosition());
    }
    // Centre and pointer coincide, so the offset is zero and the thresholds see no drag until the
    // pointer moves.
    _centerPos = ToCameraPlane(MousePosition);
}

void CameraMoveBuildingState::OnStateUpdate(engine::Animator& /*animator*/,
                                            const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {
    // While the camera travels back to its target, that move owns the camera, and following would
    // fight it. When the settings follow neither crops nor other objects, the update has nothing
    // to do.
    if (_isAutoFocusing || (!CameraFollowsCrops() && !CameraFollowsSelection())) {
        return;
    }
    MapObjectView* view = SelectedMapObjectView();
    // The selected id may no longer lead to a view, so the object held by the building constructor
    // is adopted and its id stored. If there is none either, nothing is being moved and the flag
    // is cleared.
    if (view == nullptr) {
        view = jBuildingConstructor->SelectedObjectView();
        if (view == nullptr) {
            IsMovingBuilding(false);
            return;
        }
        SelectedMapObjectId(MapIdOf(*view));
    }
    if (_positionObjInterpolated == nullptr) {
        _positionObjInterpolated = std::make_unique<InterpolatedStaticPosition>(
            _objectPositionSmoothness, view->GetTransform().Position());
    }
    // The target is set before the smoothing advances, so this frame's step already heads for the
    // object's present position.
    _positionObjInterpolated->SetPosition(view->GetTransform().Position());
    _positionObjInterpolated->Update(DeltaTime());
    if (zoomCamera && !_didFinishInitialZoom) {
        KeepInView();
        return;
    }
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    const bool isCrop = model != nullptr && model->MapObjectType() == MapObjectintTypes::AgriculturalField;
    // The earlier test passes if either kind may be followed; here the flag for the actual kind
    // decides. With only crops enabled, a dragged house stops at this point and a field goes on.
    if (isCrop ? !CameraFollowsCrops() : !CameraFollowsSelection()) {
        return;
    }
    // The order matters: this call creates the camera smoothing if it is missing and gives it the
    // pointer as its target. The safe-zone step that follows relies on both.
    MoveCameraByMinMaxThresholds();
    MoveCameraIfOutsideSafeZone(true);
}

// Holds the object no further from the screen centre than it was when the opening zoom began. The
// camera jumps towards it in small steps until the distance fits: with a frame time of 0.02 and a
// keep speed of 5 each jump is 0.1 units, so one frame covers at most 100 * 0.1 = 10 units.
void CameraMoveBuildingState::KeepInView() {
    if (_positionObjInterpolated == nullptr) {
        return;
    }
    // The main camera is looked up once: finding it searches the scene.
    const input::Camera* camera = input::Camera::Main();
    for (int jump = 0;
         jump < kMaxKeepInViewJumps && GetScreenSpaceDistanceToObject(camera) > _initialSSDistance; ++jump) {
        // Read afresh on each pass, since the previous jump has shifted the camera.
        const engine::Vector3 c = ToCameraPlane(camera, jGameCameraModel->Position());
        const engine::Vector3 o = ToCameraPlane(camera, _positionObjInterpolated->GetPosition());
        const engine::Vector3 dir = DirectionOf(o - c);
        jGameCamera->SwipeTo(Vector3F::ConverterVect3(c + dir * (DeltaTime() * _speedKeepDistance)),
                             CameraSwipeMode::Jump, std::nullopt, true);
    }
}

// Treats the drag as a leash between `_centerPos` and the pointer. With thresholds 1 and 5, an
// offset of 0.5 leaves the camera alone and an offset of 3 gives k = (3 - 1) / (5 - 1) = 0.5. An
// offset of 8 first pulls the centre to 5 behind the pointer, and k is then 1.
void CameraMoveBuildingState::MoveCameraByMinMaxThresholds() {
    if (_positionCamInterpolated == nullptr) {
        InitPosition();
    }
    _positionCamInterpolated->SetPosition(MousePosition);
    if (input::Camera::Main() == nullptr) {
        return;
    }
    const float max = MaxDistanceToDrag();
    const float min = MinDistanceToDrag();
    engine::Vector3 offset = MousePosition - _centerPos;
    float g = offset.Magnitude();
    engine::Vector3 dir = DirectionOf(offset);
    if (g >= max) {
        // The centre is projected back onto the camera plane, which can change the offset
        // slightly, so its length and direction are worked out again from the new centre.
        _centerPos = ToCameraPlane(MousePosition - dir * max);
        offset = MousePosition - _centerPos;
        g = offset.Magnitude();
        dir = DirectionOf(offset);
    }
    if (g >= min) {
        // Equal thresholds would divide by zero, so k is set to 0 and the camera does not move.
        const float k = max == min ? 0.0f : std::clamp((g - min) / (max - min), 0.0f, 1.0f);
        MoveCameraToPosition(k);
        // The centre creeps after the pointer, faster the larger k is. When the pointer rests, the
        // offset therefore shrinks, k falls with it and the camera eases to a stop.
        _centerPos = ToCameraPlane(_centerPos + DirMulSpeed(dir) * (DeltaTime() * k));
    } else {
        MoveCameraToPosition(0.0f);
    }
}

// Scales a world direction by separate speeds for the camera's own horizontal and vertical axes,
// by turning it into camera space and back again. A camera-space direction of (0.6, 0.8) with
// speeds (2, 1) becomes (1.2, 0.8). Depth is not scaled.
engine::Vector3 CameraMoveBuildingState::DirMulSpeed(engine::Vector3 direction) const {
    const input::Camera* camera = input::Camera::Main();
    if (camera == nullptr) {
        return {};
    }
    const engine::Quaternion rotation = camera->GetTransform().Rotation();
    engine::Vector3 local = rotation.Inverse() * direction;
    const engine::Vector2 speed = SpeedDragToCenter();
    local.x *= speed.x;
    local.y *= speed.y;
    return rotation * local;
}

void CameraMoveBuildingState::MoveCameraToPosition(float k) {
    if (_positionCamInterpolated == nullptr) {
        return;
    }
    // k scales the time given to the smoothing, not the distance, so a small k means a slower
    // approach to the same target. A multiplier of 0 freezes the camera.
    _positionCamInterpolated->Update(DeltaTime() * std::clamp(k, 0.0f, 1.0f) * SmoothSpeedMult());
    if (k > 0.0f) {
        // Uses a jump because the smoothing has already been done by the interpolated position; a
        // second easing on top would lag behind the object.
        jGameCamera->SwipeTo(jGameCamera->GetVector2fFromStaticPosition(*_positionCamInterpolated),
                             CameraSwipeMode::Jump, std::nullopt, true);
    }
}

// Signed distance from the point to the safe-zone ellipse around the centre, positive outside and
// negative inside. With half-axes 8 and 4, a point 10 to the right gives 10 - 8 = 2, and a point 3
// above gives 3 - 4 = -1. `direction` receives the unit direction in camera space, or zero when
// there is no camera.
float CameraMoveBuildingState::GetDistanceToOuterEdge(engine::Vector3 centre, engine::Vector3 point,
                                                      float width, float height,
                                                      engine::Vector3& direction) const {
    const input::Camera* camera = input::Camera::Main();
    direction = {};
    if (camera == nullptr) {
        return 0.0f;
    }
    const engine::Quaternion rotation = camera->GetTransform().Rotation();
    direction = DirectionOf(rotation.Inverse() * (point - centre));
    // Both half-axes are positive here (the caller leaves a safe zone without size alone).
    const float angle = std::atan2(direction.y / (height / width), direction.x);
    // The angle was corrected by the ratio of the axes, so this edge point lies on the same ray as
    // the point being measured. For half-axes 8 and 4 and the direction (0.6, 0.8), the edge is at
    // about (2.81, 3.75), which keeps the ratio of 3 to 4. The plain angle would land on another
    // ray.
    const engine::Vector3 edge =
        rotation * engine::Vector3{std::cos(angle) * width, std::sin(angle) * height, 0.0f};
    return (point - centre).Magnitude() - edge.Magnitude();
}

void CameraMoveBuildingState::MoveCameraIfOutsideSafeZone(bool apply) {
    const input::Camera* camera = input::Camera::Main();
    if (camera == nullptr || camera->pixelHeight <= 0) {
        return;
    }
    const float aspect = static_cast<float>(camera->pixelWidth) / static_cast<float>(camera->pixelHeight);
    const float size = camera->orthographicSize;
    // The orthographic size is half the visible height, so the radius works as a fraction of the
    // half screen. A radius of 0.8 with size 5 and aspect 2 gives half-axes of 8 and 4.
    const float width = OuterEllipseRadius() * size * aspect;
    const float height = OuterEllipseRadius() * size;
    // A safe zone without size has no edge to measure from: it pulls the camera nowhere.
    if (!(width > 0.0f) || !(height > 0.0f) || !std::isfinite(width) || !std::isfinite(height)) {
        return;
    }
    engine::Vector3 u;
    const float d = GetDistanceToOuterEdge(camera->GetTransform().Position(), ToCameraPlane(MousePosition),
                                           width, height, u);
    // The trigger brings the pull forward, before the edge is reached. With a trigger of 1, a
    // point 0.5 inside the edge gives -0.5 + 1 = 0.5 and already pulls, while one 2 inside gives
    // -1 and does not.
    if (apply && d + OuterEllipseTrigger() >= 0.0f) {
        _centerPos =
            _centerPos - engine::Vector3{u.x, u.y * aspect, u.z} * (OuterEllipseSpeed() * DeltaTime());
        _centerPos = ToCameraPlane(_centerPos);
        // Full rate, whatever smaller k the threshold step chose in this frame, so an object near
        // the screen edge is caught up with.
        MoveCameraToPosition(1.0f);
    }
}

// Only records where the drag is; the camera itself moves in OnStateUpdate. Drag points are
// ignored unless the object is selected and build mode is on, so a late signal cannot shift the
// target.
void CameraMoveBuildingState::OnDragObject(engine::Vector3 position) {
    const MapObjectView* view = SelectedMapObjectView();
    const MapObjectSelect* select = view != nullptr ? view->SelectComponent() : nullptr;
    if (select != nullptr && select->IsSelected() && jBuildingConstructor->IsBuildModeEnabled()) {
        MousePosition = ToCameraPlane(position);
    }
}

void CameraMoveBuildingState::OnPreviewStateChanged(bool visible) {
    IsNearMergingBuilding(visible);
}

// Only the closing of the construction controller matters here, as this state is already the one
// for moving.
void CameraMoveBuildingState::OnSignalOnConstructControllerChangeState(bool active) {
    if (!active) {
        IsMovingBuilding(false);
    }
}

void CameraMoveBuildingState::OnExitedMergeLocation(bool /*flag*/) {
    if (StateMachine() != nullptr) {
        IsNearMergingBuilding(false);
    }
}

void CameraMoveBuildingState::OnReachedMergeLocation() {
    if (StateMachine() != nullptr) {
        IsNearMergingBuilding(true);
    }
}

void CameraMoveBuildingState::OnRestartToOriginalPosition() {
    SwipeCameraBackToTarget(SelectedMapObjectView());
}

// Sends the camera back to the object after a drag was undone, unless such a move is already under
// way. If the tutorial names one view that may still merge and this building is not finished, the
// camera goes to that view instead.
void CameraMoveBuildingState::SwipeCameraBackToTarget(MapObjectView* view) {
    if (_isAutoFocusing || view == nullptr) {
        return;
    }
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    MapObjectView* exception =
        jGeneralTutorial != nullptr ? jGeneralTutorial->IsMergeAbilityDeactivatedExceptView() : nullptr;
    const bool finished = model != nullptr && model->IsConstructFinished();
    MapObjectView* target = view;
    CameraDuration duration;
    if (finished || exception == nullptr) {
        const engine::Vector2Int cell = view->GridPosition();
        const engine::Vector2Int modelCell = model != nullptr ? CellOf(model->MapPosition()) : cell;
        // When the view stands on another cell than its model records, the focus goes to the cell
        // the view occupies. If the view is on (4, 7) and the model says (4, 6), the camera heads
        // for (4, 7). If they agree, or there is no model, the view itself is the target.
        if (cell != modelCell) {
            duration = jGameCamera->FocusOnMapObject(
                Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y)),
                jGameCameraModel->CurrentZoom(), true);
        } else {
            duration = jGameCamera->FocusOnMapObject(view, jGameCameraModel->CurrentZoom());
        }
    } else {
        target = exception;
        duration = jGameCamera->FocusOnMapObject(exception, jGameCameraModel->CurrentZoom());
    }
    WaitUntilCameraReachedTarget(target, duration.Value());
}

// Suspends OnStateUpdate for the length of the focus move, then restarts following from wherever
// the camera and the target are by then.
void CameraMoveBuildingState::WaitUntilCameraReachedTarget(MapObjectView* view, float duration) {
    _isAutoFocusing = true;
    engine::ObjectRef<MapObjectView> target(view);
    // The timer may fire after this state is gone. The callback tests this token before it touches
    // any member.
    std::weak_ptr<bool> alive = m_alive;
    _onLocationReachedDisposable.Set(
        rx::Timer(*jFrameHooks, duration + kReturnMargin).Subscribe([this, alive, target](const rx::Unit&) {
            if (const auto live = alive.lock(); live == nullptr || !*live) {
                return;
            }
            // Cleared before the target is checked. If the view vanished during the move,
            // following would otherwise stay suspended.
            _isAutoFocusing = false;
            MapObjectView* reached = target.Get();
            if (reached == nullptr) {
                return;
            }
            const engine::Vector3 position = reached->GetTransform().Position();
            // Both smoothed positions are rebuilt, since the old ones still hold the place from
            // before the focus move and would drag the camera back there.
            _positionObjInterpolated =
                std::make_unique<InterpolatedStaticPosition>(_objectPositionSmoothness, position);
            const input::Camera* camera = input::Camera::Main();
            _positionCamInterpolated = std::make_unique<InterpolatedStaticPosition>(
                kCameraSmoothness, camera != nullptr ? camera->GetTransform().Position() : engine::Vector3{});
            MousePosition = ToCameraPlane(position);
            _centerPos = ToCameraPlane(MousePosition);
            // Sent last, when the positions are consistent again, so listeners find this state
            // ready to follow.
            jSignalOnResetMergeFromMinishop->Dispatch();
        }));
}

void CameraMoveBuildingState::OnStateExit(engine::Animator& /*animator*/,
                                          const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {
    // Without this object MoveCameraToPosition does nothing, and a later InitPosition starts again
    // from the camera's place at that time.
    _positionCamInterpolated.reset();
    m_preview.Disconnect();
    m_listeners.DisconnectAll();
}

// ---- CameraMoveBuildingNearState ----

void CameraMoveBuildingNearState::Inject(ioc::Injector& in) {
    CameraMoveBuildingState::Inject(in);
    in(jSignalMergeStarted)(jSignalMergeCompleted);
}

// Adds the merge signals to everything the base state does. They are kept in their own group,
// because the base entry clears m_listeners and its exit knows nothing of these.
void CameraMoveBuildingNearState::OnStateEnter(engine::Animator& animator,
                                               const engine::AnimatorStateInfo& state, int layer) {
    CameraMoveBuildingState::OnStateEnter(animator, state, layer);
    m_mergeListeners.DisconnectAll();
    m_mergeListeners += jSignalMergeStarted->AddListener(
        [this](MapObjectView* toUpgrade, const std::vector<MapObjectView*>&) { OnMergeStarted(toUpgrade); });
    m_mergeListeners += jSignalMergeCompleted->AddListener(
        [this](const std::shared_ptr<MapBuilding>&) { OnMergeCompleted(); });
}

void CameraMoveBuildingNearState::OnStateExit(engine::Animator& animator,
                                              const engine::AnimatorStateInfo& state, int layer) {
    CameraMoveBuildingState::OnStateExit(animator, state, layer);
    m_mergeListeners.DisconnectAll();
}

void CameraMoveBuildingNearState::OnExitedMergeLocation(bool /*flag*/) {
    IsNearMergingBuilding(false);
}

// Moves the selection to the building that will be upgraded and hands over from moving to merging.
// The id is written before the flags, and a null view stores -1.
void CameraMoveBuildingNearState::OnMergeStarted(MapObjectView* toUpgrade) {
    SelectedMapObjectId(MapIdOfModel(toUpgrade));
    IsNearMergingBuilding(false);
    IsMergingBuilding(true);
    IsMovingBuilding(false);
}

void CameraMoveBuildingNearState::OnMergeCompleted() {
    IsNearMergingBuilding(false);
    IsMergingBuilding(false);
    // The camera is already zoomed in after a merge, so the next entry into
    // CameraMoveBuildingState is told to leave out its opening zoom.
    SkipMoveBuildingZoom(true);
}

// ---- CameraMoveBuildingDefaultState ----

void CameraMoveBuildingDefaultState::Inject(ioc::Injector& in) {
    CameraBaseState::Inject(in);
    in(jInputController)(jSignalDragObject)(jSignalOnConstructControllerChangeState)(jSignalOnRestartToOriginalPosition)(jSignalMoveObjectEnd);
}

void CameraMoveBuildingDefaultState::OnStateEnter(engine::Animator& animator,
                                                  const engine::AnimatorStateInfo& state, int layer) {
    CameraBaseState::OnStateEnter(animator, state, layer);
    InitializeFocus();
    _groundLayerMask = input::LayerMask::GetMask({"Ground"});
    // Remembers the cell where the drag began, which OnMapObjectViewMoved compares with the cell
    // where it ended.
    if (const MapObjectView* view = SelectedMapObjectView()) {
        _startPos = view->GridPosition();
    }
    m_listeners.DisconnectAll();
    m_listeners += jSignalOnConstructControllerChangeState->AddListener([this](bool active) {
        if (!active) {
            IsMovingBuilding(false);
        }
    });
    m_listeners += jSignalOnRestartToOriginalPosition->AddListener([this] { OnRestartToOriginalPosition(); });
    m_listeners +=
        jSignalMoveObjectEnd->AddListener([this](engine::Vector2Int cell) { OnMapObjectViewMoved(cell); });
}

// A camera comes back only on frames that scrolled. The ground under a resting finger has then
// changed although the finger has not, so the drag point is worked out again and sent, which lets
// the dragged object keep up with the finger.
void CameraMoveBuildingDefaultState::OnStateUpdate(engine::Animator& /*animator*/,
                                                   const engine::AnimatorStateInfo& /*state*/,
                                                   int /*layer*/) {
    const engine::Vector3 finger = jInputController->CurrentFingerPosition();
    const input::Camera* camera =
        ScrollAtBorderStep(finger, _isCameraStationary, _startInputPosition, *jGameCamera, *jSettings,
                           *jGameCameraModel, DeltaTime());
    if (camera == nullptr) {
        return;
    }
    input::RaycastHit hit;
    const engine::Vector3 point =
        input::Physics::Raycast(camera->ScreenPointToRay(finger), hit, 1000.0f, _groundLayerMask)
            ? hit.point
            : engine::Vector3{};
    jSignalDragObject->Dispatch(point);
}

// An object dropped on the cell it started from causes no camera move.
void CameraMoveBuildingDefaultState::OnMapObjectViewMoved(engine::Vector2Int cell) {
    if (cell != _startPos) {
        SwipeCameraBackToTarget(SelectedMapObjectView());
    }
}

void CameraMoveBuildingDefaultState::OnRestartToOriginalPosition() {
    SwipeCameraBackToTarget(SelectedMapObjectView());
}

// Unlike the version in CameraMoveBuildingState, this one does not pause the state or wait for the
// camera to arrive. Views being disposed, objects without a model and removed buildings are left
// alone, as there is nothing lasting to return to.
void CameraMoveBuildingDefaultState::SwipeCameraBackToTarget(MapObjectView* view) {
    if (view == nullptr || view->IsDisposing) {
        return;
    }
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    if (model == nullptr) {
        return;
    }
    if (const auto* status = dynamic_cast<const IMapObjectStatus*>(model.get());
        status != nullptr && status->IsRemovedBuilding()) {
        return;
    }
    MapObjectView* exception =
        jGeneralTutorial != nullptr ? jGeneralTutorial->IsMergeAbilityDeactivatedExceptView() : nullptr;
    if (model->IsConstructFinished() || exception == nullptr) {
        const engine::Vector2Int cell = view->GridPosition();
        // View and model agree on the cell, so the object is where it belongs and the camera stays
        // where the player left it.
        if (cell == CellOf(model->MapPosition())) {
            return;
        }
        jGameCamera->FocusOnMapObject(Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y)),
                                      jGameCameraModel->CurrentZoom(), true);
        return;
    }
    jGameCamera->FocusOnMapObject(exception, jGameCameraModel->CurrentZoom());
}

void CameraMoveBuildingDefaultState::OnStateExit(engine::Animator& /*animator*/,
                                                 const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {
    m_listeners.DisconnectAll();
}

// ---- CameraBuildingRoadState ----

void CameraBuildingRoadState::Inject(ioc::Injector& in) {
    CameraBaseState::Inject(in);
    in(jInputController)(jInputLayerChecker)(jConstructionController)(jSignalCameraSwipe)(jSignalOnTouchNotSwipeEnd)(jSignalOnConstructControllerChangeState);
}

void CameraBuildingRoadState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                           int layer) {
    CameraBaseState::OnStateEnter(animator, state, layer);
    InitializeFocus();
    _startMoveCamera = false;
    m_listeners.DisconnectAll();
    // Swipes go straight to the camera, as no building is being dragged here that could claim the
    // gesture.
    m_listeners += jSignalCameraSwipe->AddListener([this](Vector3F delta) { jGameCamera->Swipe(delta); });
    m_listeners += jSignalOnTouchNotSwipeEnd->AddListener([this] { jGameCamera->SwipeEnd(); });
    m_listeners += jSignalOnConstructControllerChangeState->AddListener(
        [this](bool active) { OnSignalOnConstructControllerChangeState(active); });
}

void CameraBuildingRoadState::OnStateUpdate(engine::Animator& /*animator*/,
                                            const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {
    ScrollAtBorder(jInputLayerChecker->InputCurrentAction(), jInputController->CurrentFingerPosition());
}

// Scrolls only while the current touch draws or deletes a road; other touches do not reach the
// border step. Its result is ignored because no object has to be kept under the finger.
void CameraBuildingRoadState::ScrollAtBorder(InputCurrentAction action, engine::Vector3 finger) {
    if (action != InputCurrentAction::RoadConstruction && action != InputCurrentAction::RoadDeletion) {
        return;
    }
    ScrollAtBorderStep(finger, _startMoveCamera, _startInputPosition, *jGameCamera, *jSettings,
                       *jGameCameraModel, DeltaTime());
}

// Sorts the construction mode into two flags that are never both true. Active with a road mode
// gives road = true and moving = false, active without one gives the reverse, and inactive clears
// both.
void CameraBuildingRoadState::OnSignalOnConstructControllerChangeState(bool active) {
    const bool road = jConstructionController->IsRoadBuildingMode() ||
                      jConstructionController->IsCreateRoad() || jConstructionController->IsDeleteRoad();
    IsBuildingRoad(active && road);
    IsMovingBuilding(active && !road);
}

void CameraBuildingRoadState::OnStateExit(engine::Animator& /*animator*/,
                                          const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {
    m_listeners.DisconnectAll();
}

// ---- CameraBuildingNearMergeState ----

void CameraBuildingNearMergeState::Inject(ioc::Injector& in) {
    CameraBaseState::Inject(in);
    in(jSignalMergeStarted)(jSignalMergeCompleted)(jResetBalanceCountersSignal);
}

// Same band rule as in CameraMoveBuildingState, repeated because this state derives directly from
// the base state. With zooms from 4 to 12 and fractions 0 and 0.5 the band is 4 to 8, so 10 zooms
// to 8 and 6 is left alone.
std::optional<float> CameraBuildingNearMergeState::AutoZoom(float value) {
    const float min = jSettings->MinZoom();
    const float range = jSettings->MaxZoom() - min;
    const float lo = min + range * std::clamp(MinMaxValue.x, 0.0f, 1.0f);
    const float hi = min + range * std::clamp(MinMaxValue.y, 0.0f, 1.0f);
    if (value < lo) {
        return CameraBaseState::AutoZoom(lo);
    }
    if (value > hi) {
        return CameraBaseState::AutoZoom(hi);
    }
    return std::nullopt;
}

void CameraBuildingNearMergeState::OnStateEnter(engine::Animator& animator,
                                                const engine::AnimatorStateInfo& state, int layer) {
    CameraBaseState::OnStateEnter(animator, state, layer);
    InitializeFocus();
    m_listeners.DisconnectAll();
    m_listeners += jSignalMergeStarted->AddListener(
        [this](MapObjectView* toUpgrade, const std::vector<MapObjectView*>&) { OnMergeStarted(toUpgrade); });
    m_listeners += jSignalMergeCompleted->AddListener(
        [this](const std::shared_ptr<MapBuilding>&) { OnMergeCompleted(); });
    // A reset of the balance counters is taken as the object having left the merge spot; the two
    // values it carries are not used.
    m_listeners += jResetBalanceCountersSignal->AddListener([this](bool, bool) { OnExitedMergeLocation(); });
}

void CameraBuildingNearMergeState::OnStateExit(engine::Animator& /*animator*/,
                                               const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {
    m_listeners.DisconnectAll();
}

// Gives the selection to the building that receives the upgrade before the flags switch from
// near-merge to merging, so a state entered through those flags focuses on that building.
void CameraBuildingNearMergeState::OnMergeStarted(MapObjectView* toUpgrade) {
    SelectedMapObjectId(MapIdOfModel(toUpgrade));
    IsNearMergingBuilding(false);
    IsMergingBuilding(true);
    IsMovingBuilding(false);
}

// Also covers a merge that completes while this state is still active. The skip request saves the
// player a second zoom if dragging goes on.
void CameraBuildingNearMergeState::OnMergeCompleted() {
    IsNearMergingBuilding(false);
    IsMergingBuilding(false);
    SkipMoveBuildingZoom(true);
}

// ---- CameraBuildingMergeState ----

void CameraBuildingMergeState::Inject(ioc::Injector& in) {
    CameraBaseState::Inject(in);
    in(jSignalMergeCompleted)(jSignalOnBuildingAutoSelect);
}

void CameraBuildingMergeState::OnStateEnter(engine::Animator& animator,
                                            const engine::AnimatorStateInfo& state, int layer) {
    CameraBaseState::OnStateEnter(animator, state, layer);
    InitializeFocus();
    m_listeners.DisconnectAll();
    m_listeners += jSignalMergeCompleted->AddListener(
        [this](const std::shared_ptr<MapBuilding>&) { OnMergeCompleted(); });
    m_listeners += jSignalOnBuildingAutoSelect->AddListener(
        [this](const std::shared_ptr<IMapObject>& mapObject) { OnBuildingAutoSelect(mapObject); });
}

void CameraBuildingMergeState::OnStateExit(engine::Animator& /*animator*/,
                                           const engine::AnimatorStateInfo& /*state*/, int /*layer*/) {
    m_listeners.DisconnectAll();
}

// Clears the selection together with the merge. If an auto-select signal follows while this state
// is active, it raises the selection flag again, so the later of the two signals decides.
void CameraBuildingMergeState::OnMergeCompleted() {
    IsMergingBuilding(false);
    IsSelectingBuilding(false);
}

// Goes from the merge directly to the selected result, with no tap needed. Reading the id relies
// on CanSelect having refused a null object.
void CameraBuildingMergeState::OnBuildingAutoSelect(const std::shared_ptr<IMapObject>& mapObject) {
    if (CanSelect(mapObject)) {
        IsMergingBuilding(false);
        IsSelectingBuilding(true);
        SelectedMapObjectId(mapObject->MapID().Value());
    }
}

}  // namespace fd
