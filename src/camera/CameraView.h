#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "contracts/camera/CameraDuration.h"
#include "contracts/camera/CameraSwipeMode.h"
#include "contracts/camera/ICameraView.h"
#include "platform/engine/ChangeWatch.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/ioc/View.h"
#include "platform/tween/Tween.h"
#include "vocabulary/Vector3F.h"

namespace fd {

namespace ioc {
class InjectionBinder;
}
namespace tween {
class Tweener;
}
class CameraBounds;
class IGameManager;
class GameCameraSettings;
class IGameCameraModel;
class OnCameraAutoZoomedSignal;
class SignalOnCameraAutoSwipe;
class SignalOnCameraAutoSwipeEnded;
class SignalOnCameraAutoSwipeStarted;
class SignalOnCameraAutoZoomEnded;

// The scene side of the city camera, on the object that carries the engine camera: it moves that
// object and changes the camera's orthographic size as the camera signals say (its mediator,
// CameraMediator, hears them), and clamps the ground point the camera looks at into CameraBounds
// after every change. Flies are frame-stepped routines of this component, automatic zooms tweens
// of the orthographic size; both end with it. It binds itself in its context as ICameraView when it
// is injected, and takes that binding away when it goes. Main thread only.
class CameraView final : public engine::CloneableComponent<CameraView, ioc::View>, public ICameraView {
public:
    CameraView() = default;
    CameraView(const CameraView& other);
    ~CameraView() override;

    void Inject(ioc::Injector& in) override;

    // ICameraView.
    engine::Transform* Transform() const override;
    input::Camera* Camera() const override { return _camera.Get(); }
    // The ray through the screen's centre meets the ground plane (y = 0) at a point; its cell on
    // the sector's map view, when that view holds the point.
    std::optional<engine::Vector2Int> GroundCellUnderCentre(BusinessSectorsTypes sector) const override;
    engine::ChangeSource* SizeChanges() override { return &m_sizeChanges; }

    // Sets the orthographic size (a size that is not a positive number is ignored), then clamps.
    void OnPinch(float size);
    // Moves the camera object to the position, writes it into the camera state, then clamps.
    void OnSwipe(Vector3F position);
    void StopAutoSwipe();
    void StopAutoZoom();
    void OnAutoSwipe(Vector3F position, CameraSwipeMode mode, CameraDuration duration, bool hard);
    void OnAutoZoom(float target, std::optional<CameraDuration> duration);
    void EnableCamera(bool enabled);
    // Renders the screenshot camera once and hands the callback the JSON text of the JPEG bytes.
    void TakeScreenshot(const std::function<void(const std::string&)>& callback);

    bool IsFlying() const { return _cameraDestanation.SqrMagnitude() >= 1e-10f; }
    bool IsAutoZooming() const { return _currentZoomRoutine.IsActive(); }
    // The camera object's pitch in degrees, from its forward axis.
    float Pitch() const;

    // The border box (set in the scene; may be null: no clamp). Not owned.
    CameraBounds* cameraBounds = nullptr;
    // The camera that renders screenshots; its object is inactive except while one is taken. Not
    // owned.
    input::Camera* _screenshotCamera = nullptr;

    IGameCameraModel* jGameCameraModel = nullptr;                               // not owned
    IGameManager* jGameManager = nullptr;                                       // not owned
    GameCameraSettings* jSettings = nullptr;                                    // not owned
    tween::Tweener* jTweener = nullptr;                                         // not owned
    SignalOnCameraAutoSwipeStarted* jSignalOnCameraAutoSwipeStarted = nullptr;  // not owned
    SignalOnCameraAutoSwipe* jSignalOnCameraAutoSwipe = nullptr;                // not owned
    SignalOnCameraAutoSwipeEnded* jSignalOnCameraAutoSwipeEnded = nullptr;      // not owned
    OnCameraAutoZoomedSignal* jOnCameraAutoZoomedSignal = nullptr;              // not owned
    SignalOnCameraAutoZoomEnded* jSignalOnCameraAutoZoomEnded = nullptr;        // not owned

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ClampPosition();
    engine::Routine FlyRoutine();

    engine::ObjectRef<input::Camera> _camera;
    Vector3F _cameraDestanation;
    CameraDuration _customAutoSwipeSpeed = CameraDuration::DefaultSpeed();
    CameraDuration _customAutoZoomSpeed = CameraDuration::DefaultSpeed();
    engine::RoutineHandle _currentSwipeRoutine;
    tween::Tween _currentZoomRoutine;
    bool _removed = false;
    // The binder this view is bound in as ICameraView, while that binder lives.
    ioc::InjectionBinder* m_binder = nullptr;
    std::shared_ptr<bool> m_binderAlive = std::make_shared<bool>(false);
    engine::ChangeSource m_sizeChanges;
};

}  // namespace fd
