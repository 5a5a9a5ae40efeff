#pragma once

#include <array>
#include <functional>
#include <memory>

#include "core/input/IInputController.h"
#include "core/input/InputEnums.h"
#include "core/input/InputState.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {

namespace engine {
class GameObject;
class IFrameHooks;
}  // namespace engine
namespace ioc {
class InjectionBinder;
}

class IBuildSettings;
class OrbTappedSignal;
class IConstructionController;
class IGameLoadingModel;
class IGameManager;
class IShownPanelTouchRule;
class IWorldSpaceCanvas;
class MapObjectView;
class UIPanelView;

class BuildingDragBegin;
class MapObjectMovedSignal;
class OnItemDragEndedSignal;
class OnItemDragStartedSignal;
class SignalCameraSwipe;
class SignalDragObject;
class SignalMapObjectViewDrag;
class SignalMapObjectViewTouchDown;
class SignalOnAfterReleaseTouch;
class SignalOnBeginTouch;
class SignalOnEndLongTapMapObjectView;
class SignalOnGroundTap;
class SignalOnLongTapMapObjectView;
class SignalOnManualSwipe;
class SignalOnManualZoom;
class SignalOnMapMovedUnderTouch;
class SignalOnMapObjectViewTap;
class SignalOnPinch;
class SignalOnPinchEnd;
class SignalOnReleaseTouch;
class SignalOnShownPanel;
class SignalOnStartLongTapMapObjectView;
class SignalOnSwipe;
class SignalOnSwipeEnd;
class SignalOnTerrainTap;
class SignalOnTouchGround;
class SignalOnTouchNotSwipeEnd;
class SignalOnUiTap;
class SignalSimulateLongTap;

// Turns the touches on the city into the game's input signals. A component of the game scene and a
// view of the context: registering injects it and binds it (others inject InputLayerChecker to read
// the touch's layers and action, to replace the allowed actions, or to block long taps). Once per
// frame, in the input phase and only while the game's loading state is GameReady, it asks the
// input controller about the touch and dispatches, for the layer under the finger and what the
// touch does, touch-down, tap, long-tap, drag, swipe, pinch and release signals. Ray casts go from
// the scene's main camera against the named physics layers; the filtered one considers the five
// nearest colliders only. Every listener it adds goes when it is destroyed. Main thread only.
class InputLayerChecker final : public ioc::View {
public:
    static constexpr float kRayLength = 1000.0f;
    static constexpr std::size_t kHitBufferSize = 5;

    InputLayerChecker();
    ~InputLayerChecker() override;

    void Inject(ioc::Injector& in) override;

    InputLayerType StartedInputLayerType() const { return m_startedLayer; }
    InputLayerType CurrentInputLayerType() const { return m_currentLayer; }
    fd::InputCurrentAction InputCurrentAction() const { return m_action; }
    // The allowed actions; tutorials replace them and restore the default at their end.
    InputState CurrentInputState = InputState::CreateDefault();
    MapObjectView* CurrentTouchDownBuildingView() const { return m_touchDownView.Get(); }

    // The touch's layers, position and (unless a particular reset was asked for) action.
    void ClearAll();
    // The touch drags from now on; with `block` no long tap comes until the release.
    void BlockLongTap(bool block);
    // SignalOnManualSwipe, when dragging is allowed.
    void PushManualSwipeEvent();

    // One frame's poll of the input controller (the input phase calls it).
    void Poll();

    // The handlers of the controller's answers, as the poll binds them.
    void CheckForTouch(double startTime, bool swipeHappened, bool overUi);
    void CheckForTouchDown(const engine::Vector3& position, bool overUi);
    void CheckForTouchRelease(bool isSwipe);
    void CalculatePinch(float value);
    void CalculatePinchEnd();
    void CalculateSwipe(const engine::Vector3& position, const engine::Vector3& delta);
    void Tap(float time, engine::GameObject* selectedObject);
    void OnSimulateLongTouch(MapObjectView* view, engine::Vector3 position);
    void ClearTouchIsActiveWindow(UIPanelView* panel);

    // The filtered multi-hit cast: of the five nearest hits the first that counts, else the
    // farthest of them; exactly one hit is taken as it is.
    bool RaycastByBuildMode(const engine::Vector3& position, input::RaycastHit& result, int layerMask);

    IInputController* jInputController = nullptr;
    IGameLoadingModel* jGameLoadingModel = nullptr;
    IBuildSettings* jBuildSettings = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    IConstructionController* jConstructionController = nullptr;  // not owned
    IGameManager* jGameManager = nullptr;                        // not owned
    IWorldSpaceCanvas* jWorldSpaceCanvas = nullptr;              // not owned
    IShownPanelTouchRule* jShownPanelRule = nullptr;             // not owned

    SignalOnBeginTouch* jSignalOnBeginTouch = nullptr;
    SignalOnTouchGround* jSignalOnTouchGround = nullptr;
    SignalMapObjectViewTouchDown* jSignalMapObjectViewTouchDown = nullptr;
    BuildingDragBegin* jBuildingDragBegin = nullptr;
    SignalOnStartLongTapMapObjectView* jSignalOnStartLongTapMapObjectView = nullptr;
    SignalOnLongTapMapObjectView* jSignalOnLongTapMapObjectView = nullptr;
    SignalOnEndLongTapMapObjectView* jSignalOnEndLongTapMapObjectView = nullptr;
    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;
    OrbTappedSignal* jOrbTappedSignal = nullptr;
    SignalOnGroundTap* jSignalOnGroundTap = nullptr;
    SignalOnTerrainTap* jSignalOnTerrainTap = nullptr;
    SignalOnUiTap* jSignalOnUiTap = nullptr;
    SignalCameraSwipe* jSignalCameraSwipe = nullptr;
    SignalOnSwipe* jSignalOnSwipe = nullptr;
    SignalDragObject* jSignalDragObject = nullptr;
    SignalMapObjectViewDrag* jSignalMapObjectViewDrag = nullptr;
    SignalOnPinch* jSignalOnPinch = nullptr;
    SignalOnPinchEnd* jSignalOnPinchEnd = nullptr;
    SignalOnTouchNotSwipeEnd* jSignalOnTouchNotSwipeEnd = nullptr;
    SignalOnReleaseTouch* jSignalOnReleaseTouch = nullptr;
    SignalOnAfterReleaseTouch* jSignalOnAfterReleaseTouch = nullptr;
    SignalOnSwipeEnd* jSignalOnSwipeEnd = nullptr;
    SignalOnManualZoom* jSignalOnManualZoom = nullptr;
    SignalOnManualSwipe* jSignalOnManualSwipe = nullptr;
    SignalSimulateLongTap* jSignalSimulateLongTap = nullptr;
    SignalOnMapMovedUnderTouch* jSignalOnMapMovedUnderTouch = nullptr;
    SignalOnShownPanel* jSignalOnShownPanel = nullptr;
    OnItemDragStartedSignal* jOnItemDragStartedSignal = nullptr;
    OnItemDragEndedSignal* jOnItemDragEndedSignal = nullptr;

protected:
    void Awake() override;
    void Start() override { ClearAll(); }
    void OnDestroy() override;

private:
    struct Layers {
        int buildings = -1;
        int ground = -1;
        int groundBlock = -1;
        int lockedSector = -1;
        int nonPlayableBuilding = -1;
        int arrow = -1;
        int orb = -1;
        int character = -1;
        int cars = -1;
        int ships = -1;
        int bubble = -1;
    };

    void ResolveLayers();
    void Subscribe();
    bool IsGameReady() const;
    bool Allowed(InputActionType type) const { return CurrentInputState.IsAvailableType(type); }
    void SetTouchDownView(MapObjectView* view);
    double Now() const;
    int ElapsedMilliseconds(double startTime) const;

    input::Camera* MainCamera();
    bool RaycastNearest(const engine::Vector3& position, input::RaycastHit& hit, int layerMask);
    bool RaycastGround(const engine::Vector3& position, input::RaycastHit& hit);
    bool CountsAsHit(const input::RaycastHit& hit) const;
    bool ShouldIgnoreMapObjectView(const MapObjectView& view) const;
    bool IsGroundGroup(int layer) const;

    bool ProcessIsCreateRoad(const input::RaycastHit& hit);
    bool ProcessIsDeleteRoad(const input::RaycastHit& hit, Id_IMapObjectType type);
    void ProcessIsTouchDownBuilding(const input::RaycastHit& hit);
    void SendMapObjectViewTouchDown(MapObjectView* view);
    void CheckHitForDrag(const input::RaycastHit& hit, double startTime, bool swipeHappened);
    int GetTouchTime(const MapObjectView* view) const;
    void PushLongTapStartEvent(MapObjectView* view);
    void PushLongTapEndEvent();
    void PushLongTapEvent(int milliseconds, const engine::Vector3& position, MapObjectView* view);
    void PushTapEvent(MapObjectView* view);
    void PushDragEvent(const engine::Vector3& point, MapObjectView* view);
    bool CanDrag(MapObjectView* view) const;
    void HandleTapOnGround(const input::RaycastHit& hit);

    Layers m_layers;
    int m_allLayers = input::LayerMask::kEverything;
    InputLayerType m_startedLayer = InputLayerType::None;
    InputLayerType m_currentLayer = InputLayerType::None;
    fd::InputCurrentAction m_action = fd::InputCurrentAction::None;
    engine::Vector3 m_touchPosition;
    bool m_someItemDragged = false;
    bool m_longPushSignalSent = false;
    bool m_particularReset = false;
    bool m_skipLongTap = false;
    // This touch has moved a map object: its release is a drop, not a tap.
    bool m_objectDragged = false;
    engine::ObjectRef<MapObjectView> m_touchDownView;
    bool m_touchDownViewChanged = false;
    engine::Vector3 m_touchDownViewStartPosition;
    engine::ObjectRef<input::Camera> m_camera;
    ioc::InjectionBinder* m_binder = nullptr;
    // False once the binder above is disposed.
    std::shared_ptr<bool> m_binderAlive = std::make_shared<bool>(false);
    bool m_boundInContext = false;

    // The poll's answers, made once: a frame's poll creates nothing.
    IInputController::TouchCallback m_onTouch;
    IInputController::TouchDownCallback m_onTouchDown;
    IInputController::TouchReleaseCallback m_onTouchRelease;
    IInputController::PinchCallback m_onPinch;
    IInputController::PinchEndCallback m_onPinchEnd;
    IInputController::SwipeCallback m_onSwipe;

    signals::ConnectionGroup m_listeners;

    // The multi-hit cast's buffer.
    std::array<input::RaycastHit, kHitBufferSize> m_hits{};
};

}  // namespace fd
