#pragma once

#include <memory>

#include "camera/IInertia.h"
#include "contracts/camera/IGameCamera.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}
class GameCameraSettings;
class IGameCameraDragSettings;
class IGameCameraModel;
class IGameManager;
class InertiaCameraSignal;
class SignalOnAutoSwipeCamera;
class SignalOnCameraSwiped;
class SignalReloadApplication;
class StartCameraAutoZoomSignal;
class ZoomCameraSignal;

// The city camera service, bound as a single instance (see IGameCamera). Pinch, drag and inertia
// do nothing until Init; the automatic moves write the camera state at once.
class MGameCamera final : public IGameCamera {
public:
    MGameCamera();
    ~MGameCamera() override;
    MGameCamera(const MGameCamera&) = delete;
    MGameCamera& operator=(const MGameCamera&) = delete;

    void Inject(ioc::Injector& in);

    void Init(CameraBounds* bounds, Vector3F position, float angle, input::Camera* camera) override;
    void SetZoomStatus(bool enabled) override { m_isZoomEnabled = enabled; }
    void Zoom(float zoomStrength) override;
    void ZoomFinish() override;
    void AutoZoom(float zoom, std::optional<CameraDuration> duration, bool hardAutoZoom,
                  bool enableAutoZoom) override;
    void Swipe(Vector3F direction) override;
    void SwipeEnd() override;
    void SwipeTo(Vector3F position, CameraSwipeMode mode, std::optional<CameraDuration> duration,
                 bool hardAutoSwipe) override;
    void SwipeTo(Vector2F mapPosition, CameraSwipeMode mode, std::optional<CameraDuration> duration,
                 bool hardAutoSwipe) override;
    void SwipeTo(Vector2F mapPosition, CameraSwipeMode mode, const std::function<void()>& onArrived,
                 bool hardAutoSwipe) override;
    void ZoomTo(Vector2F mapPosition, CameraSwipeMode mode, float zoom,
                std::optional<CameraDuration> duration, bool hardAutoSwipe, bool enableAutoZoom) override;
    void ZoomTo(const std::shared_ptr<IMapObject>& target, CameraSwipeMode mode, float zoom,
                std::optional<CameraDuration> duration, bool hardAutoSwipe) override;
    void ZoomTo(const MapObjectView& target, CameraSwipeMode mode, std::optional<CameraDuration> duration,
                bool hardAutoSwipe) override;
    Vector2F GetVector2fFromStaticPosition(IStaticPosition& position) override;
    Vector3F Map2WorldPosition(Vector2F mapPosition) override;
    CameraDuration FocusOnMapObject(Vector2F position, std::optional<float> zoom, bool activeZoom) override;
    CameraDuration FocusOnMapObject(const std::shared_ptr<IMapObject>& mapObject, std::optional<float> zoom,
                                    bool activeZoom) override;
    CameraDuration FocusOnMapObject(const MapObjectView* view, std::optional<float> zoom) override;
    void FocusByStaticPosition(IStaticPosition& position) override;
    Vector2F GetMapObjectPosition(const std::shared_ptr<IMapObject>& mapObject) override;
    Vector2F GetMapObjectPosition(const MapObjectView& view) const override;
    void AlignCamera(const ICityMap& cityMap, CameraAlignPosition align, CameraSwipeMode mode,
                     std::optional<CameraDuration> duration) override;
    void SetGrayscaleActive(bool active) override;
    void SetHighlightActive(bool active) override;

    engine::Vector3 WorldToScreenPoint(const engine::Vector3& point) const override;
    input::Camera* EngineCamera() const override { return m_camera.Get(); }
    engine::Vector3 ScreenToWorldPoint(const engine::Vector3& point) const override;
    engine::Vector3 WorldToViewportPoint(const engine::Vector3& point) const override;
    engine::Vector3 ViewportToWorldPoint(const engine::Vector3& point) const override;
    engine::Vector3 ScreenToViewportPoint(const engine::Vector3& point) const override;
    input::RaycastHit RaycastViewportPoint(const engine::Vector3& viewportPoint,
                                           int layerMask) const override;
    bool IsVisible(const engine::Vector3& worldPoint) const override;
    void SetActive(bool active) override;
    bool RenderTheWholeObject(const engine::Bounds& bounds) const override;
    engine::Vector3 GetCameraPosition() const override;
    engine::Vector3 GetCameraDirection() const override;

    bool IsInitialized() const { return m_isInitialized; }
    // The inertias (null before Init), for the camera view and tests.
    IInertia<float>* GetZoomInertia() const { return m_zoomInertia.get(); }
    IInertia<Vector3F>* GetSwipeInertia() const { return m_swipeInertia.get(); }
    // The camera position range of the last aligned city map.
    float MinPosX() const { return m_minPosX; }
    float MaxPosX() const { return m_maxPosX; }
    float MinPosZ() const { return m_minPosZ; }
    float MaxPosZ() const { return m_maxPosZ; }

    GameCameraSettings* jSettings = nullptr;                          // not owned
    IGameCameraModel* jState = nullptr;                               // not owned
    engine::IFrameHooks* jFrameHooks = nullptr;                       // not owned
    ZoomCameraSignal* jZoomCameraSignal = nullptr;                    // not owned
    InertiaCameraSignal* jInertiaCameraSignal = nullptr;              // not owned
    StartCameraAutoZoomSignal* jStartCameraAutoZoomSignal = nullptr;  // not owned
    SignalOnAutoSwipeCamera* jSignalOnAutoSwipeCamera = nullptr;      // not owned
    SignalOnCameraSwiped* jSignalOnCameraSwiped = nullptr;            // not owned
    IGameManager* jGameManager = nullptr;                             // not owned
    SignalReloadApplication* jSignalReloadApplication = nullptr;      // not owned
    // Made with the service, so that the records saved by an earlier run are in the settings
    // before Init reads them.
    IGameCameraDragSettings* jDragSettings = nullptr;  // not owned

private:
    // The camera state holds the properties the service writes (a stand-in state may not).
    bool HasState() const;
    float ClampZoom(float zoom);
    // The grid size of a view in cells, as width + height.
    static float GridCells(const MapObjectView* view);

    engine::ObjectRef<CameraBounds> m_bounds;
    engine::ObjectRef<input::Camera> m_camera;
    float m_height = 0.0f;
    float m_minPosX = 0.0f;
    float m_maxPosX = 0.0f;
    float m_minPosZ = 0.0f;
    float m_maxPosZ = 0.0f;
    bool m_isInitialized = false;
    bool m_isZoomEnabled = true;
    Vector3F m_lastSwipeOffset;
    float m_lastZoomOffset = 0.0f;
    std::unique_ptr<IInertia<float>> m_zoomInertia;
    std::unique_ptr<IInertia<Vector3F>> m_swipeInertia;
    signals::ScopedConnection m_reloadConnection;
};

}  // namespace fd
