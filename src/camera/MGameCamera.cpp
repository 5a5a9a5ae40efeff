/*
 * Turns pinch, drag and focus requests into camera state changes and signals. Init fills the state
 * from the settings and builds the two inertias; until then the gesture methods return at once. A
 * gesture writes a clamped value and remembers its last offset, which the matching finish call
 * hands to an inertia. The focus and map object overloads work out a target and a duration, then
 * go through AutoZoom and the Vector3F SwipeTo, which dispatch the signals for the automatic move.
 */
#include "camera/MGameCamera.h"

#include <algorithm>
#include <array>
#include <string>

#include "camera/CameraBounds.h"
#include "camera/CameraSignals.h"
#include "camera/GameCameraModel.h"
#include "camera/GameCameraSettings.h"
#include "camera/IGameCameraDragSettings.h"
#include "camera/SwipeInertia.h"
#include "camera/ZoomInertia.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/SignalOnCameraSwiped.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "core/logging/Logging.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/IStaticPosition.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/SignalReloadApplication.h"

namespace fd {

namespace {

// Limits for computed durations: 3.0 becomes 2.0 and 0.2 becomes 0.5. ZoomTo uses a duration given
// by its caller unclamped.
constexpr float kMinAutoTime = 0.5f;
constexpr float kMaxAutoTime = 2.0f;
constexpr float kRaycastDistance = 1000.0f;

const char* ModeName(CameraSwipeMode mode) {
    switch (mode) {
        case CameraSwipeMode::Jump: return "Jump";
        case CameraSwipeMode::Fly: return "Fly";
    }
    return nullptr;
}

// Falls back to the number for a value outside the enumerators, because a std::string must not be
// built from null.
std::string ModeText(CameraSwipeMode mode) {
    const char* name = ModeName(mode);
    return name != nullptr ? std::string(name) : std::to_string(static_cast<int>(mode));
}

// The edges 0 and 1 count as inside. The z test drops points behind the camera, which can still
// project into the square: (0.5, 0.5, -3) is out.
bool InViewport(const engine::Vector3& viewport) {
    return viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f &&
           viewport.z > 0.0f;
}

}  // namespace

MGameCamera::MGameCamera() = default;
MGameCamera::~MGameCamera() = default;

void MGameCamera::Inject(ioc::Injector& in) {
    in(jSettings)(jState)(jZoomCameraSignal)(jInertiaCameraSignal)(jStartCameraAutoZoomSignal)(jSignalOnAutoSwipeCamera)(jSignalOnCameraSwiped);
    in(jGameManager)(jSignalReloadApplication)(jFrameHooks)(jDragSettings);
}

// Init and the gesture methods dereference these properties unchecked, so a single null keeps the
// service idle. The grayscale and highlight properties are left out because their setters test for
// null themselves.
bool MGameCamera::HasState() const {
    return jState->PositionProperty() != nullptr && jState->CurrentZoomProperty() != nullptr &&
           jState->AngleDegreesProperty() != nullptr && jState->MinZoomProperty() != nullptr &&
           jState->MaxZoomProperty() != nullptr && jState->DefaultZoomProperty() != nullptr &&
           jState->IsNeedToLockSwipeProperty() != nullptr;
}

void MGameCamera::Init(CameraBounds* bounds, Vector3F position, float angle, input::Camera* camera) {
    if (!HasState()) {
        Logging::LogWarning(LoggingChannel::Camera,
                            "[Camera] The camera state holds no properties; the camera service stays idle.");
        return;
    }
    m_bounds = bounds;
    m_camera = camera;
    // Fixed until the next Init: map targets and the swipe inertia use this height even if the
    // state's Y changes later.
    m_height = position.Y;
    jState->PositionProperty()->SetValue(position);
    jState->AngleDegreesProperty()->SetValue(angle);
    jState->CurrentZoomProperty()->SetValue(camera != nullptr ? camera->orthographicSize
                                                              : jSettings->MaxZoom());
    jState->MaxZoomProperty()->SetValue(jSettings->MaxZoom());
    jState->MinZoomProperty()->SetValue(jSettings->MinZoom());
    jState->DefaultZoomProperty()->SetValue(jSettings->DefaultZoom());
    jState->CurrentZoomPercent();
    if (auto* model = dynamic_cast<GameCameraModel*>(jState)) {
        model->EngineCamera(camera);
    }
    // The callbacks clear the remembered offset when an inertia stops, so a later finish call
    // cannot reuse the offset of an old gesture.
    m_zoomInertia = std::make_unique<ZoomInertia>(*jSettings, *jState, *jZoomCameraSignal, *jFrameHooks,
                                                  [this] { m_lastZoomOffset = 0.0f; });
    m_swipeInertia =
        std::make_unique<SwipeInertia>(*jSettings, *jState, *jInertiaCameraSignal, bounds, m_height,
                                       *jFrameHooks, [this] { m_lastSwipeOffset = Vector3F::Zero(); });
    // The listener uses both inertias unchecked, so they must exist first. m_reloadConnection is
    // declared after them and is therefore destroyed before them.
    if (jSignalReloadApplication != nullptr) {
        // Replacing the connection removes the listener of an earlier Init.
        m_reloadConnection = jSignalReloadApplication->AddListener([this] {
            m_zoomInertia->StopInertia();
            m_swipeInertia->StopInertia();
        });
    }
    m_isInitialized = true;
}

// With a sensitivity of 0.5, a strength of -2 changes the zoom by -1 before clamping. ZoomFinish
// gets this unclamped step, even when the zoom is already at a limit.
void MGameCamera::Zoom(float zoomStrength) {
    if (!m_isInitialized || jState->IsNeedToLockSwipeProperty()->Value() || !m_isZoomEnabled) {
        return;
    }
    const float step = jSettings->ZoomSensitivity() * zoomStrength;
    m_lastZoomOffset = step;
    const float zoom = m_zoomInertia->Clamp(jState->CurrentZoom() + step, true);
    jState->CurrentZoomProperty()->SetValue(zoom);
    jZoomCameraSignal->Dispatch(zoom);
    // A zero swipe stops the swipe inertia and clamps the position again, which must follow the
    // zoom write because the borders are computed from the current zoom.
    Swipe(Vector3F::Zero());
}

// The offset is passed by value, so it survives the stop callback that zeroes m_lastZoomOffset
// when StartInertia stops the earlier run.
void MGameCamera::ZoomFinish() {
    if (!m_isInitialized) {
        return;
    }
    m_zoomInertia->StartInertia(m_lastZoomOffset);
}

// With enableAutoZoom false nothing happens, and running inertias go on. Otherwise both are
// stopped and the current zoom and position are clamped before the signal goes out. The target
// zoom is sent as given, neither clamped nor written to the state here.
void MGameCamera::AutoZoom(float zoom, std::optional<CameraDuration> duration, bool hardAutoZoom,
                           bool enableAutoZoom) {
    if (!enableAutoZoom) {
        return;
    }
    if (m_isInitialized) {
        m_zoomInertia->StopInertia();
        m_zoomInertia->CheckThresholds();
        m_swipeInertia->StopInertia();
        m_swipeInertia->CheckThresholds();
    }
    jStartCameraAutoZoomSignal->Dispatch(zoom, CameraDuration::From(duration), hardAutoZoom);
}

void MGameCamera::Swipe(Vector3F direction) {
    if (!m_isInitialized || jState->IsNeedToLockSwipeProperty()->Value()) {
        return;
    }
    // Must come before m_lastSwipeOffset is set, because the stop callback zeroes it.
    m_swipeInertia->StopInertia();
    const float percent = std::clamp(jState->CurrentZoomPercent(), 0.0f, 1.0f);
    const float factor = jSettings->SwipeSensitivityMin() +
                         (jSettings->SwipeSensitivityMax() - jSettings->SwipeSensitivityMin()) * percent;
    m_lastSwipeOffset = direction * factor;
    rx::ReactiveProperty<Vector3F>& position = *jState->PositionProperty();
    position.SetValue(position.Value() + m_lastSwipeOffset);
    m_swipeInertia->CheckThresholds();
    // Listeners get the clamped camera position, not the offset of this swipe.
    jSignalOnCameraSwiped->Dispatch(position.Value());
}

// The offset is zero after a stop without a new drag, and then no inertia starts. Otherwise it is
// passed by value, as in ZoomFinish.
void MGameCamera::SwipeEnd() {
    if (!m_isInitialized || m_lastSwipeOffset == Vector3F::Zero()) {
        return;
    }
    m_swipeInertia->StartInertia(m_lastSwipeOffset);
}

// Writes the target into the state at once, without clamping it to the borders. This works before
// Init too, hence the null check on the property.
void MGameCamera::SwipeTo(Vector3F position, CameraSwipeMode mode, std::optional<CameraDuration> duration,
                          bool hardAutoSwipe) {
    FD_LOG(LoggingChannel::Camera, "Swipe camera to: " + position.ToString() + " Mode: " + ModeText(mode));
    if (m_isInitialized) {
        // A further inertia step would add its offset to the target written below.
        m_swipeInertia->StopInertia();
    }
    if (rx::ReactiveProperty<Vector3F>* property = jState->PositionProperty()) {
        property->SetValue(position);
    }
    jSignalOnAutoSwipeCamera->Dispatch(position, mode, CameraDuration::From(duration), hardAutoSwipe);
}

void MGameCamera::SwipeTo(Vector2F mapPosition, CameraSwipeMode mode, std::optional<CameraDuration> duration,
                          bool hardAutoSwipe) {
    SwipeTo(Map2WorldPosition(mapPosition), mode, duration, hardAutoSwipe);
}

void MGameCamera::SwipeTo(Vector2F mapPosition, CameraSwipeMode mode, const std::function<void()>& onArrived,
                          bool hardAutoSwipe) {
    SwipeTo(mapPosition, mode, std::optional<CameraDuration>(), hardAutoSwipe);
    // The state is at the target now; the camera view's flight does not report its end yet.
    if (onArrived) {
        onArrived();
    }
}

// Without a duration, zoom and swipe share the longer of their two computed times: 0.8 for the
// zoom and 1.4 for the distance give 1.4 for both.
void MGameCamera::ZoomTo(Vector2F mapPosition, CameraSwipeMode mode, float zoom,
                         std::optional<CameraDuration> duration, bool hardAutoSwipe, bool enableAutoZoom) {
    if (!duration.has_value()) {
        CameraDuration byZoom =
            CameraDuration::TimeByZoom(jState->CurrentZoom(), zoom, jSettings->TimeToZoomRatio());
        byZoom.ClampToTime(kMinAutoTime, kMaxAutoTime);
        // Measured before SwipeTo, which overwrites the state's position with the target.
        const CameraDuration byDistance = CameraDuration::TimeByDistance(
            Map2WorldPosition(mapPosition), Vector3F::ConverterVect3(jState->Position()),
            jSettings->TimeToDistanceRatio());
        CameraDuration longer = CameraDuration::MaxValue(byZoom, byDistance);
        duration = longer.ClampToTime(kMinAutoTime, kMaxAutoTime);
    }
    // AutoZoom goes first because it clamps the state's position; after SwipeTo it would clamp the
    // new target instead.
    AutoZoom(zoom, duration, false, enableAutoZoom);
    SwipeTo(mapPosition, mode, duration, hardAutoSwipe);
}

// Passes false for enableAutoZoom, so `zoom` only affects a computed duration and no auto zoom
// signal is sent.
void MGameCamera::ZoomTo(const std::shared_ptr<IMapObject>& target, CameraSwipeMode mode, float zoom,
                         std::optional<CameraDuration> duration, bool hardAutoSwipe) {
    ZoomTo(GetMapObjectPosition(target), mode, zoom, duration, hardAutoSwipe, false);
}

void MGameCamera::ZoomTo(const MapObjectView& target, CameraSwipeMode mode,
                         std::optional<CameraDuration> duration, bool hardAutoSwipe) {
    ZoomTo(GetMapObjectPosition(target), mode, jSettings->MinZoom() + GridCells(&target), duration,
           hardAutoSwipe, false);
}

// Gives the centre of the footprint, shifted on both axes by the height offset. Anything but a
// MapObjectView counts as one by one: with no offset, (4, 0, 6) gives (4.5, 6.5).
Vector2F MGameCamera::GetVector2fFromStaticPosition(IStaticPosition& position) {
    const engine::Vector3 p = position.GetPosition();
    const float k = MapObjectGeometry::GetHeightOffset(p.y, jState->AngleDegrees());
    engine::Vector2 size{1.0f, 1.0f};
    if (const auto* view = dynamic_cast<const MapObjectView*>(&position)) {
        size = view->WorldSpaceDimensions();
    }
    return {p.x + k + size.x * 0.5f, p.z + k + size.y * 0.5f};
}

// Finds the camera position that puts a ground point in the centre of the view, the reverse of the
// shift in SwipeInertia::Clamp. With an offset of 10, (30, 40) becomes x 20 and z 30. Before Init
// the offset and the height are 0.
Vector3F MGameCamera::Map2WorldPosition(Vector2F mapPosition) {
    float g = 0.0f;
    if (m_swipeInertia != nullptr) {
        g = m_swipeInertia->GetOffset();
    }
    return {mapPosition.X - g, m_height, mapPosition.Y - g};
}

// Before Init the limits come from the state. If they are crossed, the lower one wins: with lower
// 8 and upper 6 the result is 8.
float MGameCamera::ClampZoom(float zoom) {
    if (m_zoomInertia != nullptr) {
        return m_zoomInertia->Clamp(zoom, false);
    }
    const float lower = jState->MinZoom();
    const float upper = jState->MaxZoom();
    return zoom > upper ? std::max(lower, upper) : std::max(zoom, lower);
}

// Returns the duration used for the swipe. With a zoom given, activeZoom decides whether the auto
// zoom is sent, but the zoom time counts towards the duration either way.
CameraDuration MGameCamera::FocusOnMapObject(Vector2F position, std::optional<float> zoom, bool activeZoom) {
    CameraDuration duration = CameraDuration::TimeByDistance(Map2WorldPosition(position),
                                                             Vector3F::ConverterVect3(jState->Position()),
                                                             jSettings->TimeToDistanceRatio());
    std::optional<float> target;
    bool enable = activeZoom;
    if (zoom.has_value()) {
        target = ClampZoom(*zoom);
    } else {
        // Without a requested zoom, a current zoom outside the settings' limits is brought back
        // whatever activeZoom says: with limits 5 and 15, 18 goes to 15. Inside them only the
        // swipe runs.
        const float current = jState->CurrentZoom();
        if (current < jSettings->MinZoom()) {
            target = ClampZoom(jSettings->MinZoom());
        } else if (current > jSettings->MaxZoom()) {
            target = ClampZoom(jSettings->MaxZoom());
        }
        enable = true;
    }
    if (target.has_value()) {
        duration = CameraDuration::MaxValue(
            duration,
            CameraDuration::TimeByZoom(jState->CurrentZoom(), *target, jSettings->TimeToZoomRatio()));
        duration.ClampToTime(kMinAutoTime, kMaxAutoTime);
        AutoZoom(*target, duration, true, enable);
    }
    duration.ClampToTime(kMinAutoTime, kMaxAutoTime);
    SwipeTo(position, CameraSwipeMode::Fly, duration, true);
    return duration;
}

// Callers add the sum to MinZoom, so a larger footprint asks for a larger zoom: with a MinZoom of
// 4, a 3 by 2 grid gives 9 and a null view 6.
float MGameCamera::GridCells(const MapObjectView* view) {
    // A map object without a view is shown as one cell by one.
    if (view == nullptr) {
        return 2.0f;
    }
    const engine::Vector2Int grid = view->GridDimensions();
    return static_cast<float>(grid.x + grid.y);
}

CameraDuration MGameCamera::FocusOnMapObject(const std::shared_ptr<IMapObject>& mapObject,
                                             std::optional<float> zoom, bool activeZoom) {
    if (!zoom.has_value()) {
        const MapObjectView* view =
            mapObject != nullptr ? jGameManager->GetMapObjectView(mapObject) : nullptr;
        zoom = jSettings->MinZoom() + GridCells(view);
    }
    return FocusOnMapObject(GetMapObjectPosition(mapObject), zoom, activeZoom);
}

CameraDuration MGameCamera::FocusOnMapObject(const MapObjectView* view, std::optional<float> zoom) {
    if (!zoom.has_value()) {
        zoom = jSettings->MinZoom() + GridCells(view);
    }
    return FocusOnMapObject(view != nullptr ? GetMapObjectPosition(*view) : Vector2F(), zoom, true);
}

// Passes no zoom, so the zoom changes only when it lies outside the settings' limits.
void MGameCamera::FocusByStaticPosition(IStaticPosition& position) {
    FocusOnMapObject(GetVector2fFromStaticPosition(position), std::nullopt, true);
}

// A null object and one without a view both give a default Vector2F, not an error.
Vector2F MGameCamera::GetMapObjectPosition(const std::shared_ptr<IMapObject>& mapObject) {
    if (mapObject == nullptr) {
        return {};
    }
    const MapObjectView* view = jGameManager->GetMapObjectView(mapObject);
    return view != nullptr ? GetMapObjectPosition(*view) : Vector2F();
}

// Treats the transform as the low corner: with no height offset, (10, 0, 20) and a size of 2 by 4
// give (11, 22).
Vector2F MGameCamera::GetMapObjectPosition(const MapObjectView& view) const {
    const engine::Vector3 w = view.GetTransform().Position();
    const float k = MapObjectGeometry::GetHeightOffset(w.y, jState->AngleDegrees());
    const engine::Vector2 size = view.WorldSpaceDimensions();
    return {w.x + k + size.x / 2.0f, w.z + k + size.y / 2.0f};
}

void MGameCamera::AlignCamera(const ICityMap& cityMap, CameraAlignPosition align, CameraSwipeMode mode,
                              std::optional<CameraDuration> duration) {
    const ICityGrid& grid = cityMap.CityGrid();
    const int width = grid.Width();
    const int height = grid.Height();
    // An empty grid would make corner indices of -1 below.
    if (width <= 0 || height <= 0) {
        Logging::LogWarning(LoggingChannel::Camera,
                            "[Camera] A city map without a grid cannot align the camera.");
        return;
    }
    const std::array<CityGridCellRef, 4> corners = {
        grid.Cell(0, 0), grid.Cell(0, height - 1), grid.Cell(width - 1, 0), grid.Cell(width - 1, height - 1)};
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
    // The first corner seeds all four limits. Starting from the zeros would pull the origin into
    // the range: corners from 5 to 25 would give 0 to 25.
    bool first = true;
    for (const CityGridCellRef& cell : corners) {
        const Vector2F p = cell != nullptr ? cell->GlobalPosition : Vector2F();
        minX = first ? p.X : std::min(minX, p.X);
        maxX = first ? p.X : std::max(maxX, p.X);
        minZ = first ? p.Y : std::min(minZ, p.Y);
        maxZ = first ? p.Y : std::max(maxZ, p.Y);
        first = false;
    }
    // Subtracting the height offset turns the ground range into a range of camera positions at
    // m_height.
    const float k = MapObjectGeometry::GetHeightOffset(m_height, jState->AngleDegrees());
    m_minPosX = minX - k;
    m_maxPosX = maxX - k;
    m_minPosZ = minZ - k;
    m_maxPosZ = maxZ - k;
    const Vector3F current = Vector3F::ConverterVect3(jState->Position());
    Vector3F target = current;
    switch (align) {
        case CameraAlignPosition::Top: target = {m_maxPosZ, current.Y, m_maxPosZ}; break;
        case CameraAlignPosition::Left: target = {m_minPosZ, current.Y, m_maxPosX}; break;
        case CameraAlignPosition::Right: target = {m_maxPosZ, current.Y, m_minPosX}; break;
        case CameraAlignPosition::Bottom: target = {m_minPosX, current.Y, m_minPosZ}; break;
        case CameraAlignPosition::Center:
            target = {(m_minPosX + m_maxPosX) / 2.0f, current.Y, (m_minPosZ + m_maxPosZ) / 2.0f};
            break;
    }
    SwipeTo(target, mode, duration, false);
}

void MGameCamera::SetGrayscaleActive(bool active) {
    if (rx::ReactiveProperty<bool>* property = jState->GrayscaleActiveProperty()) {
        property->SetValue(active);
    }
}

void MGameCamera::SetHighlightActive(bool active) {
    if (rx::ReactiveProperty<bool>* property = jState->HighlightActiveProperty()) {
        property->SetValue(active);
    }
}

// Without a camera, as before Init, this and the four conversions below return the point
// unchanged, so it is still in its source space.
engine::Vector3 MGameCamera::WorldToScreenPoint(const engine::Vector3& point) const {
    const input::Camera* camera = m_camera.Get();
    return camera != nullptr ? camera->WorldToScreenPoint(point) : point;
}

engine::Vector3 MGameCamera::ScreenToWorldPoint(const engine::Vector3& point) const {
    const input::Camera* camera = m_camera.Get();
    return camera != nullptr ? camera->ScreenToWorldPoint(point) : point;
}

engine::Vector3 MGameCamera::WorldToViewportPoint(const engine::Vector3& point) const {
    const input::Camera* camera = m_camera.Get();
    return camera != nullptr ? camera->WorldToViewportPoint(point) : point;
}

engine::Vector3 MGameCamera::ViewportToWorldPoint(const engine::Vector3& point) const {
    const input::Camera* camera = m_camera.Get();
    return camera != nullptr ? camera->ViewportToWorldPoint(point) : point;
}

engine::Vector3 MGameCamera::ScreenToViewportPoint(const engine::Vector3& point) const {
    const input::Camera* camera = m_camera.Get();
    return camera != nullptr ? camera->ScreenToViewportPoint(point) : point;
}

input::RaycastHit MGameCamera::RaycastViewportPoint(const engine::Vector3& viewportPoint,
                                                    int layerMask) const {
    input::RaycastHit hit;
    const input::Camera* camera = m_camera.Get();
    if (camera == nullptr) {
        return hit;
    }
    // The ray needs a screen point, so the viewport point is converted first.
    const input::Ray ray = camera->ScreenPointToRay(camera->ViewportToScreenPoint(viewportPoint));
    if (!input::Physics::Raycast(ray, hit, kRaycastDistance, layerMask)) {
        return {};
    }
    return hit;
}

bool MGameCamera::IsVisible(const engine::Vector3& worldPoint) const {
    const input::Camera* camera = m_camera.Get();
    return camera != nullptr && InViewport(camera->WorldToViewportPoint(worldPoint));
}

// Switches only the engine camera; the state and a running inertia are untouched.
void MGameCamera::SetActive(bool active) {
    if (input::Camera* camera = m_camera.Get()) {
        camera->SetEnabled(active);
    }
}

bool MGameCamera::RenderTheWholeObject(const engine::Bounds& bounds) const {
    const input::Camera* camera = m_camera.Get();
    if (camera == nullptr) {
        return false;
    }
    const engine::Vector3 low = bounds.Min();
    const engine::Vector3 high = bounds.Max();
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of `corner` choose high or low for x, y and z: corner 5 is binary 101, so high
        // x, low y, high z.
        const engine::Vector3 point{(corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                                    (corner & 4) != 0 ? high.z : low.z};
        if (!InViewport(camera->WorldToViewportPoint(point))) {
            return false;
        }
    }
    return true;
}

// Reads the engine camera's transform, which can differ from the state's position because SwipeTo
// writes the target there at once.
engine::Vector3 MGameCamera::GetCameraPosition() const {
    const input::Camera* camera = m_camera.Get();
    return camera != nullptr ? camera->GetTransform().Position() : engine::Vector3{};
}

engine::Vector3 MGameCamera::GetCameraDirection() const {
    const input::Camera* camera = m_camera.Get();
    return camera != nullptr ? (camera->GetTransform().Rotation() * engine::Vector3::Forward()).Normalized()
                             : engine::Vector3{};
}

}  // namespace fd
