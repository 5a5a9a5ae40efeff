/*
 * Turns what the input controller reports about the finger into map signals: taps, long taps,
 * building drags, camera swipes, pinches and road drawing. Touch down casts a ray and records the
 * layer under the finger and a current action; the hold test may change that action, and the swipe
 * handler reads it to choose who receives the movement. Release clears this shared state, so Tap,
 * which reads the same fields, has to run before it. Many signals go out only if Allowed permits
 * their kind of input. Injection must come first, because it supplies the signals and connects the
 * listeners.
 */
#include "camera/input/InputLayerChecker.h"

#include <cmath>
#include <limits>
#include <string>

#include "camera/CameraSignals.h"
#include "camera/input/IShownPanelTouchRule.h"
#include "citylife/BubbleView.h"
#include "citylife/orbs/OrbSignals.h"
#include "citylife/orbs/OrbView.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/IGameLoadingModel.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/camera/SignalOnSwipeEnd.h"
#include "contracts/camera/SignalSimulateLongTap.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IHighwayRoad.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/merge/IMergeConsumer.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "contracts/views/rendering/IMapInteractor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "trade/seaport/ShipViews.h"
#include "views/map/CityMapView.h"
#include "views/map/RoadViewGrid.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadMapObjectView.h"
#include "views/mapobjects/kinds/ICropBuildingView.h"
#include "views/mapobjects/kinds/IDebrisBuildingView.h"
#include "views/mapobjects/kinds/LockedSectorView.h"
#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

namespace {

using Action = fd::InputCurrentAction;

// Marks a start time that is not known. It is tested before the time goes into
// ElapsedMilliseconds, because the distance from the lowest double would not fit an int.
constexpr double kNoTouchTime = std::numeric_limits<double>::lowest();
// Compared with squared lengths, so it stands for a length of 0.00001.
constexpr float kNoMovement = 1e-10f;

float SquaredLength(const engine::Vector3& v) {
    return engine::Vector3::Dot(v, v);
}

// The mask with the one bit of this layer: layer 8 gives 256. A negative layer gives an empty
// mask, since shifting by a negative count is undefined.
int Bit(int layer) {
    return layer >= 0 ? 1 << layer : 0;
}

// A view on the object itself wins over one on its parents, so a collider on a child part still
// leads to its building. Null when neither has one.
MapObjectView* ViewOf(const engine::GameObject& object) {
    if (auto* view = object.GetComponent<MapObjectView>()) {
        return view;
    }
    return object.GetComponentInParent<MapObjectView>(true);
}

// Reads through the collider without a test, so it may be called only with the hit of a cast that
// succeeded.
const engine::GameObject& ObjectOf(const input::RaycastHit& hit) {
    return hit.collider->GetGameObject();
}

bool IsHighway(const MapObjectView& view) {
    return std::dynamic_pointer_cast<IHighwayRoad>(view.MapObjectModel()) != nullptr;
}

std::string CellText(engine::Vector2Int cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

}  // namespace

// The callbacks are built once and kept, so Poll can hand over the same ones on each frame. They
// capture this, which ties them to the checker's address.
InputLayerChecker::InputLayerChecker()
    : m_onTouch(
          [this](double startTime, bool swipe, bool overUi) { CheckForTouch(startTime, swipe, overUi); }),
      m_onTouchDown(
          [this](const engine::Vector3& position, bool overUi) { CheckForTouchDown(position, overUi); }),
      m_onTouchRelease([this](bool swipe) { CheckForTouchRelease(swipe); }),
      m_onPinch([this](float value) { CalculatePinch(value); }),
      m_onPinchEnd([this] { CalculatePinchEnd(); }),
      m_onSwipe([this](const engine::Vector3& position, const engine::Vector3& delta) {
          CalculateSwipe(position, delta);
      }) {}

InputLayerChecker::~InputLayerChecker() = default;

void InputLayerChecker::Awake() {
    ResolveLayers();
    ioc::View::Awake();
}

// The layer numbers are looked up by name once. Code that compares an object's layer with them
// first makes sure that the object's layer is not negative, so a negative number stored here
// matches nothing.
void InputLayerChecker::ResolveLayers() {
    m_layers.buildings = input::LayerMask::NameToLayer("Buildings");
    m_layers.ground = input::LayerMask::NameToLayer("Ground");
    m_layers.groundBlock = input::LayerMask::NameToLayer("GroundBlock");
    m_layers.lockedSector = input::LayerMask::NameToLayer("LockedSubSector");
    m_layers.nonPlayableBuilding = input::LayerMask::NameToLayer("NonPlayableBuild");
    m_layers.arrow = input::LayerMask::NameToLayer("Arrow");
    m_layers.orb = input::LayerMask::NameToLayer("Orb");
    m_layers.character = input::LayerMask::NameToLayer("Character");
    m_layers.cars = input::LayerMask::NameToLayer("Cars");
    m_layers.ships = input::LayerMask::NameToLayer("Ships");
    m_layers.bubble = input::LayerMask::NameToLayer("Bubble");
}

void InputLayerChecker::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jInputController)(jGameLoadingModel)(jBuildSettings)(jFrameHooks);
    in(jConstructionController)(jGameManager)(jWorldSpaceCanvas)(jShownPanelRule);
    in(jSignalOnBeginTouch)(jSignalOnTouchGround)(jSignalMapObjectViewTouchDown)(jBuildingDragBegin);
    in(jSignalOnStartLongTapMapObjectView)(jSignalOnLongTapMapObjectView)(jSignalOnEndLongTapMapObjectView);
    in(jSignalOnMapObjectViewTap)(jSignalOnGroundTap)(jSignalOnTerrainTap)(jSignalOnUiTap)(jOrbTappedSignal);
    in(jSignalCameraSwipe)(jSignalOnSwipe)(jSignalDragObject)(jSignalMapObjectViewDrag);
    in(jSignalOnPinch)(jSignalOnPinchEnd)(jSignalOnTouchNotSwipeEnd)(jSignalOnReleaseTouch);
    in(jSignalOnAfterReleaseTouch)(jSignalOnSwipeEnd)(jSignalOnManualZoom)(jSignalOnManualSwipe);
    in(jSignalSimulateLongTap)(jSignalOnMapMovedUnderTouch)(jSignalOnShownPanel);
    in(jOnItemDragStartedSignal)(jOnItemDragEndedSignal);
    // Others inject the checker of the scene: the one that registered last.
    if (m_binder != &in.Binder()) {
        m_binder = &in.Binder();
        *m_binderAlive = true;
        // The callback holds a copy of the flag's pointer and not the checker, so it can run after
        // the checker is gone. OnDestroy reads the flag before it touches the binder. An injection
        // from the same binder adds no second callback.
        m_binder->WhenDisposed([alive = m_binderAlive] { *alive = false; });
    }
    m_binder->Bind<InputLayerChecker>().ToValue(*this);
    m_boundInContext = true;
    // Comes last, because it dereferences the signals and the input controller that were injected
    // above.
    Subscribe();
}

// Made anew at every injection, so a second injection never doubles a listener.
void InputLayerChecker::Subscribe() {
    m_listeners.DisconnectAll();
    // While this flag is up, holding a building starts no long tap and a simulated long touch is
    // dropped. ClearAll lowers it too, unless a particular reset is pending.
    m_listeners += jOnItemDragStartedSignal->AddListener([this] { m_someItemDragged = true; });
    m_listeners += jOnItemDragEndedSignal->AddListener([this] { m_someItemDragged = false; });
    m_listeners += jSignalSimulateLongTap->AddListener(
        [this](MapObjectView* const& view, const engine::Vector3& position) {
            OnSimulateLongTouch(view, position);
        });
    m_listeners +=
        jSignalOnMapMovedUnderTouch->AddListener([this] { jInputController->OnMapMovedUnderTouch(); });
    m_listeners += jInputController->OnTapSignal().AddListener(
        [this](const float& time, engine::GameObject* const& selected) { Tap(time, selected); });
    m_listeners += jSignalOnShownPanel->AddListener(
        [this](UIPanelView* const& panel) { ClearTouchIsActiveWindow(panel); });
    m_listeners +=
        jFrameHooks->OnPhase(engine::FramePhase::Input).AddListener([this](const engine::FrameTime&) {
            // A disabled checker stops polling, but its other listeners stay connected and still
            // react to their signals.
            if (IsActiveAndEnabled()) {
                Poll();
            }
        });
}

// Every listener goes with the checker: after a reload no signal reaches a destroyed one.
void InputLayerChecker::OnDestroy() {
    m_listeners.DisconnectAll();
    // The context may have ended first (a reload ends the context with the scene).
    if (m_boundInContext && m_binder != nullptr && *m_binderAlive &&
        m_binder->HasBinding<InputLayerChecker>() && &m_binder->Get<InputLayerChecker>() == this) {
        // Reached only while the binding still leads to this checker. If another one has
        // registered since, the binding belongs to that one and stays.
        m_binder->Unbind<InputLayerChecker>();
    }
    m_boundInContext = false;
    ioc::View::OnDestroy();
}

// A loading model that is not there counts as not ready, so neither polls nor taps do anything.
bool InputLayerChecker::IsGameReady() const {
    return jGameLoadingModel != nullptr &&
           jGameLoadingModel->LoadingState().Value() == GameLoadingState::GameReady;
}

// The input controller's clock: the frames' unscaled time.
double InputLayerChecker::Now() const {
    return jFrameHooks->Time().unscaledTime;
}

// Whole milliseconds since `startTime`, with the frames' rounding slack.
int InputLayerChecker::ElapsedMilliseconds(double startTime) const {
    // The result is rounded down, so without the slack a hold of half a second that the frame
    // times add up to 0.4999999 would count as 499 and miss a limit of 500.
    return static_cast<int>(std::floor((Now() - startTime + engine::kFrameTimeTolerance) * 1000.0));
}

// The changed flag is only raised here. CalculateSwipe lowers it once it has dealt with the start
// point of the drag, so setting the same view again does not restart a drag.
void InputLayerChecker::SetTouchDownView(MapObjectView* view) {
    if (view != m_touchDownView.Get()) {
        m_touchDownViewChanged = true;
    }
    m_touchDownView = engine::ObjectRef<MapObjectView>(view);
}

void InputLayerChecker::ClearAll() {
    m_startedLayer = InputLayerType::None;
    m_currentLayer = InputLayerType::None;
    m_touchPosition = engine::Vector3::Zero();
    // A pass for one clearing, granted by ClearTouchIsActiveWindow. The layers and the position
    // are reset above, but the action survives: a DragObject action is still in force afterwards.
    // The pass is used up here, so the next clearing is a full one.
    if (m_particularReset) {
        m_particularReset = false;
        return;
    }
    m_action = Action::None;
    m_someItemDragged = false;
}

// The action becomes DragObject whatever the argument is. The flag set here holds off timed long
// taps until CheckForTouchRelease lowers it.
void InputLayerChecker::BlockLongTap(bool block) {
    m_action = Action::DragObject;
    m_skipLongTap = block;
}

void InputLayerChecker::PushManualSwipeEvent() {
    if (Allowed(InputActionType::Drag)) {
        jSignalOnManualSwipe->Dispatch();
    }
}

// --- The frame's poll ---

void InputLayerChecker::Poll() {
    // Most frames have no touch: the controller's six questions would all come back empty.
    if (!IsGameReady() || jInputController->HasNothingToReport()) {
        return;
    }
    // This step comes before the touch-down step, so a touch that begins in this frame gets its
    // first hold test on a later poll. A touch that recorded no layer, such as a press on a ship,
    // gets no hold test.
    if (m_startedLayer != InputLayerType::None && m_startedLayer != InputLayerType::UI) {
        jInputController->CheckForTouch(m_onTouch);
    }
    jInputController->CheckForTouchDown(m_onTouchDown);
    // The controller's tap signal, and so Tap, runs inside this step before the release.
    jInputController->CheckForTouchRelease(m_onTouchRelease);
    jInputController->CalculatePinch(m_onPinch);
    jInputController->CalculatePitchEnd(m_onPinchEnd);
    // Tested after the pinch step on purpose of order: a pinch found in this frame has already set
    // ZoomMap, so the same finger movement does not scroll the map as well.
    if (m_startedLayer != InputLayerType::UI && m_action != Action::ZoomMap) {
        jInputController->CalculateSwipe(m_onSwipe);
    }
}

// --- Ray casts ---

input::Camera* InputLayerChecker::MainCamera() {
    // The camera is kept between casts and looked up again only when it is gone or disabled. The
    // result can still be null, and both ray cast methods test for that.
    input::Camera* camera = m_camera.Get();
    if (camera == nullptr || !camera->IsActiveAndEnabled()) {
        camera = input::Camera::Main();
        m_camera = engine::ObjectRef<input::Camera>(camera);
    }
    return camera;
}

bool InputLayerChecker::RaycastNearest(const engine::Vector3& position, input::RaycastHit& hit,
                                       int layerMask) {
    input::Camera* camera = MainCamera();
    if (camera == nullptr) {
        // The hit is emptied because SendMapObjectViewTouchDown reads its point without looking at
        // the result of the cast.
        hit = input::RaycastHit{};
        return false;
    }
    const input::Ray ray = camera->ScreenPointToRay({position.x, position.y, 0.0f});
    return input::Physics::Raycast(ray, hit, kRayLength, layerMask);
}

bool InputLayerChecker::RaycastGround(const engine::Vector3& position, input::RaycastHit& hit) {
    return RaycastNearest(position, hit, Bit(m_layers.ground));
}

// Finds the hit that the touch is meant for, which need not be the nearest. Hits that CountsAsHit
// rejects are passed over, and if none is left the farthest one is taken. Outside road mode, a ray
// through a street piece and then the ground rejects both: the piece is ignored and plain ground
// does not count. The fallback then takes index 1 of 2, the ground. Without a hit, the result is
// left as it was.
bool InputLayerChecker::RaycastByBuildMode(const engine::Vector3& position, input::RaycastHit& result,
                                           int layerMask) {
    input::Camera* camera = MainCamera();
    if (camera == nullptr) {
        return false;
    }
    const input::Ray ray = camera->ScreenPointToRay({position.x, position.y, 0.0f});
    const int count = input::Physics::RaycastNonAlloc(ray, m_hits, kRayLength, layerMask);
    if (count <= 0) {
        return false;
    }
    // A lone hit is taken without the test, so a road piece can come back outside road mode too.
    // The callers therefore check for road views themselves.
    if (count == 1) {
        result = m_hits[0];
        return true;
    }
    // The buffer is nearest first.
    for (int i = 0; i < count; ++i) {
        if (CountsAsHit(m_hits[static_cast<std::size_t>(i)])) {
            result = m_hits[static_cast<std::size_t>(i)];
            return true;
        }
    }
    result = m_hits[static_cast<std::size_t>(count - 1)];
    return true;
}

// A map object view on the object or its parents decides alone, whatever the layer is. Without a
// view, ground, arrow and character objects do not count; they are chosen only as the sole hit or
// as the farthest one.
bool InputLayerChecker::CountsAsHit(const input::RaycastHit& hit) const {
    const engine::GameObject& object = ObjectOf(hit);
    if (const MapObjectView* view = ViewOf(object)) {
        return !ShouldIgnoreMapObjectView(*view);
    }
    const int layer = object.Layer();
    if (layer >= 0 && layer == m_layers.lockedSector &&
        object.GetComponentInParent<LockedSectorView>(true) != nullptr) {
        // The art of a locked sector takes the touch before the ground under it.
        return true;
    }
    return layer >= 0 && (layer == m_layers.orb || layer == m_layers.bubble || layer == m_layers.ships);
}

// In road mode only road views can be touched, so buildings do not get in the way of drawing.
// Otherwise it is the reverse: road views are passed over, except highways. A road view without a
// model cannot be a highway and is ignored.
bool InputLayerChecker::ShouldIgnoreMapObjectView(const MapObjectView& view) const {
    const bool isRoad = dynamic_cast<const RoadMapObjectView*>(&view) != nullptr;
    if (jConstructionController->IsRoadBuildingMode()) {
        return !isRoad;
    }
    if (!isRoad) {
        return false;
    }
    if (view.MapObjectModel() == nullptr) {
        return true;
    }
    return !IsHighway(view);
}

// These layers act alike at touch down, where they start a map scroll or a road action. Tap still
// tells them apart.
bool InputLayerChecker::IsGroundGroup(int layer) const {
    return layer >= 0 && (layer == m_layers.ground || layer == m_layers.groundBlock ||
                          layer == m_layers.lockedSector || layer == m_layers.nonPlayableBuilding);
}

// --- Touch down ---

void InputLayerChecker::CheckForTouchDown(const engine::Vector3& position, bool overUi) {
    // Stored before the ray cast, because the road and building handlers below read the screen
    // position from this field.
    m_touchPosition = position;
    m_objectDragged = false;
    SetTouchDownView(nullptr);
    jSignalOnBeginTouch->Dispatch();
    if (overUi) {
        m_startedLayer = m_currentLayer = InputLayerType::UI;
        m_action = Action::None;
        return;
    }
    input::RaycastHit hit;
    if (!RaycastByBuildMode(position, hit, m_allLayers)) {
        // With nothing under the finger, the layers and the action stay as the last clearing left
        // them.
        return;
    }
    const int layer = ObjectOf(hit).Layer();
    IConstructionController* controller = jConstructionController;
    if (layer >= 0 && layer == m_layers.buildings) {
        m_startedLayer = m_currentLayer = InputLayerType::Building;
        // A starting value only: each of the three handlers below sets the action again by its own
        // result.
        m_action = Action::ScrollMap;
        if (controller->IsCreateRoad()) {
            ProcessIsCreateRoad(hit);
        } else if (controller->IsDeleteRoad()) {
            ProcessIsDeleteRoad(hit, controller->LastSelectedType());
        } else {
            ProcessIsTouchDownBuilding(hit);
        }
        return;
    }
    if (IsGroundGroup(layer)) {
        // Road pieces are touched on the ground layer: removal looks for the piece at the cell.
        if (layer == m_layers.ground && controller != nullptr && controller->IsDeleteRoad() &&
            ProcessIsDeleteRoad(hit, controller->LastSelectedType())) {
            // The action is RoadDeletion by now, and the started layer is not set. The hold test
            // is skipped in that case, while swipes still go out through SignalOnSwipe.
            return;
        }
        if (controller != nullptr && controller->IsCreateRoad() && ProcessIsCreateRoad(hit)) {
            m_startedLayer = InputLayerType::Ground;
            m_action = Action::RoadConstruction;
            return;
        }
        // A road start or removal that failed also ends up here, so the finger scrolls the map
        // instead.
        m_startedLayer = m_currentLayer = InputLayerType::Ground;
        m_action = Action::ScrollMap;
        jSignalOnTouchGround->Dispatch();
        return;
    }
    if (layer < 0) {
        return;
    }
    if (layer == m_layers.arrow) {
        m_startedLayer = m_currentLayer = InputLayerType::Arrow;
    } else if (layer == m_layers.orb) {
        m_startedLayer = m_currentLayer = InputLayerType::Orb;
    } else if (layer == m_layers.character) {
        m_startedLayer = m_currentLayer = InputLayerType::Character;
    } else if (layer == m_layers.ships) {
        // A press on a ship's order marker is the marker's; one elsewhere on the ship is the ship's.
        // The layers stay as they are.
        const engine::GameObject& pressed = ObjectOf(hit);
        if (auto* marker = pressed.GetComponentInParent<ShipOrderAttentionView>(true)) {
            marker->OnClickMesh();
        } else if (auto* ship = pressed.GetComponentInParent<ShipView>(true)) {
            ship->OnClickMesh();
        }
    } else if (layer == m_layers.bubble) {
        m_startedLayer = m_currentLayer = InputLayerType::Bubble;
    }
}

// Starts a road at the touch. The map is found from the hit's world point, but the construction
// controller gets the screen position. On success the action makes CalculateSwipe send on the
// finger's positions; without a map or a selected model, or if the creation is refused, the finger
// scrolls the map.
bool InputLayerChecker::ProcessIsCreateRoad(const input::RaycastHit& hit) {
    ICityMap* map = jGameManager->GetMapAt(hit.point);
    const std::shared_ptr<IMapObject> selected = jConstructionController->SelectedModel();
    if (map != nullptr && selected != nullptr &&
        jConstructionController->CreateMapObject(selected->ObjectTypeID(),
                                                 static_cast<int>(map->BusinessSector()), m_touchPosition,
                                                 BuildingSubCategories::Common)) {
        m_action = Action::RoadConstruction;
        return true;
    }
    m_action = Action::ScrollMap;
    return false;
}

// Looks up the road piece by grid cell instead of by the object that was hit, so it works for hits
// on the ground as well as on buildings. Tiles have a grid of their own; other types use the road
// grid. In a grid 40 wide, x may run from 0 to 39, and a cell outside is logged and leaves no
// model.
bool InputLayerChecker::ProcessIsDeleteRoad(const input::RaycastHit& hit, Id_IMapObjectType type) {
    ICityMap* map = jGameManager->GetMapAt(hit.point);
    CityMapView* mapView = map != nullptr ? jGameManager->GetMapView(map->BusinessSector()) : nullptr;
    std::shared_ptr<IMapObject> model;
    if (mapView != nullptr) {
        const engine::Vector2Int cell = mapView->ConvertToGridPos(hit.point);
        const bool tiles = type.Value() == static_cast<int>(MapObjectintTypes::Tiles);
        const RoadViewGrid* grid = tiles ? mapView->TileGrid() : mapView->RoadGrid();
        if (grid != nullptr && cell.x >= 0 && cell.y >= 0 && cell.x < grid->Width() &&
            cell.y < grid->Height()) {
            model = grid->GetModel(cell);
        } else {
            engine::Log::Warning("The are not exist road in position " + CellText(cell));
        }
    }
    // A model is found only through a map view, which in turn needs a map, so the map is set when
    // its sector is read here.
    if (model != nullptr &&
        jConstructionController->StartDeleteMapObject(
            model->ObjectTypeID(), static_cast<int>(map->BusinessSector()), m_touchPosition)) {
        m_action = Action::RoadDeletion;
        return true;
    }
    m_action = Action::ScrollMap;
    return false;
}

void InputLayerChecker::ProcessIsTouchDownBuilding(const input::RaycastHit& hit) {
    MapObjectView* view = ViewOf(ObjectOf(hit));
    if (view == nullptr) {
        m_action = Action::ScrollMap;
        return;
    }
    SendMapObjectViewTouchDown(view);
    const std::shared_ptr<IMapObject> selected = jConstructionController->SelectedModel();
    // While an object is selected, a touch on that same object, matched by its map ID, drags it at
    // once with no long tap. A touch on another object scrolls the map.
    if (selected != nullptr) {
        const std::shared_ptr<IMapObject> model = view->MapObjectModel();
        if (model != nullptr && model->MapID() == selected->MapID()) {
            jBuildingDragBegin->Dispatch();
            m_action = Action::DragObject;
        } else {
            m_action = Action::ScrollMap;
        }
        return;
    }
    if (dynamic_cast<RoadMapObjectView*>(view) != nullptr) {
        // With Ground as the started layer, CheckHitForDrag leaves the touch before its long tap
        // part, so holding a road piece never picks it up.
        m_startedLayer = InputLayerType::Ground;
        m_action = Action::ScrollMap;
    } else {
        // Left open: CheckHitForDrag settles it later as a drag or a map scroll. Until then
        // CalculateSwipe moves nothing.
        m_action = Action::None;
    }
}

// Casts a second ray against the ground alone, as the first hit may lie on a wall or roof. The
// ground point is kept as the place where a drag starts, in the same plane as the later drag
// points.
void InputLayerChecker::SendMapObjectViewTouchDown(MapObjectView* view) {
    input::RaycastHit ground;
    RaycastGround(m_touchPosition, ground);
    SetTouchDownView(view);
    m_touchDownViewStartPosition = ground.point;
    jSignalMapObjectViewTouchDown->Dispatch(view, ground.point);
}

// --- Held touch ---

void InputLayerChecker::CheckForTouch(double startTime, bool swipeHappened, bool overUi) {
    if (overUi) {
        m_currentLayer = InputLayerType::UI;
        return;
    }
    input::RaycastHit hit;
    if (RaycastNearest(m_touchPosition, hit, m_allLayers)) {
        CheckHitForDrag(hit, startTime, swipeHappened);
    }
}

void InputLayerChecker::CheckHitForDrag(const input::RaycastHit& hit, double startTime, bool swipeHappened) {
    MapObjectView* touchDown = m_touchDownView.Get();
    // The view touched first stands in for whatever is under the finger now, so a finger that
    // slips off a building during the hold does not switch to its neighbour.
    const engine::GameObject& object = touchDown != nullptr ? touchDown->GetGameObject() : ObjectOf(hit);
    const int layer = object.Layer();
    if (layer < 0) {
        return;
    }
    if (layer == m_layers.buildings) {
        MapObjectView* view = touchDown != nullptr ? touchDown : ViewOf(object);
        if (view == nullptr) {
            engine::Log::Error("Ray-casted wrong MapObjectView " + object.Name());
            return;
        }
        // Generator characters and flora are never long-tapped; their view kinds add the test here.
        if (m_startedLayer != InputLayerType::Building || startTime == kNoTouchTime) {
            return;
        }
        m_currentLayer = InputLayerType::Building;
        const int elapsed = ElapsedMilliseconds(startTime);
        const bool roadMode = jConstructionController->IsRoadBuildingMode();
        // False once the action is DragObject, so a building sends its long tap once per pick-up.
        const bool canAct = m_action != Action::DragObject && !roadMode;
        const std::shared_ptr<IMapObject> model = view->MapObjectModel();
        const bool movable = view->IsMovable() && (model == nullptr || !model->IsBlocked());
        const bool longTapAllowed =
            canAct && movable && !swipeHappened && !m_someItemDragged && !m_skipLongTap;
        // The hold has two limits. With a progress delay of 200 and a touch time of 500, the
        // progress starts on the first test at 200 ms or later, and the long tap follows on the
        // first one at 500 ms or later.
        if (longTapAllowed && elapsed >= jBuildSettings->LongTouchProgressDelay()) {
            PushLongTapStartEvent(view);
        }
        if (swipeHappened) {
            // Sent whether or not a progress was started, so listeners can get an end without a
            // start.
            PushLongTapEndEvent();
        }
        if (longTapAllowed && elapsed >= GetTouchTime(view)) {
            m_action = Action::DragObject;
            PushLongTapEvent(elapsed, m_touchPosition, view);
            return;
        }
        // A swipe on a movable building picks it up without waiting for the touch time, so the
        // milliseconds sent can be below it. A swipe on one that cannot move scrolls the map.
        if (canAct && movable && swipeHappened) {
            m_action = Action::DragObject;
            PushLongTapEvent(elapsed, m_touchPosition, view);
        } else if (canAct && !movable && swipeHappened) {
            m_action = Action::ScrollMap;
        }
        return;
    }
    if (layer == m_layers.arrow) {
        m_currentLayer = InputLayerType::Arrow;
    } else if (layer == m_layers.ground) {
        m_currentLayer = InputLayerType::Ground;
    } else if (layer == m_layers.character || layer == m_layers.bubble) {
        // Characters and bubbles have no time limit and no test for an earlier event: the long tap
        // goes out each time this branch runs. The view sent can be null.
        m_action = Action::DragObject;
        const int elapsed = startTime == kNoTouchTime ? 0 : ElapsedMilliseconds(startTime);
        PushLongTapEvent(elapsed, m_touchPosition, ViewOf(object));
    }
}

// The hold in milliseconds that picks up this view. Crops are tested before debris, so a view of
// both kinds gets the crop time.
int InputLayerChecker::GetTouchTime(const MapObjectView* view) const {
    if (dynamic_cast<const ICropBuildingView*>(view) != nullptr) {
        return jBuildSettings->LongTouchCropDuration();
    }
    if (dynamic_cast<const IDebrisBuildingView*>(view) != nullptr) {
        return jBuildSettings->LongTouchDebrisDuration();
    }
    return jBuildSettings->LongTouchDuration();
}

// Sends one start per hold. The flag stays up after the long tap itself and is lowered by
// PushLongTapEndEvent, which a swipe or a tap calls.
void InputLayerChecker::PushLongTapStartEvent(MapObjectView* view) {
    if (m_longPushSignalSent) {
        return;
    }
    m_longPushSignalSent = true;
    jWorldSpaceCanvas->PopLongTapProgress();
    jSignalOnStartLongTapMapObjectView->Dispatch(view, std::function<void()>{});
}

void InputLayerChecker::PushLongTapEndEvent() {
    m_longPushSignalSent = false;
    jSignalOnEndLongTapMapObjectView->Dispatch();
}

// The test holds back only the signal. The callers have already changed the action, so a touch
// whose long tap is not allowed is still in the DragObject state.
void InputLayerChecker::PushLongTapEvent(int milliseconds, const engine::Vector3& position,
                                         MapObjectView* view) {
    if (Allowed(InputActionType::LongTap)) {
        jSignalOnLongTapMapObjectView->Dispatch(milliseconds, position, view);
    }
}

// --- Swipe ---

void InputLayerChecker::CalculateSwipe(const engine::Vector3& position, const engine::Vector3& delta) {
    // Stored before the movement test and for each action, since the hold test and Tap cast their
    // rays from this position.
    m_touchPosition = position;
    if (SquaredLength(delta) < kNoMovement) {
        return;
    }
    switch (m_action) {
        case Action::ScrollMap:
            if (Allowed(InputActionType::Drag)) {
                jSignalCameraSwipe->Dispatch(Vector3F(delta.x, delta.y, delta.z));
            }
            break;
        case Action::DragObject: {
            MapObjectView* view = m_touchDownView.Get();
            input::RaycastHit ground;
            if (CanDrag(view) && RaycastByBuildMode(position, ground, Bit(m_layers.ground))) {
                // The first movement of a newly touched view sends two points, the ground point of
                // the touch and then the current one, so listeners learn where the building was
                // grabbed. The flag drops even if the push was not allowed.
                if (m_touchDownViewChanged) {
                    PushDragEvent(m_touchDownViewStartPosition, view);
                    m_touchDownViewChanged = false;
                }
                PushDragEvent(ground.point, view);
            }
            break;
        }
        case Action::RoadConstruction:
        case Action::RoadDeletion:
            // Roads get the finger's screen position and not the delta, and no Allowed test stands
            // before it.
            jSignalOnSwipe->Dispatch(Vector3F(position.x, position.y, position.z));
            break;
        case Action::None:
        case Action::ZoomMap: break;
    }
}

// A building that still waits for a merge pick-up animation to end stays in place. A view without
// a model, or with a model that takes no part in merging, can be dragged.
bool InputLayerChecker::CanDrag(MapObjectView* view) const {
    if (view == nullptr) {
        return false;
    }
    // Characters are never dragged this way; their view kind adds the test here.
    const auto consumer = std::dynamic_pointer_cast<IMergeConsumer>(view->MapObjectModel());
    return consumer == nullptr || !consumer->IsWaitingForPickUpAnimationEnd();
}

void InputLayerChecker::PushDragEvent(const engine::Vector3& point, MapObjectView* view) {
    if (Allowed(InputActionType::Drag)) {
        // Raised only when the drag is allowed. It makes Tap ignore the release that puts the
        // building down.
        m_objectDragged = true;
        jSignalDragObject->Dispatch(point);
        jSignalMapObjectViewDrag->Dispatch(view, point);
    }
}

// --- Pinch ---

void InputLayerChecker::CalculatePinch(float value) {
    if (!Allowed(InputActionType::Drag)) {
        return;
    }
    jSignalOnManualZoom->Dispatch();
    // Replaces whatever action was running, so a second finger ends a drag or a scroll. If
    // dragging is not allowed, the earlier action stays.
    m_action = Action::ZoomMap;
    jSignalOnPinch->Dispatch(value);
}

void InputLayerChecker::CalculatePinchEnd() {
    // An end without a zoom is ignored. After a zoom the action is None, so a finger left on the
    // screen does not fall back to what it did before the pinch.
    if (m_action == Action::ZoomMap) {
        m_action = Action::None;
        jSignalOnPinchEnd->Dispatch();
    }
}

// --- Release ---

void InputLayerChecker::CheckForTouchRelease(bool isSwipe) {
    SetTouchDownView(nullptr);
    jSignalOnTouchNotSwipeEnd->Dispatch();
    // The layers and the action are cleared before the release signals go out, so listeners find
    // the checker at rest. The long tap block and the drag flag are lowered after them and still
    // hold their old values during the dispatch.
    ClearAll();
    jSignalOnReleaseTouch->Dispatch();
    jSignalOnAfterReleaseTouch->Dispatch();
    m_skipLongTap = false;
    m_objectDragged = false;
    if (isSwipe) {
        jSignalOnSwipeEnd->Dispatch();
    }
}

// --- Tap ---

void InputLayerChecker::Tap(float /*time*/, engine::GameObject* selectedObject) {
    if (!IsGameReady()) {
        return;
    }
    // Comes before the early returns below, so a progress that was started is ended even if the
    // tap itself leads to nothing.
    if (m_longPushSignalSent) {
        PushLongTapEndEvent();
    }
    if (m_startedLayer == InputLayerType::UI) {
        jSignalOnUiTap->Dispatch(selectedObject);
        return;
    }
    if (m_objectDragged) {
        // A finger that dragged a building in steps below the swipe tolerance never became a
        // swipe, yet its release puts the building down: tapping what lies under it then would
        // open that building's panel over the drop.
        return;
    }
    // ClearAll sets the position to zero, so zero means that there is no touch to act on.
    if (SquaredLength(m_touchPosition) < kNoMovement) {
        return;
    }
    input::RaycastHit hit;
    // The ray is cast again at the last position, so the tap goes to what lies there now and not
    // to the view remembered from touch down.
    if (!RaycastByBuildMode(m_touchPosition, hit, m_allLayers)) {
        return;
    }
    const engine::GameObject& object = ObjectOf(hit);
    // Ground block and ship layers have no branch below, so a tap there sends nothing. Ships
    // already got their click at touch down.
    const int layer = object.Layer();
    if (layer < 0) {
        return;
    }
    if (layer == m_layers.buildings) {
        MapObjectView* view = ViewOf(object);
        // Road pieces other than highways count as ground. An object without a view goes to the
        // tap signal as null.
        if (view == nullptr || dynamic_cast<RoadMapObjectView*>(view) == nullptr || IsHighway(*view)) {
            PushTapEvent(view);
        } else {
            HandleTapOnGround(hit);
        }
    } else if (layer == m_layers.arrow) {
        // The construction arrow's click comes with the arrows.
        m_currentLayer = InputLayerType::Arrow;
    } else if (layer == m_layers.ground || layer == m_layers.cars) {
        HandleTapOnGround(hit);
    } else if (layer == m_layers.lockedSector) {
        // A locked sector's own view takes the tap, also once its sector's map object view (made
        // for drops and attentions on the area) sits beside it.
        if (LockedSectorView* sector = object.GetComponentInParent<LockedSectorView>(true)) {
            if (Allowed(InputActionType::Tap)) {
                sector->OnTap();
            }
        } else if (MapObjectView* view = ViewOf(object)) {
            view->OnMapObjectViewTap();
        }
        m_currentLayer = InputLayerType::Ground;
    } else if (layer == m_layers.nonPlayableBuilding) {
        // Non-playable building views come later; their tap is SignalOnNonPlayableBuildTap.
        m_currentLayer = InputLayerType::Ground;
    } else if (layer == m_layers.orb) {
        if (OrbView* orb = object.GetComponentInParent<OrbView>(true);
            orb != nullptr && Allowed(InputActionType::Tap)) {
            jOrbTappedSignal->Dispatch(orb);
        }
        // Set even if no orb was found or the tap was not allowed.
        m_currentLayer = InputLayerType::Orb;
    } else if (layer == m_layers.character) {
        PushTapEvent(ViewOf(object));
        m_currentLayer = InputLayerType::Character;
    } else if (layer == m_layers.bubble) {
        if (BubbleView* bubble = object.GetComponentInParent<BubbleView>(true);
            bubble != nullptr && Allowed(InputActionType::Tap)) {
            bubble->Tap();
        }
        m_currentLayer = InputLayerType::Bubble;
    }
}

void InputLayerChecker::PushTapEvent(MapObjectView* view) {
    if (Allowed(InputActionType::Tap)) {
        jSignalOnMapObjectViewTap->Dispatch(view);
    }
}

void InputLayerChecker::HandleTapOnGround(const input::RaycastHit& hit) {
    if (!Allowed(InputActionType::Tap)) {
        return;
    }
    // The map's interactor object under the tap takes it first.
    if (hit.collider != nullptr) {
        if (auto* interactor = hit.collider->GetGameObject().GetComponent<IMapInteractor>()) {
            interactor->OnInteractorTap(hit.point);
        }
    }
    // Both signals go out even if an interactor took the tap. The terrain signal carries the hit,
    // the ground signal carries nothing.
    jSignalOnGroundTap->Dispatch();
    jSignalOnTerrainTap->Dispatch(hit);
}

// --- Simulated long touch and shown panels ---

void InputLayerChecker::OnSimulateLongTouch(MapObjectView* view, engine::Vector3 position) {
    m_touchPosition = position;
    m_startedLayer = m_currentLayer = InputLayerType::Building;
    const int duration = jBuildSettings->LongTouchDuration();
    // The start is set back by twice the touch time, so the limit has surely passed: a duration of
    // 500 puts it one second back, and 1000 ms have elapsed.
    const double startTime = Now() - 2.0 * static_cast<double>(duration) / 1000.0;
    const int elapsed = ElapsedMilliseconds(startTime);
    const bool drawingRoads = jConstructionController->IsCreateRoad();
    if (m_someItemDragged || elapsed < duration || drawingRoads) {
        return;
    }
    jBuildingDragBegin->Dispatch();
    SendMapObjectViewTouchDown(view);
    m_action = Action::DragObject;
    PushLongTapEvent(elapsed, position, view);
}

// The panels of the loading (before the game is ready) end no touch: no touch signal comes then.
void InputLayerChecker::ClearTouchIsActiveWindow(UIPanelView* panel) {
    if (!IsGameReady()) {
        return;
    }
    // Withdraws a pass left by an earlier panel, so the panel shown last decides.
    m_particularReset = false;
    const ShownPanelTouch rule =
        panel != nullptr ? jShownPanelRule->RuleFor(panel) : ShownPanelTouch::Release;
    if (rule == ShownPanelTouch::KeepWithParticularReset) {
        m_particularReset = true;
        return;
    }
    if (rule == ShownPanelTouch::Keep) {
        return;
    }
    // Passing true makes the forced release send the swipe end as well. A null panel also leads
    // here, without asking the rule.
    CheckForTouchRelease(true);
}

}  // namespace fd
