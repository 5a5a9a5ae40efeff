#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/Id_IMapObject.h"

namespace fd {

namespace rx {
class MainThreadDispatcher;
}
namespace tasks {
class WorkerPool;
}

class AGlobalCityBuildingView;
class CityMapViewInitializedSignal;
class GameResourcesLoadedSignal;
class IBuildingService;
class IConstructionController;
class IEditModeService;
class IGameManager;
class IGlobalCityMap;
class IMapObject;
class IMapObjectsGenerator;
class IPlayerExperience;
class IQueltAnalytics;
class IsometricDepthSorter;
class SignalOnBuildingRepaired;
class SignalOnInitGlobalCityMap;
class SignalOnMapObjectBuildFinished;
class SignalOnMapObjectUpgradedOnMap;
class SignalOnMapObjectViewTap;
class UpdateWorldSpaceDepth;

// Where the scene stands the global buildings of one type: the marker's position.
struct GlobalObjectInitData {
    int buildingId = 0;
    engine::ObjectRef<engine::GameObject> worldPosition;
};

// A place where a ship docks, by its index.
struct ShipObjectInitData {
    int indexPosition = 0;
    engine::ObjectRef<engine::GameObject> worldPosition;
};

// The scene object of the global map around the sectors, with the views of the global buildings
// placed on it. There is no grid: each global building stands at the marker the scene gives its
// type id (GlobalObjectsInitDatas), turned by GlobalObjectsRotation; a type without a marker gets
// no view. It registers with the game manager when it starts. When the global map model
// initialises, it waits until the game's resources are loaded, then takes a view for each model
// with a marker from the map object factory, announces the Global sector with
// CityMapViewInitializedSignal (the global map's initialisation command waits for that) and sorts
// the views in depth through an IsometricDepthSorter, as the sector maps do. An upgrade replaces
// the type's view by a new one at the same place and depth (the old view stays when the factory
// has none for the new level); a repair grants the building's construction experience and tells
// the view; taps reach the views but in build and edit mode. Main thread only.
class GlobalCityMapView : public ioc::View {
public:
    static constexpr float kDefaultShipPositionSpacing = 10.0f;
    static constexpr float kRotationPitchDegrees = 30.0f;
    static constexpr float kRotationYawDegrees = 45.0f;

    GlobalCityMapView();
    ~GlobalCityMapView() override;

    void Inject(ioc::Injector& in) override;

    // --- Editor values ---
    std::vector<GlobalObjectInitData> GlobalObjectsInitDatas;
    std::vector<ShipObjectInitData> ShipObjectsInitDatas;
    float ShipPositionSpacing = kDefaultShipPositionSpacing;

    const std::vector<ShipObjectInitData>& ShipPositions() const { return ShipObjectsInitDatas; }
    // The global building views in the order they were placed (each an AGlobalCityBuildingView).
    // The views belong to their scene objects; a destroyed one reads as empty here.
    std::vector<engine::ObjectRef<MapObjectView>>& Objects() { return m_globalCityViews; }
    const std::vector<engine::ObjectRef<MapObjectView>>& Objects() const { return m_globalCityViews; }
    // The global map model, set when it initialises.
    const std::shared_ptr<IGlobalCityMap>& Model() const { return m_model; }
    // The rotation of every placed view.
    engine::Quaternion GlobalObjectsRotation;
    // The depth counter of the last finished sort.
    float CurrentMaxDepth = 0.0f;

    // The first view of the type, or of the map id; null when there is none.
    AGlobalCityBuildingView* GetView(Id_IMapObjectType typeId) const;
    AGlobalCityBuildingView* GetView(Id_IMapObject mapId) const;

    // Starts a depth sort of the views (or one more after the running one) and tells the widgets
    // over the map at once.
    void SortDepthObjects();
    // Replaces the type's view by the factory's view of the upgraded model, at its place and depth.
    void UpgradeMapObject(const std::shared_ptr<IMapObject>& model);
    // Shows the model in the view at the world position and lists the view.
    void AddMapObjectView(AGlobalCityBuildingView& view, const std::shared_ptr<IMapObject>& model,
                          engine::Vector2 worldSpacePosition);
    // Gives the views back to their pools and stops an initialisation under way.
    void Clear();

    IGameManager* jGameManager = nullptr;
    IMapObjectsGenerator* jMapObjectsGenerator = nullptr;
    IConstructionController* jConstructionController = nullptr;
    IEditModeService* jEditModeService = nullptr;
    IBuildingService* jBuildingService = nullptr;
    IPlayerExperience* jPlayerExperience = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    UpdateWorldSpaceDepth* jUpdateWorldSpaceDepth = nullptr;
    SignalOnInitGlobalCityMap* jSignalOnInitGlobalCityMap = nullptr;
    GameResourcesLoadedSignal* jGameResourcesLoadedSignal = nullptr;
    CityMapViewInitializedSignal* jCityMapViewInitializedSignal = nullptr;
    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;
    SignalOnMapObjectUpgradedOnMap* jSignalOnMapObjectUpgradedOnMap = nullptr;
    SignalOnBuildingRepaired* jSignalOnBuildingRepaired = nullptr;
    SignalOnMapObjectBuildFinished* jSignalOnMapObjectBuildFinished = nullptr;
    tasks::WorkerPool* jWorkerPool = nullptr;
    rx::MainThreadDispatcher* jDispatcher = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnInitGlobalCityMap(const std::shared_ptr<IGlobalCityMap>& map);
    engine::Routine InitializeMap();
    void PlaceModel(const std::shared_ptr<IMapObject>& model);
    const GlobalObjectInitData* InitDataOf(Id_IMapObjectType typeId) const;
    void OnMapObjectViewTap(MapObjectView* view);
    void OnBuildingRepaired(Id_IMapObjectType typeId, Id_IMapObject mapId);
    IsometricDepthSorter& Sorter();
    bool IsGlobal(const IMapObject& model) const;

    std::vector<engine::ObjectRef<MapObjectView>> m_globalCityViews;
    std::shared_ptr<IGlobalCityMap> m_model;
    std::unique_ptr<IsometricDepthSorter> m_sorter;
    bool m_resourcesLoaded = false;
    bool m_registered = false;
    engine::RoutineHandle m_initialization;
    signals::ConnectionGroup m_connections;
};

}  // namespace fd
