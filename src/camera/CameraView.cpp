/*
 * Moves the city camera over the ground, changes its orthographic size and takes screenshots.
 * Jumps and each frame of a fly go through OnSwipe, which writes the position property, moves the
 * transform and then clamps it. An automatic zoom is a tween that writes the size directly and
 * clamps the position when it completes. A nonzero _cameraDestanation marks a fly in progress, and
 * _removed shuts out new swipes and automatic zooms once OnDestroy has run. Inject has to come
 * before those calls, because they use the injected model, settings, tweener and signals without
 * null checks.
 */
#include "camera/CameraView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "camera/CameraBounds.h"
#include "camera/CameraSignals.h"
#include "camera/GameCameraSettings.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCameraModel.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/RenderTexture.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/Ease.h"
#include "views/map/CityMapView.h"

namespace fd {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kInverseSqrt2 = 0.70710677f;
constexpr float kMinZoomTime = 0.5f;
constexpr float kMaxZoomTime = 2.0f;
// The least vertical part of a unit ray that still meets the ground in front of the camera.
constexpr float kMinGroundSlope = 1e-6f;

// Takes three bytes at a time as a 24-bit chunk and writes four 6-bit characters, padding a short
// last group with '='. The single byte 0x4D gives chunk 0x4D0000, indices 19 and 16, and so
// "TQ=="; no bytes give an empty string.
std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const std::uint32_t chunk = (static_cast<std::uint32_t>(bytes[i]) << 16U) |
                                    (left > 1 ? static_cast<std::uint32_t>(bytes[i + 1]) << 8U : 0U) |
                                    (left > 2 ? static_cast<std::uint32_t>(bytes[i + 2]) : 0U);
        text += kAlphabet[(chunk >> 18U) & 63U];
        text += kAlphabet[(chunk >> 12U) & 63U];
        text += left > 1 ? kAlphabet[(chunk >> 6U) & 63U] : '=';
        text += left > 2 ? kAlphabet[chunk & 63U] : '=';
    }
    return text;
}

}  // namespace

// Beyond the base, only the scene references are carried over. The copy starts with no injected
// services, fly, zoom or binding, so it needs its own injection.
CameraView::CameraView(const CameraView& other)
    : engine::CloneableComponent<CameraView, ioc::View>(other),
      cameraBounds(other.cameraBounds),
      _screenshotCamera(other._screenshotCamera) {}

CameraView::~CameraView() = default;

void CameraView::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    // Another view of the object may register it before its own Awake.
    _camera = GetComponent<input::Camera>();
    in(jGameCameraModel)(jGameManager)(jSettings)(jTweener)(jSignalOnCameraAutoSwipeStarted)(jSignalOnCameraAutoSwipe)(jSignalOnCameraAutoSwipeEnded)(jOnCameraAutoZoomedSignal)(jSignalOnCameraAutoZoomEnded);
    // The scene's camera is the context's camera view: the one injected last.
    if (m_binder != &in.Binder()) {
        m_binder = &in.Binder();
        // Each new binder gets its own flag, and the callback holds the flag rather than this
        // view: it can run after the view is gone, and an old binder's end does not mark the new
        // one dead.
        m_binderAlive = std::make_shared<bool>(true);
        m_binder->WhenDisposed([alive = m_binderAlive] { *alive = false; });
    }
    m_binder->Bind<ICameraView>().ToValue(static_cast<ICameraView&>(*this));
}

void CameraView::Awake() {
    _camera = GetComponent<input::Camera>();
    ioc::View::Awake();
}

void CameraView::OnDestroy() {
    // The context's services may be gone already (a scene unloads after its context): the running
    // fly and zoom stop without writing the camera state.
    _removed = true;
    if (_currentSwipeRoutine.IsRunning()) {
        StopRoutine(_currentSwipeRoutine);
    }
    _currentSwipeRoutine = {};
    _cameraDestanation = Vector3F::Zero();
    if (_currentZoomRoutine.IsActive()) {
        _currentZoomRoutine.Kill(false);
    }
    _currentZoomRoutine = {};
    // The context may have ended first (a reload ends the context with the scene).
    if (m_binder != nullptr && *m_binderAlive && m_binder->HasBinding<ICameraView>() &&
        &m_binder->Get<ICameraView>() == static_cast<ICameraView*>(this)) {
        // Reached only while the binding still names this view, so a view injected later keeps its
        // own.
        m_binder->Unbind<ICameraView>();
    }
    m_binder = nullptr;
    ioc::View::OnDestroy();
}

engine::Transform* CameraView::Transform() const {
    return HasGameObject() ? &GetTransform() : nullptr;
}

std::optional<engine::Vector2Int> CameraView::GroundCellUnderCentre(BusinessSectorsTypes sector) const {
    const input::Camera* camera = _camera.Get();
    if (_removed || camera == nullptr || jGameManager == nullptr || camera->pixelWidth <= 0 ||
        camera->pixelHeight <= 0) {
        return std::nullopt;
    }
    const CityMapView* map = jGameManager->GetMapView(sector);
    if (map == nullptr) {
        return std::nullopt;
    }
    const input::Ray ray = camera->ScreenPointToRay({static_cast<float>(camera->pixelWidth) * 0.5f,
                                                     static_cast<float>(camera->pixelHeight) * 0.5f, 0.0f});
    // A ray level with the ground, or one that leaves it behind, meets no ground.
    if (!(std::fabs(ray.direction.y) > kMinGroundSlope) || ray.origin.y * ray.direction.y >= 0.0f) {
        return std::nullopt;
    }
    // The ray reaches y = 0 at distance -origin.y / direction.y: from height 10 with direction.y
    // -0.5 that is 20.
    const engine::Vector3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
    if (!std::isfinite(ground.x) || !std::isfinite(ground.z) || !map->Contains(ground)) {
        return std::nullopt;
    }
    return map->ConvertToGridPos(ground);
}

// Positive when the camera looks down: a forward.y of -0.5 gives 30. The clamp keeps a rounding
// error just past 1 from turning asin into NaN.
float CameraView::Pitch() const {
    const engine::Vector3 forward = GetTransform().Rotation() * engine::Vector3::Forward();
    return std::asin(std::clamp(-forward.y, -1.0f, 1.0f)) / kDegreesToRadians;
}

// Clamps the ground point in view rather than the object, then shifts the object to match at
// unchanged height. A pitch too near level is left alone, since its tangent is a divisor below.
void CameraView::ClampPosition() {
    if (cameraBounds == nullptr || _camera.Get() == nullptr) {
        return;
    }
    engine::Transform& transform = GetTransform();
    const engine::Vector3 position = transform.Position();
    const float tangent = std::tan(Pitch() * kDegreesToRadians);
    if (!std::isfinite(tangent) || std::fabs(tangent) < 1e-6f) {
        return;
    }
    // The horizontal distance to the ground point is height / tan(pitch), split equally over X and
    // Z, which fits a camera facing halfway between +X and +Z. Height 10 at 30 degrees gives
    // 17.32, and g is 17.32 / 0.7071 * 0.5 = 12.25.
    const float g = position.y / tangent / kInverseSqrt2 * 0.5f;
    const engine::Vector3 clamped =
        cameraBounds->ClampByBorders({position.x + g, 0.0f, position.z + g}, _camera->orthographicSize);
    transform.SetPosition({clamped.x - g, position.y, clamped.z - g});
}

void CameraView::OnPinch(float size) {
    input::Camera* camera = _camera.Get();
    if (camera == nullptr || !std::isfinite(size) || size <= 0.0f) {
        return;
    }
    // The size goes in before the clamp because ClampPosition passes it to the bounds.
    camera->orthographicSize = size;
    m_sizeChanges.NotifyWatches();
    ClampPosition();
}

void CameraView::OnSwipe(Vector3F position) {
    if (_removed || !HasGameObject()) {
        return;
    }
    if (rx::ReactiveProperty<Vector3F>* property = jGameCameraModel->PositionProperty()) {
        property->SetValue(position);
    }
    GetTransform().SetPosition({position.X, position.Y, position.Z});
    ClampPosition();
}

// Ends a fly where the camera stands, without dispatching the ended signal, and stores the
// transform's clamped position, which can differ from the one OnSwipe was asked for.
void CameraView::StopAutoSwipe() {
    if (!_currentSwipeRoutine.IsRunning() && !IsFlying()) {
        return;
    }
    if (_currentSwipeRoutine.IsRunning()) {
        StopRoutine(_currentSwipeRoutine);
    }
    _currentSwipeRoutine = {};
    if (rx::ReactiveProperty<Vector3F>* property = jGameCameraModel->PositionProperty();
        property != nullptr && HasGameObject()) {
        property->SetValue(Vector3F::ConverterVect3(GetTransform().Position()));
    }
    _cameraDestanation = Vector3F::Zero();
}

void CameraView::StopAutoZoom() {
    if (_currentZoomRoutine.IsActive()) {
        _currentZoomRoutine.Kill(false);
    }
    _currentZoomRoutine = {};
    if (jGameCameraModel != nullptr) {
        jGameCameraModel->IsAutoZoomInProgress(false);
    }
}

// A fly in progress wins over a new request unless hard is set. A jump sends its started and ended
// signals within this call, with no per-step signal between them.
void CameraView::OnAutoSwipe(Vector3F position, CameraSwipeMode mode, CameraDuration duration, bool hard) {
    if (_removed || (IsFlying() && !hard)) {
        return;
    }
    jSignalOnCameraAutoSwipeStarted->Dispatch();
    if (mode == CameraSwipeMode::Jump) {
        OnSwipe(position);
        jSignalOnCameraAutoSwipeEnded->Dispatch();
        return;
    }
    // Both fields are set before the routine starts, because FlyRoutine reads its input from them.
    _customAutoSwipeSpeed = duration;
    _cameraDestanation = position;
    if (_currentSwipeRoutine.IsRunning()) {
        StopRoutine(_currentSwipeRoutine);
    }
    _currentSwipeRoutine = StartRoutine(FlyRoutine());
}

// Moves the camera to _cameraDestanation in one eased step per frame. Speed and destination are
// copied into locals at the start, so later writes to the fields do not bend a fly under way.
engine::Routine CameraView::FlyRoutine() {
    CameraDuration speed = _customAutoSwipeSpeed;
    // A negative speed stands for the speed in the settings.
    if (speed.Mode() == CameraDurationMode::Speed && static_cast<int>(speed) < 0) {
        speed = CameraDuration::Speed(jSettings->AutoSwipeSpeed());
    }
    const Vector3F destination = _cameraDestanation;
    const engine::Vector3 start = GetTransform().Position();
    float length = speed.Value();
    if (speed.Mode() == CameraDurationMode::Speed) {
        // Distance over speed gives the time: 30 units at speed 15 take 2. In time mode the value
        // is already the length.
        const float distance = (destination - Vector3F::ConverterVect3(start)).Magnitude();
        // A speed of 0 never arrives: the fly ends where it starts, at once.
        length = speed.Value() > 0.0f ? distance / speed.Value() : 0.0f;
    }
    float elapsed = 0.0f;
    while (elapsed < length) {
        // With elapsed 0.5 of length 2 the curve is evaluated at 0.25. The outer clamp keeps a
        // curve that overshoots on the path between start and destination.
        const float eased =
            std::clamp(tween::Evaluate(jSettings->EasingFunction(), std::clamp(elapsed / length, 0.0f, 1.0f)),
                       0.0f, 1.0f);
        // Height is read back each frame, so these steps keep it; the destination's Y is applied
        // only by the last OnSwipe.
        const float y = GetTransform().Position().y;
        OnSwipe(
            {start.x + (destination.X - start.x) * eased, y, start.z + (destination.Z - start.z) * eased});
        jSignalOnCameraAutoSwipe->Dispatch();
        co_await engine::NextFrame{};
        const engine::Engine* engine = GetEngine();
        elapsed += engine != nullptr ? engine->Time().deltaTime : 0.0f;
    }
    // Asks for the exact destination whatever the last step reached; a length of 0 comes straight
    // here.
    OnSwipe(destination);
    jSignalOnCameraAutoSwipe->Dispatch();
    // State is cleared before the ended signal, so a listener can start another fly without hard
    // and it is not wiped afterwards.
    _currentSwipeRoutine = {};
    _cameraDestanation = Vector3F::Zero();
    jSignalOnCameraAutoSwipeEnded->Dispatch();
}

// Replaces a running zoom rather than refusing the new one. Without a duration, the length comes
// from the present size, the target and the settings' ratio.
void CameraView::OnAutoZoom(float target, std::optional<CameraDuration> duration) {
    input::Camera* camera = _camera.Get();
    if (_removed || camera == nullptr || !std::isfinite(target) || target <= 0.0f) {
        return;
    }
    const float actual = camera->orthographicSize;
    if (_currentZoomRoutine.IsActive()) {
        _currentZoomRoutine.Kill(false);
    }
    CameraDuration length =
        duration.value_or(CameraDuration::TimeByZoom(actual, target, jSettings->TimeToZoomRatio()));
    if (length.Mode() == CameraDurationMode::Time) {
        length.ClampToTime(kMinZoomTime, kMaxZoomTime);
    }
    _customAutoZoomSpeed = length;
    Logging::Log(LoggingChannel::Camera,
                 "AutoZooming: from " + std::to_string(actual) + " to " + std::to_string(target));
    jGameCameraModel->IsAutoZoomInProgress(true);
    jGameCameraModel->AutoZoomTargetValue(target);
    // The tween's lambdas go through this reference, so a camera destroyed during the zoom reads
    // as size 0 and is not written to.
    engine::ObjectRef<input::Camera> zoomed(camera);
    _currentZoomRoutine =
        jTweener
            ->To([zoomed] { return zoomed.Get() != nullptr ? zoomed->orthographicSize : 0.0f; },
                 [this, zoomed](const float& size) {
                     if (input::Camera* live = zoomed.Get()) {
                         live->orthographicSize = size;
                         m_sizeChanges.NotifyWatches();
                     }
                 },
                 target, std::max(0.0f, length.Value()))
            .SetEase(jSettings->EasingFunction())
            .SetLink(*this)
            .OnComplete([this, actual, target] {
                // During the signal the property holds the size the camera really has; afterwards
                // it takes the exact target.
                if (rx::ReactiveProperty<float>* zoom = jGameCameraModel->CurrentZoomProperty()) {
                    zoom->SetValue(_camera.Get() != nullptr ? _camera->orthographicSize : target);
                }
                jOnCameraAutoZoomedSignal->Dispatch();
                if (rx::ReactiveProperty<float>* zoom = jGameCameraModel->CurrentZoomProperty()) {
                    zoom->SetValue(target);
                }
                jGameCameraModel->IsAutoZoomInProgress(false);
                Logging::Log(LoggingChannel::Camera, "Done: AutoZooming: from " + std::to_string(actual) +
                                                         " to " + std::to_string(target) + ", prop = " +
                                                         std::to_string(jGameCameraModel->CurrentZoom()));
                // Dropped before the ended signal, so a listener can start the next zoom and its
                // handle is kept.
                _currentZoomRoutine = {};
                jSignalOnCameraAutoZoomEnded->Dispatch();
                // The tween's steps set the size without clamping, so the position is brought
                // within the bounds for the final size here.
                ClampPosition();
            });
}

void CameraView::EnableCamera(bool enabled) {
    if (input::Camera* camera = _camera.Get()) {
        camera->SetEnabled(enabled);
    }
}

// A given callback runs before this returns; without a screenshot camera it receives an empty pair
// of quotes.
void CameraView::TakeScreenshot(const std::function<void(const std::string&)>& callback) {
    input::Camera* camera = _screenshotCamera;
    std::vector<std::uint8_t> jpeg;
    if (camera != nullptr) {
        engine::GameObject& object = camera->GetGameObject();
        object.SetActive(true);
        const int width = camera->pixelWidth;
        const int height = camera->pixelHeight;
        {
            input::Texture2D texture(width, height);
            input::RenderTexture* target = input::RenderTexture::GetTemporary(width, height);
            camera->targetTexture = target;
            camera->Render();
            // ReadPixels reads from the active render texture, so the target is made active for
            // the read and the former one is put back after.
            input::RenderTexture* previous = input::RenderTexture::Active();
            input::RenderTexture::SetActive(target);
            texture.ReadPixels(0, 0, width, height, 0, 0);
            texture.Apply();
            jpeg = texture.EncodeToJPG();
            // Each picture hands its render texture back and leaves the camera drawing to the
            // screen again; the texture goes with this scope.
            input::RenderTexture::SetActive(previous);
            camera->targetTexture = nullptr;
            input::RenderTexture::ReleaseTemporary(target);
        }
        object.SetActive(false);
    }
    if (callback) {
        // Base64 has no character that JSON must escape, so quotes alone make a valid string.
        callback("\"" + Base64(jpeg) + "\"");
    }
}

}  // namespace fd
