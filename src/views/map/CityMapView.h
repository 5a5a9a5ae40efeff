#pragma once

#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "contracts/views/map/ICityMapView.h"
#include "platform/engine/ChangeWatch.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "views/map/MapViewWindow.h"
#include "views/map/RoadViewGrid.h"
#include "views/map/locked/LockedSubMapView.h"
#include "views/map/locked/LockedSubSectorBorderGenerator.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectintTypes.h"
#include "vocabulary/Vector2F.h"

namespace fd {
namespace engine {
class Transform;
}
namespace input {
class Camera;
}
namespace ioc {
class InjectionBinder;
}
namespace rx {
class MainThreadDispatcher;
}
namespace tasks {
class WorkerPool;
}

class IBusinessSector;
class ICityMap;
class ICityPopulation;
class ICityMapSettings;
class IConstructionController;
class IDebug;
class IEditModeService;
class IGameManager;
class IGeneralTutorial;
class IHardTutorial;
class IMapObject;
class IMapObjectsGenerator;
class IUnlockSectorService;
class IUIManager;
class IWorldSpaceCanvas;
class SignalLockedSectorChangedState;
class IsometricDepthSorter;
class MapObjectView;
class IRoadConstructorContext;
class RoadMapObjectView;
class SignalChangeBuildingMapId;
class SignalOnMapObjectChangedSelect;
class SignalOnMapObjectViewMoved;
class SignalOnMapObjectViewTap;
class SignalRoadMapReselect;
class SignalTutorialRoadCreate;
class SignalTutorialRoadRemove;
class UpdateWorldSpaceDepth;
class ICityLockedSector;
class SignalOnLockedSubSectorTap;
class ShowWindowSignal;
class SignalOnCityPopulationUpdated;
class UnlockedHutsSignal;
namespace assets {
class TemplateRegistry;
}
namespace tween {
class Tweener;
}

// The scene object of one business sector's city map: every map object view of the sector hangs
// under it. Its transform places the sector in the world, cells of `GridCellScale` world units
// along X and Z from its position (the grid's x runs along world X, its y along world Z, world Y
// is up). It owns the sector's list of views (the depth sort's input) and their index by map id,
// places, moves, upgrades and removes views, keeps a road grid (roads, walls, intercity roads) and
// a tile grid (paving tiles), hides the tiles under locked sectors, redraws their borders and
// routes taps on its views. Its mediator registers it with the game manager under
// `BusinessSector` and forwards the sector map's signals to it.
//
// Depth: the views are sorted in isometric depth by an IsometricDepthSorter, its pair pass on the
// game's worker pool and its result applied on the main thread; a sort asked for while one runs
// is followed by exactly one more. Until the sector's first map has finished loading
// (IsSortEnabled) placed views wait for the full sort at its end; afterwards a view placed with a
// temporary map id, one ignored by the sort or a restored building places itself at once.
//
// Views are pooled: a view handed back (DisposeView) may show another model later, so the view
// forgets every hook it set on a model when the view leaves the map.
//
// The window: a grown city has far more map objects than the camera can show, so a map object is
// given its view only once it lies in the window (MapViewWindow), the cells the camera shows
// (ICameraView, the rays through the screen's corners on the ground) grown by a margin. One placed
// outside it waits, listed by its map id and in a coarse grid of chunks (its model, cell and
// footprint, no view). As the camera moves, the window follows with hysteresis, and the waiting
// objects it reaches get their views in its late updates, nearest the camera first and at most
// `viewsPerFrame` a frame; a view asked for by map id (GetMapObjectById) is made at once. As the
// window moves over the map, the views of objects left `returnMargin` cells beyond it go back to
// their pools, at most `returnsPerFrame` a frame, and their objects wait again (OnViewReturned
// tells whoever keeps a view across frames to let go of it first); over another map, this one keeps
// its views. A view stays while it is held: while its object is selected, landing or going, and
// while the player builds, edits, is led by a tutorial or has a panel open, no view is handed back.
// A road, wall or tile that waits stands in its grid's cell by its model (RoadViewGrid), so the
// lookups by cell, the drivable cells and its neighbours' looks count it; a lookup of the view in a
// cell (RoadViewAt) makes it, and once made it stays. Platforms, objects with a temporary map id
// and every object of a map view without a camera get their views at once and keep them.
// Main thread only.
class CityMapView : public engine::CloneableComponent<CityMapView, ioc::View>, public ICityMapView {
public:
    CityMapView();
    ~CityMapView() override;
    // A clone shows no objects yet.
    CityMapView(const CityMapView& other);

    void Inject(ioc::Injector& in) override;

    // --- Editor values ---

    // The sector this view shows: the key of its registration and the filter of every signal.
    BusinessSectorsTypes BusinessSector = BusinessSectorsTypes::Town;
    // The sector id compared with a deselected view's sector when road selection is cancelled.
    Id<IBusinessSector> SectorIdValue = Id<IBusinessSector>(static_cast<int>(BusinessSectorsTypes::Town));
    // The sector's origin point in the scene; the view's own transform when unset.
    engine::ObjectRef<engine::Transform> SectorOrigin;
    // Kinds that never get a view.
    std::set<MapObjectintTypes> InvisibleMapObjectTypes{MapObjectintTypes::GroundBlock};

    // World units per cell (the city map settings' value once injected).
    float GridCellScale = 1.0f;
    // The grid's size in cells, set by Initialize.
    int MapWidth = 0;
    int MapHeight = 0;
    // False until the sector's map has finished its first initialisation, then true for good.
    bool IsSortEnabled = false;
    // The depth counter of the last completed depth sort.
    float CurrentMaxDepth = 0.0f;
    // Whether objects outside the camera's window wait for their views; set before the first
    // placement. The window's margin, hysteresis and per-frame budget.
    bool UsesViewWindow = true;
    MapViewWindowSettings ViewWindowSettings;

    // --- Properties ---

    // Every live view on the map, in order of addition (the objects waiting for a view have none).
    std::vector<MapObjectView*> Objects() const;
    std::size_t ObjectCount() const { return m_mapObjects.size(); }
    // Every model placed on the map: those shown by a view and those waiting for one.
    std::vector<std::shared_ptr<IMapObject>> PlacedModels() const;
    // The objects placed outside the window that have no view yet.
    std::size_t WaitingCount() const { return m_waiting.size(); }
    bool IsWaitingForView(Id_IMapObject mapId) const { return m_waiting.contains(mapId.Value()); }
    const MapViewWindow& Window() const { return m_window; }
    // Dispatched with each view made for an object that waited (as the window reached it or when
    // asked for by id), once it is placed, so that what applies to every view reaches it too.
    signals::Signal<MapObjectView*>& OnViewMadeLate() { return m_viewMadeLate; }
    // Dispatched with each view the window hands back, before it goes to its pool (its model is
    // still set): whoever keeps the view across frames (an icon over it, a cue) lets go of it now,
    // since the view will show another object later. Its object waits again.
    signals::Signal<MapObjectView*>& OnViewReturned() { return m_viewReturned; }
    // Views handed back to their pools by the window so far.
    std::size_t ReturnedCount() const { return m_returnedCount; }
    fd::LockedSubMapView& LockedSubMapView() { return m_lockedSubMapView; }
    LockedSubSectorBorderGenerator& SubSectorBorderGenerator() { return m_borderGenerator; }
    // Null before Initialize.
    RoadViewGrid* RoadGrid() const { return m_roadGrid.get(); }
    RoadViewGrid* TileGrid() const { return m_tileGrid.get(); }
    // This sector's city map, read from the game manager each time; null without one.
    ICityMap* CityMapModel() const;
    // The road segment selected last.
    const std::vector<RoadMapObjectView*>& CurrentSelectedRoads() const { return m_currentSelectedRoads; }
    // Whether a depth sort is under way.
    bool IsSorting() const;

    // --- Grid and world ---

    // The world point of the cell's lower-left corner: (origin X + x * GridCellScale, origin Y,
    // origin Z + y * GridCellScale).
    engine::Vector3 ConvertToWorldPos(engine::Vector2Int cell) const;
    // The same for fractional grid coordinates.
    engine::Vector3 ConvertToWorldPosFromGrid(Vector2F gridPosition) const;
    // The truncated cell of a world point, as floats.
    Vector2F ConvertToGridPosOnMap(const engine::Vector3& worldPoint) const override;
    engine::GameObject* MapViewObject() const override { return &GetGameObject(); }
    // The cell of a world point: (world X - view X) / GridCellScale and (world Z - view Z) /
    // GridCellScale, each truncated toward zero, or rounded half away from zero on an axis whose
    // `direction` component is positive.
    engine::Vector2Int ConvertToGridPos(const engine::Vector3& worldPoint,
                                        const engine::Vector3& direction = engine::Vector3::Zero()) const;
    // Whether the truncated cell of a world point lies in the grid.
    bool Contains(const engine::Vector3& worldPoint) const;
    // The world centre of the cell (trunc x, trunc y), through this view's position, rotation and
    // scale.
    engine::Vector3 GetWorldCellCenterPosition(Vector2F mapPosition) const;
    // (x, z) of the sector origin's world position.
    Vector2F GetMapViewOriginPosition() const;
    // The map's average building position, or the sector origin when that is (0, 0).
    Vector2F GetAverageBuildingsPosition() const;
    // The map's first road position; (0, 0) without a map.
    Vector2F GetFirstRoadPosition() const;

    // --- Objects ---

    // Sizes the view for a grid of `height` rows and `width` columns: new road and tile grids, no
    // locked sectors.
    void Initialize(int height, int width);
    // Makes a view of the model and places it on the cell; then the completion. Null models,
    // invisible kinds and models the factory has no view of are logged and place nothing.
    void SetMapObject(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject,
                      const std::function<void()>& callback);
    // Places a view the caller made: parents, initialises and positions it and lists it under the
    // model's map id (replacing a view listed there). A temporary (negative) map id is followed
    // through the model's commits up to the id the server gives, and no further.
    void AddMapObjectView(MapObjectView& view, const std::shared_ptr<IMapObject>& mapObject,
                          engine::Vector2Int position);
    // Moves the view of the model to the cell; nothing for an unknown map id.
    void MoveMapObject(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject,
                       const std::function<void()>& callback);
    // Puts the view on the cell; sorts it at once once sorting is on and it is ignored by the sort,
    // not yet confirmed or restored.
    void SetObjectPosition(MapObjectView& view, engine::Vector2Int position, bool restoredBuilding);
    // Replaces the model's view by a view of its new look on the same cell, keeping its depth.
    void UpgradeMapObject(const std::shared_ptr<IMapObject>& mapObjectModel);
    // Takes the view of the map id off the map (and out of its road grid); nothing when unknown.
    void RemoveMapObject(Id_IMapObject mapId);
    // Disposes the view and unlists it.
    void RemoveMapObjectView(MapObjectView& view);
    // Disposes every view and empties the lists and grids; the locked sectors go too unless the
    // edit mode is on.
    void ClearMap();
    // Starts a depth sort of every view (or marks the map for one more when one runs) and tells
    // the world-space widgets at once.
    void SortDepthObjects();

    // The view of a map id, or null; an object waiting for its view gets it now (it stays until the
    // window leaves it behind).
    MapObjectView* GetMapObjectById(Id_IMapObject mapId) const;
    // The view of a map id when it has one, or null: waiting objects stay waiting.
    MapObjectView* GetShownMapObjectById(Id_IMapObject mapId) const;
    // The first existing view whose model is of the kind, or null.
    MapObjectView* GetMapObjectViewByType(MapObjectintTypes type) const;

    // --- Roads and tiles ---

    // The view in the cell of the tile grid (true) or the road grid (false); null for an empty
    // cell, and a logged warning outside the grid. A road waiting for its view gets it now.
    MapObjectView* GetRoadElement(Vector2F position, bool areWeDrawingTiles) const;
    // The same without the warning: null for a cell outside the grid.
    MapObjectView* RoadViewAt(engine::Vector2Int cell, bool tiles) const;
    // The same in the grid the road constructor draws in.
    MapObjectView* GetRoadElement(Vector2F position) const;
    std::shared_ptr<IMapObject> GetTileByPosition(Vector2F position) const;
    std::vector<std::shared_ptr<IMapObject>> RemoveTilesByPosition(Vector2F position, Vector2F dimensions);
    void UpdateRoads();
    void DeselectRoads();
    static void DeselectRoads(const std::vector<RoadMapObjectView*>& roads);

    // --- Locked sectors ---

    // Adds the locked sector and redraws the borders; the paving tiles under it are hidden (their
    // models wait on the hidden list), roads and walls stay.
    void AddLockedSector(const std::shared_ptr<ICityLockedSector>& cityLockedSector);
    void RedrawSubSectorsBorders(const std::vector<LockedSectorView*>& views);

    // --- Taps ---

    // A tap on a view of this sector: the edit-mode eraser, road selection in build mode, or the
    // view's own tap outside the edit mode.
    void OnTouchMapObjectView(MapObjectView* view);
    void SelectRoad(RoadMapObjectView& road);
    void CancelRoadSelection(MapObjectView* sender, bool isSelected);
    void OnBuildingIdChanged(int oldId, int newId);

    IMapObjectsGenerator* jMapObjectsGenerator = nullptr;
    IGameManager* jGameManager = nullptr;
    ICityMapSettings* jCityMapSettings = nullptr;
    IConstructionController* jConstructionController = nullptr;
    IEditModeService* jEditModeService = nullptr;
    IDebug* jDebug = nullptr;
    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;
    SignalOnMapObjectChangedSelect* jSignalOnMapObjectChangedSelect = nullptr;
    SignalRoadMapReselect* jSignalRoadMapReselect = nullptr;
    SignalOnMapObjectViewMoved* jSignalOnMapObjectViewMoved = nullptr;
    SignalTutorialRoadCreate* jSignalTutorialRoadCreate = nullptr;
    SignalTutorialRoadRemove* jSignalTutorialRoadRemove = nullptr;
    UpdateWorldSpaceDepth* jUpdateWorldSpaceDepth = nullptr;
    SignalChangeBuildingMapId* jSignalChangeBuildingMapId = nullptr;
    // May be null: the sector unlock and the road constructor are not built yet.
    IUnlockSectorService* jUnlockSectorService = nullptr;
    // What the locked sector views announce their changes of state with (optional).
    SignalLockedSectorChangedState* jSignalLockedSectorChangedState = nullptr;
    IRoadConstructorContext* jRoadConstructorContext = nullptr;
    // The locked sector views' templates and bounce; their taps leave through the signal (optional).
    assets::TemplateRegistry* jTemplates = nullptr;
    tween::Tweener* jTweener = nullptr;
    SignalOnLockedSubSectorTap* jSignalOnLockedSubSectorTap = nullptr;
    // The locked sectors' lock labels come from its pool (optional).
    IWorldSpaceCanvas* jWorldSpaceCanvas = nullptr;
    // What opens the hut sectors (optional: without them the huts stay shut).
    ICityPopulation* jCityPopulation = nullptr;
    SignalOnCityPopulationUpdated* jSignalOnCityPopulationUpdated = nullptr;
    UnlockedHutsSignal* jUnlockedHutsSignal = nullptr;
    // The locked sector panel's road (optional: without it a priced multi-level sector stays at its
    // last state).
    ShowWindowSignal* jShowWindowSignal = nullptr;
    IUIManager* jUIManager = nullptr;
    // The depth sort compares on the worker pool and applies its result through the dispatcher.
    tasks::WorkerPool* jWorkerPool = nullptr;
    rx::MainThreadDispatcher* jDispatcher = nullptr;
    // The window's settings when a context binds them (optional: the defaults otherwise).
    MapViewWindowSettings* jViewWindowSettings = nullptr;
    // While a tutorial runs no view is handed back (optional: the tutorials sit above the map
    // views).
    IHardTutorial* jHardTutorial = nullptr;
    IGeneralTutorial* jGeneralTutorial = nullptr;

protected:
    void OnDestroy() override;
    // Hands back the views the window left behind and makes those it reached, within the frame's
    // budgets; off while there are none.
    void LateUpdate() override;

private:
    struct Waiting {
        std::weak_ptr<IMapObject> model;
        CellRect cells;
    };
    struct Entry {
        engine::ObjectRef<MapObjectView> view;
        // Follows the model's commits while its map id is temporary.
        signals::ScopedConnection commit;
        // The view's address when listed, its key in m_entryIndex (the view itself may be gone).
        const MapObjectView* key = nullptr;
    };

    const engine::Transform& Origin() const;
    float HalfCellSize() const { return GridCellScale * 0.5f; }
    bool IsEditModeEnabled() const;
    Entry* FindEntry(const MapObjectView& view);
    void Unlist(MapObjectView& view);
    void ReplaceView(MapObjectView& old, MapObjectView& fresh, const std::shared_ptr<IMapObject>& model,
                     engine::Vector2Int cell);
    IsometricDepthSorter& Sorter();
    // The view of the model now, on the cell, then the completion.
    void PlaceView(engine::Vector2Int position, const std::shared_ptr<IMapObject>& mapObject,
                   const std::function<void()>& callback);
    // Whether the model's view may be made late: the one test of which kinds wait for their views.
    bool CanWait(const IMapObject& mapObject) const;
    // Whether the model's view, once made, goes back to its pool as the window leaves it.
    bool CanHandBack(const IMapObject& mapObject) const;
    // Whether the model, placed on the cell, waits for its view.
    bool WaitsForView(const IMapObject& mapObject, engine::Vector2Int cell);
    void AddWaiting(const std::shared_ptr<IMapObject>& mapObject, engine::Vector2Int cell);
    // Lists the object as waiting under the map id (in place of what waited there).
    void ListWaiting(int mapId, const Waiting& waiting);
    void ForgetWaiting(int mapId);
    // The road grid (roads, walls, intercity roads) or the tile grid of the kind; null for others.
    RoadViewGrid* GridOfKind(MapObjectintTypes kind) const;
    // A road kind's model that waits stands in its grid's cell; forgotten there when it stops
    // waiting without a view (removed, moved, gone).
    void ListWaitingRoad(const std::shared_ptr<IMapObject>& mapObject, engine::Vector2Int cell);
    void ForgetWaitingRoad(int mapId);
    // Frees the cell of the grid that holds that waiting model there.
    void FreeWaitingRoadCell(const std::weak_ptr<IMapObject>& model, engine::Vector2Int cell);
    // The view of a waiting object (null when its model is gone or the factory has none).
    // `sort`: ask for a depth sort after it (once sorting is on).
    MapObjectView* MakeWaitingView(int mapId, bool sort);
    // The scene's camera once found; it starts the watches of its moves and zooms.
    input::Camera* WindowCamera();
    // Moves the window to what the camera shows; queues what it reached. False without a window.
    bool RefreshWindow();
    void QueueWindow();
    // Lists the views the window left behind, farthest first.
    void QueueReturns();
    // Whether no view is handed back now: the player holds something or is led.
    bool ReturnsPaused() const;
    // Whether something keeps this view now (it is not handed back).
    bool IsHeld(const MapObjectView& view) const;
    // Hands back the views in the queue, within the frame's budget.
    void ReturnQueuedViews();
    // Takes the listed view of the map id back to its pool and lists its object as waiting; false
    // when it stays.
    bool ReturnView(int mapId);
    // Drops the entries whose keys were cleared, keeping the order of the rest.
    void CompactEntries();
    std::vector<int>* ChunkOf(engine::Vector2Int cell);
    static void OnCameraChanged(void* self);

    std::vector<Entry> m_mapObjects;
    // The place in m_mapObjects of each view listed there, so that a city of thousands of views
    // finds one without a scan. An entry whose view is gone may share its key with a newer view,
    // which the index then names; FindEntry checks the entry's view.
    std::unordered_map<const MapObjectView*, std::size_t> m_entryIndex;
    // Looked up by map id only, never walked in order: hashed, which costs a view about two thirds
    // of a tree node.
    std::unordered_map<int, engine::ObjectRef<MapObjectView>> m_mapObjectsById;
    std::unique_ptr<RoadViewGrid> m_roadGrid;
    std::unique_ptr<RoadViewGrid> m_tileGrid;
    fd::LockedSubMapView m_lockedSubMapView;
    LockedSubSectorBorderGenerator m_borderGenerator;
    std::vector<RoadMapObjectView*> m_currentSelectedRoads;
    std::unique_ptr<IsometricDepthSorter> m_sorter;
    signals::ConnectionGroup m_listeners;

    // The objects waiting for their views, by map id, and their ids by chunk of kWindowChunk x
    // kWindowChunk cells (row by row), so that the window finds them without walking the city.
    std::unordered_map<int, Waiting> m_waiting;
    std::vector<std::vector<int>> m_waitingChunks;
    int m_chunkColumns = 0;
    int m_chunkRows = 0;
    MapViewWindow m_window;
    bool m_windowDirty = true;
    // The waiting map ids the window reached, nearest its centre last.
    std::vector<int> m_windowQueue;
    // The map ids whose views the window left behind, nearest its centre first (taken from the
    // back).
    std::vector<int> m_returnQueue;
    std::size_t m_returnedCount = 0;
    ioc::InjectionBinder* m_binder = nullptr;
    engine::ObjectRef<input::Camera> m_camera;
    engine::ChangeWatch m_cameraMoves;
    engine::ChangeWatch m_cameraZooms;
    signals::Signal<MapObjectView*> m_viewMadeLate;
    signals::Signal<MapObjectView*> m_viewReturned;
};

}  // namespace fd
