#include "views/map/CityMapView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "contracts/app/gamemanager/IGameManager.h"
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
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/roads/IRoadConstructorContext.h"
#include "contracts/tutorial/TutorialRoadSignals.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/logging/IDebug.h"
#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/MainThreadDispatcher.h"
#include "platform/tasks/WorkerPool.h"
#include "platform/tween/Tween.h"
#include "views/map/MapViewSignals.h"
#include "views/map/WorldSpaceCanvasSignals.h"
#include "views/mapobjects/IsometricDepthSorter.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadMapObjectView.h"

namespace fd {
namespace {

int ToCell(float offset, float scale, float direction) {
    const float cells = scale != 0.0f ? offset / scale : 0.0f;
    return static_cast<int>(direction > 0.0f ? std::round(cells) : std::trunc(cells));
}

bool IsRoadKind(MapObjectintTypes kind) {
    return kind == MapObjectintTypes::Road || kind == MapObjectintTypes::IntercityRoad ||
           kind == MapObjectintTypes::Walls;
}

std::optional<MapObjectintTypes> KindOf(const MapObjectView& view) {
    const std::shared_ptr<IMapObject> model = view.MapObjectModel();
    if (model == nullptr) {
        return std::nullopt;
    }
    return model->MapObjectType();
}

std::string CellText(engine::Vector2Int cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

}  // namespace

CityMapView::CityMapView() = default;

CityMapView::~CityMapView() = default;

CityMapView::CityMapView(const CityMapView& other)
    : CloneableComponent(other),
      BusinessSector(other.BusinessSector),
      SectorIdValue(other.SectorIdValue),
      InvisibleMapObjectTypes(other.InvisibleMapObjectTypes),
      GridCellScale(other.GridCellScale) {}

void CityMapView::Inject(ioc::Injector& in) {
    in(jMapObjectsGenerator)(jGameManager)(jCityMapSettings)(jConstructionController)(jEditModeService)(jDebug)(jSignalOnMapObjectViewTap)(jSignalOnMapObjectChangedSelect)(jSignalRoadMapReselect)(jSignalOnMapObjectViewMoved)(jSignalTutorialRoadCreate)(jSignalTutorialRoadRemove)(jUpdateWorldSpaceDepth)(jSignalChangeBuildingMapId)(jWorkerPool)(jDispatcher)(jTweener);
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
        .IfBound(jUIManager);
    m_lockedSubMapView.SetChangedStateSignal(jSignalLockedSectorChangedState);
    GridCellScale = jCityMapSettings->GridCellScale();
    // A second injection refills the services and listens once.
    m_listeners.DisconnectAll();
    m_listeners += jSignalOnMapObjectChangedSelect->AddListener(
        [this](MapObjectView* sender, bool isSelected) { CancelRoadSelection(sender, isSelected); });
    m_listeners +=
        jSignalOnMapObjectViewTap->AddListener([this](MapObjectView* view) { OnTouchMapObjectView(view); });
    m_listeners += jSignalChangeBuildingMapId->AddListener(
        [this](int oldId, int newId) { OnBuildingIdChanged(oldId, newId); });
}

void CityMapView::OnDestroy() {
    m_listeners.DisconnectAll();
    m_sorter.reset();
    for (Entry& entry : m_mapObjects) {
        entry.commit.Disconnect();
    }
    View::OnDestroy();
}

// --- Properties ---

std::vector<MapObjectView*> CityMapView::Objects() const {
    std::vector<MapObjectView*> views;
    views.reserve(m_mapObjects.size());
    for (const Entry& entry : m_mapObjects) {
        if (MapObjectView* view = entry.view.Get()) {
            views.push_back(view);
        }
    }
    return views;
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

engine::Vector3 CityMapView::ConvertToWorldPos(engine::Vector2Int cell) const {
    return ConvertToWorldPosFromGrid(Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y)));
}

engine::Vector3 CityMapView::ConvertToWorldPosFromGrid(Vector2F gridPosition) const {
    const engine::Vector3 origin = GetTransform().Position();
    return {origin.x + gridPosition.X * GridCellScale, origin.y, origin.z + gridPosition.Y * GridCellScale};
}

bool CityMapView::Contains(const engine::Vector3& worldPoint) const {
    const engine::Vector2Int cell = ConvertToGridPos(worldPoint);
    return cell.x >= 0 && cell.x < MapWidth && cell.y >= 0 && cell.y < MapHeight;
}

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
    MapHeight = height;
    MapWidth = width;
    m_roadGrid = std::make_unique<RoadViewGrid>(width, height);
    m_tileGrid = std::make_unique<RoadViewGrid>(width, height);
    m_lockedSubMapView.Clear();
}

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
    const MapObjectintTypes kind = mapObject->MapObjectType();
    RoadViewGrid* grid =
        IsRoadKind(kind) ? m_roadGrid.get() : (kind == MapObjectintTypes::Tiles ? m_tileGrid.get() : nullptr);
    if (grid == nullptr) {
        return;
    }
    grid->AddRoad(*view);
    jSignalTutorialRoadCreate->Dispatch(view);
}

void CityMapView::AddMapObjectView(MapObjectView& view, const std::shared_ptr<IMapObject>& mapObject,
                                   engine::Vector2Int position) {
    if (mapObject == nullptr) {
        return;
    }
    view.GetGameObject().SetParent(&GetGameObject());
    view.InitializeView(mapObject);
    SetObjectPosition(view, position, mapObject->RestoredBuilding());
    view.OnPositionSet();

    // A view listed twice would be sorted and disposed twice.
    if (Entry* listed = FindEntry(view)) {
        listed->commit.Disconnect();
    } else {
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
    const engine::ObjectRef<MapObjectView> ref(&view);
    const std::weak_ptr<IMapObject> weakModel = mapObject;
    entry->commit = mapObject->EventOnCommitBuilding().AddListener(
        [this, ref, weakModel](Id_IMapObject oldId, IMapObject& model) {
            MapObjectView* shown = ref.Get();
            if (shown == nullptr) {
                return;
            }
            const auto old = m_mapObjectsById.find(oldId.Value());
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

void CityMapView::MoveMapObject(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject,
                                const std::function<void()>& callback) {
    if (mapObject == nullptr) {
        return;
    }
    MapObjectView* view = GetMapObjectById(mapObject->MapID());
    if (view == nullptr) {
        return;
    }
    SetObjectPosition(*view, position, false);
    if (callback) {
        callback();
    }
    jSignalOnMapObjectViewMoved->Dispatch(view);
}

void CityMapView::UpgradeMapObject(const std::shared_ptr<IMapObject>& mapObjectModel) {
    if (mapObjectModel == nullptr) {
        return;
    }
    MapObjectView* old = GetMapObjectById(mapObjectModel->MapID());
    if (old == nullptr) {
        return;
    }
    const engine::Vector2Int cell{mapObjectModel->MapPosition().intX(), mapObjectModel->MapPosition().intY()};
    FD_LOG(LoggingChannel::Buildings,
           "[CityMapView] Upgrade Map Object [" + std::to_string(old->InstanceId()) +
               "]. MapPosition: " + CellText(cell) + ", GridPosition: " + CellText(old->GridPosition()));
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
    fresh.Depth = old.Depth;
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

void CityMapView::RemoveMapObject(Id_IMapObject mapId) {
    MapObjectView* view = GetMapObjectById(mapId);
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

void CityMapView::Unlist(MapObjectView& view) {
    if (const Entry* entry = FindEntry(view)) {
        const auto place = static_cast<std::size_t>(entry - m_mapObjects.data());
        m_entryIndex.erase(&view);
        m_mapObjects.erase(m_mapObjects.begin() + static_cast<std::ptrdiff_t>(place));
        // The entries after it moved up by one; a key that names a newer entry stays.
        for (std::size_t i = place; i < m_mapObjects.size(); ++i) {
            const auto indexed = m_entryIndex.find(m_mapObjects[i].key);
            if (indexed != m_entryIndex.end() && indexed->second == i + 1) {
                indexed->second = i;
            }
        }
    }
    if (const std::optional<Id_IMapObject> mapId = view.MapId()) {
        if (const auto listed = m_mapObjectsById.find(mapId->Value());
            listed != m_mapObjectsById.end() && listed->second.Get() == &view) {
            m_mapObjectsById.erase(listed);
        }
    }
}

void CityMapView::RemoveMapObjectView(MapObjectView& view) {
    Unlist(view);
    std::erase(m_currentSelectedRoads, dynamic_cast<RoadMapObjectView*>(&view));
    view.DisposeView();
}

void CityMapView::ClearMap() {
    std::vector<Entry> views = std::move(m_mapObjects);
    m_mapObjects.clear();
    m_entryIndex.clear();
    m_mapObjectsById.clear();
    m_currentSelectedRoads.clear();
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
    if (!IsEditModeEnabled()) {
        m_lockedSubMapView.Clear();
    }
}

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

MapObjectView* CityMapView::GetMapObjectById(Id_IMapObject mapId) const {
    const auto found = m_mapObjectsById.find(mapId.Value());
    return found != m_mapObjectsById.end() ? found->second.Get() : nullptr;
}

MapObjectView* CityMapView::GetMapObjectViewByType(MapObjectintTypes type) const {
    for (const Entry& entry : m_mapObjects) {
        MapObjectView* view = entry.view.Get();
        if (view != nullptr && KindOf(*view) == type) {
            return view;
        }
    }
    return nullptr;
}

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
    const RoadViewGrid* grid = areWeDrawingTiles ? m_tileGrid.get() : m_roadGrid.get();
    const engine::Vector2Int cell{position.intX(), position.intY()};
    if (grid == nullptr || !grid->InRange(cell)) {
        const std::string message = "The are not exist road in position " + position.ToString();
        jDebug->LogWarning(message);
        return nullptr;
    }
    return grid->GetRoad(cell);
}

MapObjectView* CityMapView::GetRoadElement(Vector2F position) const {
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
    if (cityLockedSector == nullptr) {
        return;
    }
    // Without the template registry (the map views' unit fixtures) the views stay plain objects.
    if (HasGameObject() && jTemplates != nullptr) {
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
    for (int x = leftBottom.x; x < leftBottom.x + dimensions.x; ++x) {
        for (int y = leftBottom.y; y < leftBottom.y + dimensions.y; ++y) {
            // Outside the map there is no tile to hide: no warning for every such cell.
            if (m_tileGrid == nullptr || !m_tileGrid->InRange({x, y})) {
                continue;
            }
            MapObjectView* tile = m_tileGrid->GetRoad({x, y});
            const std::shared_ptr<IMapObject> model = tile != nullptr ? tile->MapObjectModel() : nullptr;
            if (model == nullptr) {
                continue;
            }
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
        SelectRoad(*road);
        return;
    }
    if (!editMode) {
        view->OnMapObjectViewTap();
    }
}

void CityMapView::SelectRoad(RoadMapObjectView& road) {
    if (jConstructionController->IsCreateRoad() || jConstructionController->IsDeleteRoad() ||
        !jConstructionController->IsRoadBuildingMode()) {
        return;
    }
    if (!jGameManager->IsMapObjectSelectEnable() || road.IsSelected() || !road.IsSelectionAllowed() ||
        (jRoadConstructorContext != nullptr && jRoadConstructorContext->IsWaitingServer())) {
        return;
    }
    jGameManager->DeselectRoads();
    jSignalRoadMapReselect->Dispatch();
    m_currentSelectedRoads = road.SelectRoadSegment();
}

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

void CityMapView::OnBuildingIdChanged(int oldId, int newId) {
    const auto found = m_mapObjectsById.find(oldId);
    if (found == m_mapObjectsById.end()) {
        return;
    }
    const engine::ObjectRef<MapObjectView> view = found->second;
    m_mapObjectsById.erase(found);
    m_mapObjectsById[newId] = view;
}

}  // namespace fd
