/*
 * Keeps one sector's map as a set of object views, and makes views for objects with a settled id
 * only once the camera's window reaches them. SetMapObject either places a view at once or lists
 * the model as waiting in 16-cell chunks; camera changes mark the window dirty, and LateUpdate
 * then refreshes it, hands back views left behind and makes the waiting ones, a few per frame.
 * Shown views sit in m_mapObjects with two lookups, by address and by map id, which have to change
 * together, while roads and tiles are also held in two grids. Initialize sizes the grids and
 * chunks, so it comes before objects are placed. Depth sorting, locked sectors, road selection and
 * taps work on the same lists.
 */
#include "views/map/CityMapView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/ICameraView.h"
#include "contracts/camera/SignalOnLockedSubSectorTap.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IPlatformSlots.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/roads/IRoadConstructorContext.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/tutorial/TutorialRoadSignals.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/logging/IDebug.h"
#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"
#include "platform/tween/Tween.h"
#include "views/map/MapViewSignals.h"
#include "views/map/WorldSpaceCanvasSignals.h"
#include "views/mapobjects/IsometricDepthSorter.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadMapObjectView.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/components/MapObjectSelect.h"

namespace fd {
namespace {

// The direction picks how a fraction of a cell is resolved: a positive one rounds to the nearest
// cell, anything else cuts toward zero. With a scale of 2, an offset of 7 is 3.5 cells, which
// gives 4 for a positive direction and 3 otherwise. A zero scale gives cell 0 instead of a
// division by zero.
int ToCell(float offset, float scale, float direction) {
    const float cells = scale != 0.0f ? offset / scale : 0.0f;
    return static_cast<int>(direction > 0.0f ? std::round(cells) : std::trunc(cells));
}

// Walls and intercity roads share the road grid with plain roads. Tiles are left out because they
// have a grid of their own, see GridOfKind.
bool IsRoadKind(MapObjectintTypes kind) {
    return kind == MapObjectintTypes::Road || kind == MapObjectintTypes::IntercityRoad ||
           kind == MapObjectintTypes::Walls;
}

// Gives no kind when the view's model is gone. Comparing that empty result with any kind is false,
// so callers need no extra test.
std::optional<MapObjectintTypes> KindOf(const MapObjectView& view) {
    const std::shared_ptr<IMapObject> model = view.MapObjectModel();
    if (model == nullptr) {
        return std::nullopt;
    }
    return model->MapObjectType();
}

// The side in cells of the chunks the waiting objects are listed by.
constexpr int kWindowChunk = 16;

// Part cells count as whole ones and each side is at least one cell, so that an object covers some
// cell when it is tested against the window. Dimensions of 2.5 by 0 become 3 by 1.
engine::Vector2Int FootprintOf(const IMapObject& model) {
    const Vector2F size = model.Dimensions();
    return {std::max(1, static_cast<int>(std::ceil(size.X))),
            std::max(1, static_cast<int>(std::ceil(size.Y)))};
}

std::string CellText(engine::Vector2Int cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

}  // namespace

CityMapView::CityMapView() = default;

CityMapView::~CityMapView() = default;

// Copies the settings of the map, not its contents: the copy starts with no objects, grids,
// listeners or services, and has to be injected and initialized itself. Sharing entries would have
// two maps disposing the same views.
CityMapView::CityMapView(const CityMapView& other)
    : CloneableComponent(other),
      BusinessSector(other.BusinessSector),
      SectorIdValue(other.SectorIdValue),
      InvisibleMapObjectTypes(other.InvisibleMapObjectTypes),
      GridCellScale(other.GridCellScale),
      UsesViewWindow(other.UsesViewWindow),
      ViewWindowSettings(other.ViewWindowSettings),
      m_window(other.ViewWindowSettings) {}

void CityMapView::Inject(ioc::Injector& in) {
    in(jMapObjectsGenerator)(jGameManager)(jCityMapSettings)(jConstructionController)(jEditModeService)(jDebug)(jSignalOnMapObjectViewTap)(jSignalOnMapObjectChangedSelect)(jSignalRoadMapReselect)(jSignalOnMapObjectViewMoved)(jSignalTutorialRoadCreate)(jSignalTutorialRoadRemove)(jUpdateWorldSpaceDepth)(jSignalChangeBuildingMapId)(jWorkerPool)(jDispatcher)(jTweener);
    // These services may stay null, unlike the ones above, which are used without a null test.
    // Code here tests them before a call or hands them on as they are.
    in.IfBound(jUnlockSectorService)
        .IfBound(jRoadConstructorContext)
        .IfBound(jSignalLockedSectorChangedState)
        .IfBound(jSignalOnLockedSubSectorTap)
        .IfBound(jTemplates)
        .IfBound(jWorldSpaceCanvas)
        .IfBound(jCityPopulation)
        .IfBound(jSignalOnCityPopulationUpdated)
        .IfBound(jUnlockedHutsSignal)
        .IfBound(jShowWindowSignal)
        .IfBound(jUIManager)
        .IfBound(jViewWindowSettings)
        .IfBound(jHardTutorial)
        .IfBound(jGeneralTutorial);
    // Bound settings replace the ones the component carries. m_window is not rebuilt here;
    // RefreshWindow builds it from these values as long as it is not yet known.
    if (jViewWindowSettings != nullptr) {
        ViewWindowSettings = *jViewWindowSettings;
    }
    m_lockedSubMapView.SetChangedStateSignal(jSignalLockedSectorChangedState);
    GridCellScale = jCityMapSettings->GridCellScale();
    m_binder = &in.Binder();
    // A second injection refills the services and listens once.
    m_listeners.DisconnectAll();
    m_listeners += jSignalOnMapObjectChangedSelect->AddListener(
        [this](MapObjectView* sender, bool isSelected) { CancelRoadSelection(sender, isSelected); });
    m_listeners +=
        jSignalOnMapObjectViewTap->AddListener([this](MapObjectView* view) { OnTouchMapObjectView(view); });
    m_listeners += jSignalChangeBuildingMapId->AddListener(
        [this](int oldId, int newId) { OnBuildingIdChanged(oldId, newId); });
}

// The callbacks dropped here hold a bare pointer to this map: the signal listeners, the two camera
// watchers, the sorter's hooks and each entry's commit listener, which sits on a model that can
// outlive the map. All of them have to go before the base class tears the component down. The
// views themselves are not disposed here; that is ClearMap's work.
void CityMapView::OnDestroy() {
    m_listeners.DisconnectAll();
    m_cameraMoves.Stop();
    m_cameraZooms.Stop();
    m_binder = nullptr;
    m_sorter.reset();
    for (Entry& entry : m_mapObjects) {
        entry.commit.Disconnect();
    }
    View::OnDestroy();
}

// --- Properties ---

std::vector<MapObjectView*> CityMapView::Objects() const {
    // Lists shown views only. Waiting objects have no view and are left out, and entries whose
    // view was destroyed are skipped, so the result can be shorter than the reserved size.
    std::vector<MapObjectView*> views;
    views.reserve(m_mapObjects.size());
    for (const Entry& entry : m_mapObjects) {
        if (MapObjectView* view = entry.view.Get()) {
            views.push_back(view);
        }
    }
    return views;
}

// Unlike Objects, this also covers the objects that wait for a view, so it is the one to use for
// what stands on the map regardless of the camera. Shown models come first, then waiting ones;
// models that are gone are skipped.
std::vector<std::shared_ptr<IMapObject>> CityMapView::PlacedModels() const {
    std::vector<std::shared_ptr<IMapObject>> models;
    models.reserve(m_mapObjects.size() + m_waiting.size());
    for (const Entry& entry : m_mapObjects) {
        if (const MapObjectView* view = entry.view.Get()) {
            if (std::shared_ptr<IMapObject> model = view->MapObjectModel()) {
                models.push_back(std::move(model));
            }
        }
    }
    for (const auto& [mapId, waiting] : m_waiting) {
        if (std::shared_ptr<IMapObject> model = waiting.model.lock()) {
            models.push_back(std::move(model));
        }
    }
    return models;
}

ICityMap* CityMapView::CityMapModel() const {
    return jGameManager->GetMap(BusinessSector);
}

bool CityMapView::IsSorting() const {
    return m_sorter != nullptr && m_sorter->IsSorting();
}

// --- Grid and world ---

const engine::Transform& CityMapView::Origin() const {
    const engine::Transform* origin = SectorOrigin.Get();
    return origin != nullptr ? *origin : GetTransform();
}

// World x maps to the cell's x and world z to its y, both measured from this transform's position.
// The height of the point plays no part.
engine::Vector2Int CityMapView::ConvertToGridPos(const engine::Vector3& worldPoint,
                                                 const engine::Vector3& direction) const {
    const engine::Vector3 origin = GetTransform().Position();
    return {ToCell(worldPoint.x - origin.x, GridCellScale, direction.x),
            ToCell(worldPoint.z - origin.z, GridCellScale, direction.z)};
}

Vector2F CityMapView::ConvertToGridPosOnMap(const engine::Vector3& worldPoint) const {
    const engine::Vector2Int cell = ConvertToGridPos(worldPoint);
    return {static_cast<float>(cell.x), static_cast<float>(cell.y)};
}

// Gives the cell's corner, not its centre; GetWorldCellCenterPosition adds the half cell.
engine::Vector3 CityMapView::ConvertToWorldPos(engine::Vector2Int cell) const {
    return ConvertToWorldPosFromGrid(Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y)));
}

// The reverse of ConvertToGridPos that keeps fractions. With an origin at (100, 0, 50) and a scale
// of 2, grid position (3, 4) becomes (106, 0, 58).
engine::Vector3 CityMapView::ConvertToWorldPosFromGrid(Vector2F gridPosition) const {
    const engine::Vector3 origin = GetTransform().Position();
    return {origin.x + gridPosition.X * GridCellScale, origin.y, origin.z + gridPosition.Y * GridCellScale};
}

// The upper bounds are exclusive: on a map 100 cells wide the last valid column is 99.
bool CityMapView::Contains(const engine::Vector3& worldPoint) const {
    const engine::Vector2Int cell = ConvertToGridPos(worldPoint);
    return cell.x >= 0 && cell.x < MapWidth && cell.y >= 0 && cell.y < MapHeight;
}

// Takes the whole cell from the position first, then goes through the transform's own point
// conversion and adds the half cell along the world axes.
engine::Vector3 CityMapView::GetWorldCellCenterPosition(Vector2F mapPosition) const {
    const float column = static_cast<float>(mapPosition.intX());
    const float row = static_cast<float>(mapPosition.intY());
    engine::Vector3 world =
        GetTransform().TransformPoint({GridCellScale * column, 0.0f, GridCellScale * row});
    world.x += HalfCellSize();
    world.z += HalfCellSize();
    return world;
}

Vector2F CityMapView::GetMapViewOriginPosition() const {
    const engine::Vector3 origin = Origin().Position();
    return {origin.x, origin.z};
}

// An average of exactly (0, 0) stands for having none, as does a sector without a map model, and
// both fall back to the map's origin.
Vector2F CityMapView::GetAverageBuildingsPosition() const {
    ICityMap* map = CityMapModel();
    const Vector2F average = map != nullptr ? map->GetAverageBuildingsPosition() : Vector2F();
    return average.X == 0.0f && average.Y == 0.0f ? GetMapViewOriginPosition() : average;
}

Vector2F CityMapView::GetFirstRoadPosition() const {
    ICityMap* map = CityMapModel();
    return map != nullptr ? map->GetFirstRoadPosition() : Vector2F();
}

// --- Objects ---

void CityMapView::Initialize(int height, int width) {
    // Height comes first in this method's parameters but width first in the grids' constructor.
    // Calling it again replaces both grids and drops what they held; m_mapObjects is left as it
    // is, and ids still waiting are put into the new chunks below.
    MapHeight = height;
    MapWidth = width;
    m_roadGrid = std::make_unique<RoadViewGrid>(width, height);
    m_tileGrid = std::make_unique<RoadViewGrid>(width, height);
    m_lockedSubMapView.Clear();
    // Division rounded up, so that a partly filled chunk at the edge counts: a width of 100 gives
    // (100 + 15) / 16 = 7 columns. A zero size still gives one chunk, which ChunkOf needs for its
    // clamp.
    m_chunkColumns = std::max(1, (width + kWindowChunk - 1) / kWindowChunk);
    m_chunkRows = std::max(1, (height + kWindowChunk - 1) / kWindowChunk);
    m_waitingChunks.assign(static_cast<std::size_t>(m_chunkColumns) * static_cast<std::size_t>(m_chunkRows),
                           {});
    // Objects that waited on a grid of another size are listed again.
    for (const auto& [mapId, waiting] : m_waiting) {
        if (std::vector<int>* chunk = ChunkOf({waiting.cells.minX, waiting.cells.minY})) {
            chunk->push_back(mapId);
        }
    }
}

// A null or invisible object is dropped with a warning and its callback is not run. Otherwise the
// object is either listed as waiting or given a view at once by PlaceView.
void CityMapView::SetMapObject(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject,
                               const std::function<void()>& callback) {
    if (mapObject == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Debug, "Can not set null map object");
        return;
    }
    if (InvisibleMapObjectTypes.contains(mapObject->MapObjectType())) {
        FD_LOG_WARNING(LoggingChannel::Debug, "Can not set invisible map object");
        return;
    }
    if (WaitsForView(*mapObject, position)) {
        AddWaiting(mapObject, position);
        // The road grid learns of the model although no view exists yet, so that RoadViewAt can
        // find it by cell and ask for its view.
        ListWaitingRoad(mapObject, position);
        // The object counts as placed even without a view, so whoever waits for the completion
        // goes on now. MakeWaitingView later passes an empty callback, so this one does not run
        // twice.
        if (callback) {
            callback();
        }
        return;
    }
    PlaceView(position, mapObject, callback);
}

// Gets a view, lists it, runs the completion and then enters roads and tiles into their grid.
// Without a view it logs an error and the callback is not run, so a caller cannot count on being
// called back.
void CityMapView::PlaceView(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject,
                            const std::function<void()>& callback) {
    MapObjectView* view = jMapObjectsGenerator->GetMapObjectView(mapObject.get());
    if (view == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Can not find view for map object " + mapObject->Id().ToString());
        return;
    }
    AddMapObjectView(*view, mapObject, position);
    if (callback) {
        callback();
    }
    // The completion may have taken the view off the map again.
    if (FindEntry(*view) == nullptr) {
        return;
    }
    RoadViewGrid* grid = GridOfKind(mapObject->MapObjectType());
    if (grid == nullptr) {
        return;
    }
    // The grid entry comes before the signal, so that listeners can already find the view by its
    // cell. The signal is sent for tiles as well as for roads.
    grid->AddRoad(*view);
    jSignalTutorialRoadCreate->Dispatch(view);
}

// --- The window ---

bool CityMapView::CanWait(const IMapObject& mapObject) const {
    // A negative id is temporary. Such an object gets its view at once, because the hook that
    // follows its commit to the final id is set up in AddMapObjectView, together with the view.
    if (!UsesViewWindow || mapObject.MapID().Value() < 0) {
        return false;
    }
    // A platform's view learns which building stands in each of its slots as the city loads.
    return engine::CachedDynamicCast<const IPlatformSlots>(&mapObject) == nullptr;
}

bool CityMapView::CanHandBack(const IMapObject& mapObject) const {
    // A road, wall or tile view, once made, stays in its grid's cell: it is cheap, and its
    // neighbours' looks and the traffic read it there.
    return CanWait(mapObject) && GridOfKind(mapObject.MapObjectType()) == nullptr;
}

// True only when a camera window is known and the object's footprint lies wholly outside it.
// Without a camera the answer is false, so the object gets its view straight away. Asking may
// refresh the window and so rebuild both queues.
bool CityMapView::WaitsForView(const IMapObject& mapObject, engine::Vector2Int cell) {
    if (!CanWait(mapObject) || !RefreshWindow()) {
        return false;
    }
    return !m_window.Cells().Intersects(CellRect::Of(cell, FootprintOf(mapObject)));
}

// Chunks are stored row by row. With 7 columns, cell (35, 20) is in column 2, row 1, which is
// index 1 * 7 + 2 = 9. Cells outside the map are clamped into an edge chunk, so that they stay
// listed. Null means that Initialize has not run yet.
std::vector<int>* CityMapView::ChunkOf(engine::Vector2Int cell) {
    if (m_waitingChunks.empty()) {
        return nullptr;
    }
    const int column = std::clamp(cell.x / kWindowChunk, 0, m_chunkColumns - 1);
    const int row = std::clamp(cell.y / kWindowChunk, 0, m_chunkRows - 1);
    return &m_waitingChunks[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_chunkColumns) +
                            static_cast<std::size_t>(column)];
}

// The entry holds the model weakly: waiting for a view does not keep an object alive, and
// MakeWaitingView has to check that it still exists.
void CityMapView::AddWaiting(const std::shared_ptr<IMapObject>& mapObject, engine::Vector2Int cell) {
    ListWaiting(mapObject->MapID().Value(), Waiting{mapObject, CellRect::Of(cell, FootprintOf(*mapObject))});
}

// An id that is listed again first leaves the chunk that its stored cells name, then joins the one
// for its new cells. The argument must not refer into m_waiting, since ForgetWaiting would destroy
// it before it is copied.
void CityMapView::ListWaiting(int mapId, const Waiting& waiting) {
    ForgetWaiting(mapId);
    m_waiting[mapId] = waiting;
    if (std::vector<int>* chunk = ChunkOf({waiting.cells.minX, waiting.cells.minY})) {
        chunk->push_back(mapId);
    }
}

// The chunk is found through the stored cells, so the entry is erased from m_waiting last. An id
// that is not waiting is ignored. The id may stay in m_windowQueue, where LateUpdate passes over
// it.
void CityMapView::ForgetWaiting(int mapId) {
    const auto found = m_waiting.find(mapId);
    if (found == m_waiting.end()) {
        return;
    }
    if (std::vector<int>* chunk = ChunkOf({found->second.cells.minX, found->second.cells.minY})) {
        std::erase(*chunk, mapId);
    }
    m_waiting.erase(found);
}

RoadViewGrid* CityMapView::GridOfKind(MapObjectintTypes kind) const {
    if (IsRoadKind(kind)) {
        return m_roadGrid.get();
    }
    return kind == MapObjectintTypes::Tiles ? m_tileGrid.get() : nullptr;
}

// Does nothing for objects that are neither road kinds nor tiles, so callers need not test the
// kind.
void CityMapView::ListWaitingRoad(const std::shared_ptr<IMapObject>& mapObject, engine::Vector2Int cell) {
    if (RoadViewGrid* grid = GridOfKind(mapObject->MapObjectType())) {
        grid->AddWaitingRoad(mapObject, cell);
    }
}

// Has to run before ForgetWaiting, because it reads the model handle and the cell from the entry
// which that call erases.
void CityMapView::ForgetWaitingRoad(int mapId) {
    const auto found = m_waiting.find(mapId);
    if (found == m_waiting.end()) {
        return;
    }
    // Its model may be gone: the cell is freed by the handle it was stored with.
    FreeWaitingRoadCell(found->second.model, {found->second.cells.minX, found->second.cells.minY});
}

// Tries both grids, since the kind cannot be read from a model that is gone. The first grid that
// held this model in the cell ends the search.
void CityMapView::FreeWaitingRoadCell(const std::weak_ptr<IMapObject>& model, engine::Vector2Int cell) {
    for (RoadViewGrid* grid : {m_roadGrid.get(), m_tileGrid.get()}) {
        if (grid != nullptr && grid->RemoveWaitingRoad(model, cell)) {
            return;
        }
    }
}

// Turns a waiting object into a shown one. It returns null when the id is not waiting, its model
// is gone or now shows another object, no view can be had, or a listener of m_viewMadeLate removed
// the view. Callers that make several views pass false for sort and sort once at the end, as
// LateUpdate does.
MapObjectView* CityMapView::MakeWaitingView(int mapId, bool sort) {
    const auto found = m_waiting.find(mapId);
    if (found == m_waiting.end()) {
        return nullptr;
    }
    const std::shared_ptr<IMapObject> model = found->second.model.lock();
    const engine::Vector2Int cell{found->second.cells.minX, found->second.cells.minY};
    // A pooled model that shows another object now is no longer this one.
    if (model == nullptr || model->MapID().Value() != mapId) {
        ForgetWaitingRoad(mapId);
        ForgetWaiting(mapId);
        return nullptr;
    }
    // The road's view takes its place in its grid's cell as it joins.
    const std::weak_ptr<IMapObject> waited = found->second.model;
    // The model, cell and handle were copied before this, as it ends the iterator. Forgetting
    // comes before placing, so that a lookup of the same id during the placement does not start to
    // make a second view.
    ForgetWaiting(mapId);
    PlaceView(cell, model, {});
    MapObjectView* view = GetShownMapObjectById(Id_IMapObject(mapId));
    if (view == nullptr) {
        // No view to show it with: nothing stands in its cell, as for a road placed without one.
        FreeWaitingRoadCell(waited, cell);
        return nullptr;
    }
    if (sort && IsSortEnabled) {
        SortDepthObjects();
    }
    m_viewMadeLate.Dispatch(view);
    // A listener may have taken it off the map again.
    return GetShownMapObjectById(Id_IMapObject(mapId));
}

// Only marks the window and turns the late updates on. However often the camera changes within a
// frame, the window is then worked out once, in LateUpdate.
void CityMapView::OnCameraChanged(void* self) {
    auto* view = static_cast<CityMapView*>(self);
    view->m_windowDirty = true;
    view->SetLateUpdateCalls(true);
}

// Finds the camera on first need, since it may be bound later than this map, and starts watching
// it. Null means that there is no window for now: views are then made at once, and a later call
// tries again.
input::Camera* CityMapView::WindowCamera() {
    if (input::Camera* camera = m_camera.Get()) {
        return camera;
    }
    if (!UsesViewWindow || m_binder == nullptr || !m_binder->HasBinding<ICameraView>()) {
        return nullptr;
    }
    ICameraView& cameraView = m_binder->Get<ICameraView>();
    input::Camera* camera = cameraView.Camera();
    if (camera == nullptr) {
        return nullptr;
    }
    m_camera = engine::ObjectRef<input::Camera>(camera);
    // Both watchers get this map as a bare pointer, so OnDestroy has to stop them. A camera view
    // without a source for size changes is watched for moves only.
    m_cameraMoves.Start(camera->GetTransform().Changes(), &CityMapView::OnCameraChanged, this);
    if (engine::ChangeSource* zooms = cameraView.SizeChanges()) {
        m_cameraZooms.Start(*zooms, &CityMapView::OnCameraChanged, this);
    }
    m_windowDirty = true;
    return camera;
}

// The result tells whether the window can be used, not whether it moved. A clean and known window
// returns at once, which makes it cheap to ask for each object that is placed.
bool CityMapView::RefreshWindow() {
    const input::Camera* camera = WindowCamera();
    if (camera == nullptr) {
        return false;
    }
    if (!m_windowDirty && m_window.Known()) {
        return true;
    }
    // Cleared before the work, so that a change reported meanwhile marks the window again. If the
    // camera shows no ground, a known window is tried again at the next camera change, and an
    // unknown one at the next call.
    m_windowDirty = false;
    // Built anew while unknown, because Inject may have replaced the settings after the
    // constructor made the first one.
    if (!m_window.Known()) {
        m_window = MapViewWindow(ViewWindowSettings);
    }
    const engine::Vector3 origin = GetTransform().Position();
    const std::optional<std::array<engine::Vector3, 4>> ground = GroundCornersOf(*camera, origin.y);
    // A camera that shows no ground keeps the window where it was.
    if (!ground.has_value()) {
        return m_window.Known();
    }
    // The ground corners are converted to cells at the height of this map's origin. The two queues
    // are rebuilt only when Update reports a change, so small camera moves within the same window
    // cost no scan of the objects.
    if (m_window.Update(CellsUnder(*ground, origin, GridCellScale))) {
        QueueWindow();
        QueueReturns();
    }
    return true;
}

// Rebuilds the list of waiting objects that the window now touches, nearest to its centre first to
// be made. Going through the chunks under the window avoids a look at every waiting object of the
// map.
void CityMapView::QueueWindow() {
    m_windowQueue.clear();
    if (m_waiting.empty() || m_waitingChunks.empty()) {
        return;
    }
    const CellRect window = m_window.Cells();
    // Objects reach into the chunks after theirs by their footprint (listed by their first cell).
    const int reach = 1;
    // A window over columns 40 to 70, the end exclusive, starts at 40 / 16 = 2, less one chunk of
    // reach, and ends at 69 / 16 = 4, so chunk columns 1 to 4 are read. One chunk of reach covers
    // footprints of up to 16 cells; a longer one could start further back and be passed over.
    const int firstColumn = std::clamp(window.minX / kWindowChunk - reach, 0, m_chunkColumns - 1);
    const int lastColumn = std::clamp((window.maxX - 1) / kWindowChunk, 0, m_chunkColumns - 1);
    const int firstRow = std::clamp(window.minY / kWindowChunk - reach, 0, m_chunkRows - 1);
    const int lastRow = std::clamp((window.maxY - 1) / kWindowChunk, 0, m_chunkRows - 1);
    std::vector<std::pair<std::int64_t, int>> reached;
    const engine::Vector2Int centre = m_window.Centre();
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            for (const int mapId :
                 m_waitingChunks[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_chunkColumns) +
                                 static_cast<std::size_t>(column)]) {
                const CellRect& cells = m_waiting.at(mapId).cells;
                if (!window.Intersects(cells)) {
                    continue;
                }
                // Squared distances are enough for ordering and need no root. They are kept in 64
                // bits, since the square of a large cell offset can overflow an int.
                const std::int64_t dx = cells.minX - centre.x;
                const std::int64_t dy = cells.minY - centre.y;
                reached.emplace_back(dx * dx + dy * dy, mapId);
            }
        }
    }
    // Farthest first: the queue is taken from its back.
    std::sort(reached.begin(), reached.end(), [](const auto& a, const auto& b) {
        // Equal distances are ordered by id, larger first, so that the smaller id is taken first
        // from the back and the order does not depend on the chunks.
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    m_windowQueue.reserve(reached.size());
    for (const auto& [distance, mapId] : reached) {
        m_windowQueue.push_back(mapId);
    }
    // LateUpdate runs only while there is work, so it has to be switched on with the queue.
    if (!m_windowQueue.empty()) {
        SetLateUpdateCalls(true);
    }
}

// Rebuilds the list of shown objects that the window has left behind and whose views can be given
// back. What is queued is only a candidate: ReturnView checks each one again when its turn comes.
void CityMapView::QueueReturns() {
    m_returnQueue.clear();
    // While the camera shows another map, this one keeps the views it has (a screenful or two), so
    // that they are there as they were when the camera comes back.
    if (!m_window.Known() || !m_window.Visible().Intersects(CellRect{0, 0, MapWidth, MapHeight})) {
        return;
    }
    // Views are given back by Kept() but made by Cells(), so the two decisions use separate bounds
    // of the same window.
    const CellRect kept = m_window.Kept();
    const engine::Vector2Int centre = m_window.Centre();
    std::vector<std::pair<std::int64_t, int>> left;
    for (const Entry& entry : m_mapObjects) {
        const MapObjectView* view = entry.view.Get();
        if (view == nullptr) {
            continue;
        }
        const engine::Vector2Int cell = view->GridPosition();
        if (kept.Intersects(CellRect::Of(cell, view->GridDimensions()))) {
            continue;
        }
        const std::shared_ptr<IMapObject> model = view->MapObjectModel();
        if (model == nullptr || !CanHandBack(*model)) {
            continue;
        }
        const std::int64_t dx = cell.x - centre.x;
        const std::int64_t dy = cell.y - centre.y;
        left.emplace_back(dx * dx + dy * dy, model->MapID().Value());
    }
    // Nearest first: the queue is taken from its back, farthest first.
    std::sort(left.begin(), left.end());
    m_returnQueue.reserve(left.size());
    for (const auto& [distance, mapId] : left) {
        m_returnQueue.push_back(mapId);
    }
    if (!m_returnQueue.empty()) {
        SetLateUpdateCalls(true);
    }
}

// A single reason here stops the returns of the whole map, while IsHeld protects one view. A UI
// manager or tutorial that is not bound gives no reason to pause.
bool CityMapView::ReturnsPaused() const {
    // Until the first map has loaded, completions of the load may still reach their views.
    if (!IsSortEnabled) {
        return true;
    }
    // A selected object brings what acts on it and on its partners (drag and drop, merges, world
    // buttons); building, editing, a panel and a tutorial hold their targets.
    if (jGameManager->CurrentSelectedObjectView() != nullptr ||
        jConstructionController->IsBuildModeEnabled() || jConstructionController->IsRoadBuildingMode() ||
        IsEditModeEnabled()) {
        return true;
    }
    if (jUIManager != nullptr && jUIManager->IsNotDefaultViewVisible()) {
        return true;
    }
    if (jHardTutorial != nullptr && !jHardTutorial->IsTutorialCompleted()) {
        return true;
    }
    return jGeneralTutorial != nullptr && jGeneralTutorial->IsGeneralTutorialActive();
}

// Tells whether this one view is in use, so that handing it back would take it from under a drag,
// a selection, the construction controller or a tutorial step.
bool CityMapView::IsHeld(const MapObjectView& view) const {
    // Going already, or flying or landing under someone's hand.
    if (view.IsDisposing || !view.Interactable) {
        return true;
    }
    if (jConstructionController->SelectedObjectView() == &view) {
        return true;
    }
    if (const MapObjectSelect* select = view.SelectComponent(); select != nullptr && select->IsSelected()) {
        return true;
    }
    if (const MapObjectDrag* drag = view.DragComponent(); drag != nullptr && drag->DidStartDragging()) {
        return true;
    }
    return jGeneralTutorial != nullptr && jGeneralTutorial->IsTargetObjectView() == &view;
}

void CityMapView::ReturnQueuedViews() {
    if (m_returnQueue.empty()) {
        return;
    }
    // What is left behind now waits for the window's next move.
    if (ReturnsPaused()) {
        m_returnQueue.clear();
        return;
    }
    // At least one view per frame, even if the setting is zero or negative, so that the queue
    // comes to an end.
    int budget = std::max(1, ViewWindowSettings.returnsPerFrame);
    bool returned = false;
    while (budget > 0 && !m_returnQueue.empty()) {
        const int mapId = m_returnQueue.back();
        m_returnQueue.pop_back();
        // An id that ReturnView refuses costs no budget and is not put back; the next rebuild of
        // the queue may list it again.
        if (ReturnView(mapId)) {
            returned = true;
            --budget;
        }
    }
    // ReturnView leaves blank entries behind so that the positions in m_entryIndex stay right
    // during the loop. They are removed in one pass here instead of shifting the list for each
    // view.
    if (returned) {
        CompactEntries();
    }
}

// Gives one view back and lists its object as waiting again. The order matters: check, tell the
// listeners, check again, unlist, list as waiting, dispose. By the time the view is disposed, a
// lookup by id already finds a waiting object and not a view that is going away.
bool CityMapView::ReturnView(int mapId) {
    MapObjectView* view = GetShownMapObjectById(Id_IMapObject(mapId));
    if (view == nullptr) {
        return false;
    }
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    // The state can have changed since the id was queued, so the model, its id and whether it is
    // in use are all tested again.
    if (model == nullptr || model->MapID().Value() != mapId || !CanHandBack(*model) || IsHeld(*view)) {
        return false;
    }
    const CellRect cells =
        CellRect::Of({model->MapPosition().intX(), model->MapPosition().intY()}, FootprintOf(*model));
    // The window may have come back to it since it was queued.
    const CellRect kept = m_window.Kept();
    // The model's position and the view's cell can differ, for instance while a move is shown, so
    // both footprints have to be outside the kept area.
    if (kept.Intersects(cells) ||
        kept.Intersects(CellRect::Of(view->GridPosition(), view->GridDimensions()))) {
        return false;
    }
    // The handle shows after the dispatch whether a listener destroyed the view, which the bare
    // pointer could not tell.
    const engine::ObjectRef<MapObjectView> ref(view);
    m_viewReturned.Dispatch(view);
    // A listener may have taken it off the map.
    if (ref.Get() != view || GetShownMapObjectById(Id_IMapObject(mapId)) != view || view->IsDisposing) {
        return false;
    }
    // The entry is dropped by CompactEntries, after the frame's returns.
    if (Entry* entry = FindEntry(*view)) {
        // The address leaves the index, and a null key marks the entry as blank for
        // CompactEntries. The commit listener goes as well, since the view no longer follows the
        // model.
        m_entryIndex.erase(view);
        entry->commit.Disconnect();
        entry->view.Reset();
        entry->key = nullptr;
    }
    m_mapObjectsById.erase(mapId);
    // The model's own cells are stored, not the view's, so the next view is made where the model
    // stands.
    ListWaiting(mapId, Waiting{model, cells});
    // The object stays on the map: no disappear clip. Its components let go of the model and of
    // what they showed over the view (bubbles, bars, effects); the pool takes its colliders out.
    view->Dispose();
    ++m_returnedCount;
    return true;
}

// Closes the gaps in one pass and keeps the order. With entries A, blank, C, D, C moves from place
// 2 to 1 and D from 3 to 2, then the last place is cut off. Entries whose view was destroyed but
// which still have a key are kept.
void CityMapView::CompactEntries() {
    std::size_t write = 0;
    for (std::size_t read = 0; read < m_mapObjects.size(); ++read) {
        Entry& entry = m_mapObjects[read];
        if (entry.key == nullptr) {
            continue;
        }
        if (write != read) {
            // A key that names a newer entry stays.
            if (const auto indexed = m_entryIndex.find(entry.key);
                indexed != m_entryIndex.end() && indexed->second == read) {
                indexed->second = write;
            }
            m_mapObjects[write] = std::move(entry);
        }
        ++write;
    }
    m_mapObjects.erase(m_mapObjects.begin() + static_cast<std::ptrdiff_t>(write), m_mapObjects.end());
}

// Does one frame's share of the window's work and switches itself off when both queues are empty
// and the window is clean. SetLateUpdateCalls(true) has to go with anything that adds work, or it
// would lie until the next camera change.
void CityMapView::LateUpdate() {
    if (m_windowDirty) {
        RefreshWindow();
    }
    // Views handed back first, so that the views made next can take them from their pools.
    ReturnQueuedViews();
    const int frameBudget = std::max(1, ViewWindowSettings.viewsPerFrame);
    int budget = frameBudget;
    while (budget > 0 && !m_windowQueue.empty()) {
        const int mapId = m_windowQueue.back();
        m_windowQueue.pop_back();
        const auto waiting = m_waiting.find(mapId);
        // An id may have been shown, removed or renamed, or the window may have moved on, since
        // the queue was built. Such ids are passed over and cost no budget.
        if (waiting == m_waiting.end() || !m_window.Cells().Intersects(waiting->second.cells)) {
            continue;
        }
        if (MakeWaitingView(mapId, false) != nullptr) {
            --budget;
        }
    }
    // One sort serves all the views made in this frame, which is why they were made with sort set
    // to false.
    if (budget < frameBudget && IsSortEnabled) {
        SortDepthObjects();
    }
    if (m_windowQueue.empty() && m_returnQueue.empty() && !m_windowDirty) {
        SetLateUpdateCalls(false);
    }
}

// Attaches the view, ties it to the model, places it and enters it into the entry list and both
// lookups. Adding the same view again keeps its entry and replaces its commit listener. For a
// temporary id it also follows the model until the final id is known.
void CityMapView::AddMapObjectView(MapObjectView& view, const std::shared_ptr<IMapObject>& mapObject,
                                   engine::Vector2Int position) {
    if (mapObject == nullptr) {
        return;
    }
    view.GetGameObject().SetParent(&GetGameObject());
    // The view needs its model before it is placed, since SetObjectPosition reads the view's map
    // id to decide whether to sort it at once.
    view.InitializeView(mapObject);
    SetObjectPosition(view, position, mapObject->RestoredBuilding());
    view.OnPositionSet();

    // A view listed twice would be sorted and disposed twice.
    if (Entry* listed = FindEntry(view)) {
        listed->commit.Disconnect();
    } else {
        // The index is the place that the new entry is about to take, so it has to be read before
        // the push.
        m_entryIndex[&view] = m_mapObjects.size();
        m_mapObjects.push_back(Entry{engine::ObjectRef<MapObjectView>(&view), {}, &view});
    }
    m_mapObjectsById[mapObject->MapID().Value()] = engine::ObjectRef<MapObjectView>(&view);
    if (mapObject->MapID().Value() >= 0) {
        return;
    }
    // Not yet confirmed by the server: the view follows the model's commits up to its server id.
    // Models are pooled, so the hook goes with that commit and with the view.
    Entry* entry = FindEntry(view);
    // The listener sits on the model and may run after the view is gone, so it holds the view and
    // the model weakly and stops when the view no longer exists.
    const engine::ObjectRef<MapObjectView> ref(&view);
    const std::weak_ptr<IMapObject> weakModel = mapObject;
    entry->commit = mapObject->EventOnCommitBuilding().AddListener(
        [this, ref, weakModel](Id_IMapObject oldId, IMapObject& model) {
            MapObjectView* shown = ref.Get();
            if (shown == nullptr) {
                return;
            }
            const auto old = m_mapObjectsById.find(oldId.Value());
            // The old id is released only if it still leads to this model. If another object has
            // been listed under it since, that one keeps its place.
            if (old != m_mapObjectsById.end() && old->second.Get() != nullptr &&
                old->second->MapObjectModel().get() == &model) {
                m_mapObjectsById.erase(old);
            }
            m_mapObjectsById[model.MapID().Value()] = ref;
            // Followed until the server's id: a confirmation may first draw another temporary id.
            if (Entry* committed = FindEntry(*shown); committed != nullptr && model.MapID().Value() >= 1) {
                committed->commit.Disconnect();
            }
        });
}

// Not const: it places a view of this map, whatever the compiler can see of it.
// NOLINTNEXTLINE(readability-make-member-function-const)
void CityMapView::SetObjectPosition(MapObjectView& view, engine::Vector2Int position, bool restoredBuilding) {
    // While sorting is disabled only the cell is set. Afterwards, views that the depth sort
    // ignores, temporary ones and restored buildings are sorted singly here; others wait until
    // SortDepthObjects is called.
    view.SetGridPosition(position);
    if (!IsSortEnabled) {
        return;
    }
    const std::optional<Id_IMapObject> mapId = view.MapId();
    const bool temporary = mapId.has_value() && mapId->Value() < 0;
    if (view.IgnoreDepthSort() || temporary || restoredBuilding) {
        view.SortObject();
    }
}

// A waiting object that stays outside the window is listed under its new cell and runs the
// callback, but sends no moved signal, as there is no view to send. A shown object is positioned
// first, then the callback runs, then the signal goes out. An unknown object runs neither.
void CityMapView::MoveMapObject(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject,
                                const std::function<void()>& callback) {
    if (mapObject == nullptr) {
        return;
    }
    const int mapId = mapObject->MapID().Value();
    if (const auto waiting = m_waiting.find(mapId); waiting != m_waiting.end()) {
        // Frees the grid cell under the old position while the entry still names it; the branch
        // below enters the road under the new one.
        ForgetWaitingRoad(mapId);
        // Still outside the window: it waits on its new cell.
        if (WaitsForView(*mapObject, position)) {
            AddWaiting(mapObject, position);
            ListWaitingRoad(mapObject, position);
            if (callback) {
                callback();
            }
            return;
        }
        waiting->second.cells = CellRect::Of(position, FootprintOf(*mapObject));
        MakeWaitingView(mapId, true);
    }
    MapObjectView* view = GetShownMapObjectById(mapObject->MapID());
    if (view == nullptr) {
        return;
    }
    SetObjectPosition(*view, position, false);
    if (callback) {
        callback();
    }
    jSignalOnMapObjectViewMoved->Dispatch(view);
}

// Asks the generator for a view of the model's new look and swaps it in when it arrives. The old
// view stays on the map until then.
void CityMapView::UpgradeMapObject(const std::shared_ptr<IMapObject>& mapObjectModel) {
    if (mapObjectModel == nullptr) {
        return;
    }
    // A waiting object gets the view of its new look when it is made.
    MapObjectView* old = GetShownMapObjectById(mapObjectModel->MapID());
    if (old == nullptr) {
        return;
    }
    const engine::Vector2Int cell{mapObjectModel->MapPosition().intX(), mapObjectModel->MapPosition().intY()};
    FD_LOG(LoggingChannel::Buildings,
           "[CityMapView] Upgrade Map Object [" + std::to_string(old->InstanceId()) +
               "]. MapPosition: " + CellText(cell) + ", GridPosition: " + CellText(old->GridPosition()));
    // The old view may be gone by the time the generator answers, so it is held by a handle that
    // turns null. The model is held strongly by the callback, which keeps it alive until then.
    const engine::ObjectRef<MapObjectView> oldRef(old);
    jMapObjectsGenerator->GetMapObjectView(
        mapObjectModel.get(), [this, oldRef, mapObjectModel, cell](MapObjectView* fresh) {
            MapObjectView* shown = oldRef.Get();
            if (fresh == nullptr) {
                // Nothing to show the new look with: the old view keeps showing the model.
                FD_LOG_ERROR(LoggingChannel::Buildings,
                             "[CityMapView] No view for the upgrade of map object " +
                                 mapObjectModel->Id().ToString() + ": the old view stays.");
                return;
            }
            if (shown == nullptr) {
                return;
            }
            ReplaceView(*shown, *fresh, mapObjectModel, cell);
        });
}

void CityMapView::ReplaceView(MapObjectView& old, MapObjectView& fresh,
                              const std::shared_ptr<IMapObject>& model, engine::Vector2Int cell) {
    // The new view takes over the old one's depth before that is disposed, so that it stands in
    // the same layer until it is sorted.
    fresh.Depth = old.Depth;
    // The old view leaves first, so that its id is free when the new one is listed under it and
    // the map does not hold two views of one object.
    RemoveMapObjectView(old);
    AddMapObjectView(fresh, model, cell);
    if (!IsSortEnabled) {
        return;
    }
    if (fresh.IgnoreDepthSort()) {
        fresh.SortObject();
    } else {
        SortDepthObjects();
    }
}

// Works for waiting and shown objects alike; an id that is neither does nothing. The road cell is
// freed before the waiting entry, since it is found through that entry.
void CityMapView::RemoveMapObject(Id_IMapObject mapId) {
    ForgetWaitingRoad(mapId.Value());
    ForgetWaiting(mapId.Value());
    MapObjectView* view = GetShownMapObjectById(mapId);
    if (view == nullptr) {
        return;
    }
    const std::optional<MapObjectintTypes> kind = KindOf(*view);
    RoadViewGrid* grid = nullptr;
    if (kind.has_value() && IsRoadKind(*kind)) {
        grid = m_roadGrid.get();
    } else if (kind == MapObjectintTypes::Tiles) {
        grid = m_tileGrid.get();
    }
    if (grid != nullptr) {
        // The view leaves its grid and the signal goes out while it is still whole; disposing
        // comes last.
        grid->RemoveRoad(*view);
        jSignalTutorialRoadRemove->Dispatch(view);
    }
    // The view's model may already be gone; the id it was listed under still names it.
    if (const auto listed = m_mapObjectsById.find(mapId.Value());
        listed != m_mapObjectsById.end() && listed->second.Get() == view) {
        m_mapObjectsById.erase(listed);
    }
    RemoveMapObjectView(*view);
}

// Takes the view out of the entry list and both lookups without disposing it. The cost grows with
// the number of entries after it, so ReturnQueuedViews uses CompactEntries for its batches
// instead.
void CityMapView::Unlist(MapObjectView& view) {
    if (const Entry* entry = FindEntry(view)) {
        const auto place = static_cast<std::size_t>(entry - m_mapObjects.data());
        m_entryIndex.erase(&view);
        m_mapObjects.erase(m_mapObjects.begin() + static_cast<std::ptrdiff_t>(place));
        // The entries after it moved up by one; a key that names a newer entry stays.
        for (std::size_t i = place; i < m_mapObjects.size(); ++i) {
            const auto indexed = m_entryIndex.find(m_mapObjects[i].key);
            // After entry 2 is erased, the former entry 3 stands at 2 while its index still says
            // 3, that is i + 1, and is set to 2. Any other value belongs to a newer entry with the
            // same address.
            if (indexed != m_entryIndex.end() && indexed->second == i + 1) {
                indexed->second = i;
            }
        }
    }
    // The id is released only if it still leads to this view, since another view may have been
    // listed under it.
    if (const std::optional<Id_IMapObject> mapId = view.MapId()) {
        if (const auto listed = m_mapObjectsById.find(mapId->Value());
            listed != m_mapObjectsById.end() && listed->second.Get() == &view) {
            m_mapObjectsById.erase(listed);
        }
    }
}

void CityMapView::RemoveMapObjectView(MapObjectView& view) {
    // Unlisted before it is disposed, so that code run by the disposal does not find the view on
    // the map.
    Unlist(view);
    // For a view that is not a road the cast gives null, which matches no selected road.
    std::erase(m_currentSelectedRoads, dynamic_cast<RoadMapObjectView*>(&view));
    view.DisposeView();
}

void CityMapView::ClearMap() {
    // The entries move into a local list and the lookups are emptied before any view is disposed.
    // Callbacks from the disposal then meet an empty map, and cannot change the list that is being
    // walked.
    std::vector<Entry> views = std::move(m_mapObjects);
    m_mapObjects.clear();
    m_entryIndex.clear();
    m_mapObjectsById.clear();
    m_currentSelectedRoads.clear();
    m_waiting.clear();
    // The chunks are emptied but not removed, so objects can be placed again without another
    // Initialize.
    for (std::vector<int>& chunk : m_waitingChunks) {
        chunk.clear();
    }
    m_windowQueue.clear();
    m_returnQueue.clear();
    for (Entry& entry : views) {
        entry.commit.Disconnect();
        if (MapObjectView* view = entry.view.Get()) {
            view->DisposeView();
        }
    }
    if (m_roadGrid != nullptr) {
        m_roadGrid->Clear();
    }
    if (m_tileGrid != nullptr) {
        m_tileGrid->Clear();
    }
    // In edit mode the locked sectors stay, so the map can be cleared and filled again without
    // adding them anew.
    if (!IsEditModeEnabled()) {
        m_lockedSubMapView.Clear();
    }
}

// Made on the first sort, with the services that Inject has set by then. The hooks read the entry
// list of this map, so OnDestroy drops the sorter.
IsometricDepthSorter& CityMapView::Sorter() {
    if (m_sorter == nullptr) {
        IsometricDepthSorter::Hooks hooks;
        hooks.Objects = [this](std::vector<IIsometryObject*>& objects) {
            objects.reserve(m_mapObjects.size());
            for (const Entry& entry : m_mapObjects) {
                if (MapObjectView* view = entry.view.Get()) {
                    objects.push_back(view);
                }
            }
        };
        // The depth counter of a finished sort is kept as the map's current top depth.
        hooks.OnSorted = [this](int depthCounter) { CurrentMaxDepth = static_cast<float>(depthCounter); };
        m_sorter = std::make_unique<IsometricDepthSorter>(std::move(hooks), jWorkerPool, jDispatcher);
    }
    return *m_sorter;
}

void CityMapView::SortDepthObjects() {
    // A request while a sort runs is served by one more sort after it.
    Sorter().RequestSort();
    // The widgets over the map follow as soon as the sort was asked for, not when it ends.
    jUpdateWorldSpaceDepth->Dispatch();
}

// Looks among the shown views only and has no side effects, so it is the lookup for code here that
// must not cause a view to be made. It is also null when the listed view was destroyed.
MapObjectView* CityMapView::GetShownMapObjectById(Id_IMapObject mapId) const {
    const auto found = m_mapObjectsById.find(mapId.Value());
    return found != m_mapObjectsById.end() ? found->second.Get() : nullptr;
}

// This lookup can change the map: for a waiting object it makes the view, asks for a sort and
// tells listeners. Do not call it while walking m_mapObjects, as the new entry may move the list
// in memory.
MapObjectView* CityMapView::GetMapObjectById(Id_IMapObject mapId) const {
    if (MapObjectView* shown = GetShownMapObjectById(mapId)) {
        return shown;
    }
    if (!m_waiting.contains(mapId.Value())) {
        return nullptr;
    }
    // The lookup by id is the map's cache of its views: a view asked for is made, and stays until
    // the window leaves it behind. A map view is a component of its scene object, never const itself.
    return const_cast<CityMapView*>(this)->MakeWaitingView(mapId.Value(), true);
}

// Returns the first match in listing order among the shown views. Waiting objects of that type are
// not found.
MapObjectView* CityMapView::GetMapObjectViewByType(MapObjectintTypes type) const {
    for (const Entry& entry : m_mapObjects) {
        MapObjectView* view = entry.view.Get();
        if (view != nullptr && KindOf(*view) == type) {
            return view;
        }
    }
    return nullptr;
}

// The index is keyed by address, and a new view can get the address of a destroyed one, so the
// entry's own handle is compared as well. The pointer returned holds only until m_mapObjects
// changes next.
CityMapView::Entry* CityMapView::FindEntry(const MapObjectView& view) {
    const auto found = m_entryIndex.find(&view);
    if (found == m_entryIndex.end()) {
        return nullptr;
    }
    Entry& entry = m_mapObjects[found->second];
    return entry.view.Get() == &view ? &entry : nullptr;
}

// --- Roads and tiles ---

MapObjectView* CityMapView::GetRoadElement(Vector2F position, bool areWeDrawingTiles) const {
    // A cell outside the grid, or a grid not yet made, gives a warning and null. An empty cell
    // inside the grid gives null without a warning.
    const RoadViewGrid* grid = areWeDrawingTiles ? m_tileGrid.get() : m_roadGrid.get();
    const engine::Vector2Int cell{position.intX(), position.intY()};
    if (grid == nullptr || !grid->InRange(cell)) {
        const std::string message = "The are not exist road in position " + position.ToString();
        jDebug->LogWarning(message);
        return nullptr;
    }
    return RoadViewAt(cell, areWeDrawingTiles);
}

// A road that waits outside the window is made on request through GetMapObjectById, so the caller
// can get a view for a cell that had none. The grid is asked for the model only when it reports
// the cell as waiting.
MapObjectView* CityMapView::RoadViewAt(engine::Vector2Int cell, bool tiles) const {
    const RoadViewGrid* grid = tiles ? m_tileGrid.get() : m_roadGrid.get();
    if (grid == nullptr) {
        return nullptr;
    }
    if (MapObjectView* view = grid->GetRoad(cell)) {
        return view;
    }
    if (!grid->IsWaiting(cell)) {
        return nullptr;
    }
    const std::shared_ptr<IMapObject> model = grid->GetModel(cell);
    return model != nullptr ? GetMapObjectById(model->MapID()) : nullptr;
}

MapObjectView* CityMapView::GetRoadElement(Vector2F position) const {
    // Without a road constructor context the road grid is searched, not the tile grid.
    return GetRoadElement(position,
                          jRoadConstructorContext != nullptr && jRoadConstructorContext->AreWeDrawingTiles());
}

std::shared_ptr<IMapObject> CityMapView::GetTileByPosition(Vector2F position) const {
    return m_tileGrid != nullptr ? m_tileGrid->GetMapObject(position) : nullptr;
}

std::vector<std::shared_ptr<IMapObject>> CityMapView::RemoveTilesByPosition(Vector2F position,
                                                                            Vector2F dimensions) {
    return m_tileGrid != nullptr ? m_tileGrid->RemoveTilesByPosition(position, dimensions)
                                 : std::vector<std::shared_ptr<IMapObject>>{};
}

void CityMapView::UpdateRoads() {
    if (m_roadGrid != nullptr) {
        m_roadGrid->UpdateRoads();
    }
    if (m_tileGrid != nullptr) {
        m_tileGrid->UpdateRoads();
    }
}

void CityMapView::DeselectRoads() {
    if (m_roadGrid != nullptr) {
        m_roadGrid->DeselectRoads();
    }
    if (m_tileGrid != nullptr) {
        m_tileGrid->DeselectRoads();
    }
}

void CityMapView::DeselectRoads(const std::vector<RoadMapObjectView*>& roads) {
    RoadViewGrid::DeselectRoads(roads);
}

// --- Locked sectors ---

void CityMapView::AddLockedSector(const std::shared_ptr<ICityLockedSector>& cityLockedSector) {
    // Adds the sector's view, redraws the borders of all locked sectors, then hides the tiles that
    // lie under the new one.
    if (cityLockedSector == nullptr) {
        return;
    }
    // Without the template registry (the map views' unit fixtures) the views stay plain objects.
    if (HasGameObject() && jTemplates != nullptr) {
        // The scene is handed over before Add, so that the sector's views can be built with it.
        LockedSubMapView::Scene scene;
        scene.root = &GetGameObject();
        scene.templates = jTemplates;
        scene.settings = jCityMapSettings;
        scene.tweener = jTweener;
        scene.unlockService = jUnlockSectorService;
        scene.tapSignal = jSignalOnLockedSubSectorTap;
        scene.canvas = jWorldSpaceCanvas;
        scene.population = jCityPopulation;
        scene.populationUpdated = jSignalOnCityPopulationUpdated;
        scene.unlockedHuts = jUnlockedHutsSignal;
        scene.showWindow = jShowWindowSignal;
        scene.uiManager = jUIManager;
        scene.gridCellScale = GridCellScale;
        m_lockedSubMapView.SetScene(scene);
    }
    m_lockedSubMapView.Add(cityLockedSector);
    RedrawSubSectorsBorders(m_lockedSubMapView.SectorViews());
    const std::shared_ptr<ILockedSector> sector = cityLockedSector->GetLockedSector();
    if (sector == nullptr) {
        return;
    }
    const engine::Vector2Int leftBottom = sector->LeftBottomGridPos();
    const engine::Vector2Int dimensions = sector->GridDimensions();
    const std::string sectorId = std::to_string(sector->SectorId().Value());
    // The far edges are exclusive: from (10, 20) with dimensions 3 by 2, columns 10 to 12 and rows
    // 20 to 21 are visited, six cells in all.
    for (int x = leftBottom.x; x < leftBottom.x + dimensions.x; ++x) {
        for (int y = leftBottom.y; y < leftBottom.y + dimensions.y; ++y) {
            // Outside the map there is no tile to hide: no warning for every such cell.
            if (m_tileGrid == nullptr || !m_tileGrid->InRange({x, y})) {
                continue;
            }
            const std::shared_ptr<IMapObject> model = m_tileGrid->GetModel({x, y});
            if (model == nullptr) {
                continue;
            }
            // The tile is marked with its sector and put on the hidden list before it leaves the
            // map. The local pointer keeps the model alive through the removal, which also covers
            // tiles that are still waiting for a view.
            model->LockedSectorId(sectorId);
            if (jUnlockSectorService != nullptr) {
                jUnlockSectorService->AddToHiddenBuildingList(model);
            }
            RemoveMapObject(model->MapID());
        }
    }
}

void CityMapView::RedrawSubSectorsBorders(const std::vector<LockedSectorView*>& views) {
    m_borderGenerator.CreateMesh(views, 0.0f);
    m_borderGenerator.SetActive(true);
}

// --- Taps ---

bool CityMapView::IsEditModeEnabled() const {
    return jEditModeService->IsEditModeEnable();
}

// Acts only on objects of this map's sector. Erasing comes first, then road selection in build
// mode, then the view's own tap; other taps in edit mode do nothing.
void CityMapView::OnTouchMapObjectView(MapObjectView* view) {
    const bool editMode = IsEditModeEnabled();
    if (view == nullptr) {
        return;
    }
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    if (model == nullptr || static_cast<BusinessSectorsTypes>(model->SectorId().Value()) != BusinessSector) {
        return;
    }
    if (editMode && jEditModeService->IsEraseEnable()) {
        jEditModeService->RemoveBuilding(*view);
        return;
    }
    if (auto* road = dynamic_cast<RoadMapObjectView*>(view);
        road != nullptr && jConstructionController->IsBuildModeEnabled()) {
        // The tap ends here even if SelectRoad refuses the road, so a road tapped in build mode
        // does not get the ordinary tap as well.
        SelectRoad(*road);
        return;
    }
    if (!editMode) {
        view->OnMapObjectViewTap();
    }
}

// Selects a road segment only while the road building mode is on without creating or deleting.
// Nothing happens when selection is disabled, the road is already selected or does not allow it,
// or the constructor waits for the server.
void CityMapView::SelectRoad(RoadMapObjectView& road) {
    if (jConstructionController->IsCreateRoad() || jConstructionController->IsDeleteRoad() ||
        !jConstructionController->IsRoadBuildingMode()) {
        return;
    }
    if (!jGameManager->IsMapObjectSelectEnable() || road.IsSelected() || !road.IsSelectionAllowed() ||
        (jRoadConstructorContext != nullptr && jRoadConstructorContext->IsWaitingServer())) {
        return;
    }
    // The former selection is dropped before the new segment is stored. A deselect signal raised
    // on the way leads to CancelRoadSelection, which clears m_currentSelectedRoads and would
    // otherwise empty the new selection.
    jGameManager->DeselectRoads();
    jSignalRoadMapReselect->Dispatch();
    m_currentSelectedRoads = road.SelectRoadSegment();
}

// Reacts to deselection of an object in this sector and drops the road selection with it. A road
// that is reselecting is left out, since its deselection is only a step toward being selected
// again.
void CityMapView::CancelRoadSelection(MapObjectView* sender, bool isSelected) {
    const auto* road = dynamic_cast<const RoadMapObjectView*>(sender);
    if (sender == nullptr || isSelected || (road != nullptr && road->IsReselecting())) {
        return;
    }
    const std::shared_ptr<IMapObject> model = sender->MapObjectModel();
    if (model == nullptr || model->SectorId() != SectorIdValue) {
        return;
    }
    m_currentSelectedRoads.clear();
    jGameManager->DeselectRoads();
}

// Moves an object from its old id to the new one, whether it is waiting or shown. For a waiting
// object this matters because MakeWaitingView drops an entry whose id differs from its model's.
void CityMapView::OnBuildingIdChanged(int oldId, int newId) {
    if (const auto waiting = m_waiting.find(oldId); waiting != m_waiting.end()) {
        // A copy, because ForgetWaiting erases the entry that the iterator points to.
        const Waiting moved = waiting->second;
        ForgetWaiting(oldId);
        ListWaiting(newId, moved);
    }
    const auto found = m_mapObjectsById.find(oldId);
    if (found == m_mapObjectsById.end()) {
        return;
    }
    // The handle is copied before the erase for the same reason. An entry already listed under the
    // new id is overwritten.
    const engine::ObjectRef<MapObjectView> view = found->second;
    m_mapObjectsById.erase(found);
    m_mapObjectsById[newId] = view;
}

}  // namespace fd
