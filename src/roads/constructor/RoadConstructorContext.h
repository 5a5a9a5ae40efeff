#pragma once

#include <memory>
#include <set>
#include <vector>

#include "contracts/roads/IRoadConstructorContext.h"
#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Id.h"
#include "vocabulary/MapObjectId.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

namespace ioc {
class Injector;
}

class CityMapView;
class ICityMap;
class ICitySectorService;
class IGameManager;
class IGeneralTutorial;
class IGridBlockerService;
class IHardTutorial;
class IMapObject;
class IMapObjectsGenerator;
class IPlatformsService;
class IQueltAnalytics;
class IWorldSpaceCanvas;
class MapObjectAddedSignal;
class RoadConstructor;
class RoadConstructorCheckers;
class RoadConstructorPathFinder;
class RoadMapObjectView;
class RoadRemover;
class RoadSelectionService;
class RoadSketchData;
class SignalRemoveAdornmentsCount;
class TileOfRoadEditedSignal;

namespace roadcells {
// The cell that stands for no cell: it lies outside every grid.
inline constexpr engine::Vector2Int kUnset{0, -1};
inline bool IsUnset(engine::Vector2Int cell) {
    return cell == kUnset;
}
}  // namespace roadcells

// The state of one road edit, shared by the road constructor and its parts.
struct RoadConstructorModel {
    // The cells of the drawing in drawing order: the first is the tail, the last the head.
    std::vector<std::shared_ptr<IMapObject>> RoadSketch;
    // Objects the drawing took off the map; put back on cancel, deleted on confirm.
    std::vector<std::shared_ptr<IMapObject>> RoadReserve;
    engine::Vector2Int FromPoint = roadcells::kUnset;
    engine::Vector2Int ToPoint = roadcells::kUnset;
    int LastMapId = -1;
    int FirstRoadMapId = -1;
    CityMapView* LastCityMapView = nullptr;  // not owned
    ICityMap* LastCityIMap = nullptr;        // not owned
    std::shared_ptr<IMapObject> SelectedModel;
    MapObjectId SelectedRoadStyleId{31, 0, 31};
    bool AreWeDrawingTiles = false;
    bool AreWeDrawingWalls = false;
    MapObjectintTypes DrawingMapObjectType = MapObjectintTypes::Road;
    std::vector<RoadMapObjectView*> RoadsSelectedToRemove;
    // The pieces this edit made: not yet built, whatever their build time says.
    std::set<const IMapObject*> NewPieces;

    std::shared_ptr<IMapObject> HeadObject() const {
        return RoadSketch.empty() ? nullptr : RoadSketch.back();
    }
    std::shared_ptr<IMapObject> TailObject() const {
        return RoadSketch.empty() ? nullptr : RoadSketch.front();
    }
};

// What the road constructor and its five parts share: the services they use, the model of the
// edit, and the parts themselves, made once everything is injected. The map views read whether
// tiles are drawn and whether a removal waits for the server. Main thread only.
class RoadConstructorContext final : public IRoadConstructorContext {
public:
    RoadConstructorContext();
    ~RoadConstructorContext() override;

    void Inject(ioc::Injector& in);
    // Makes the model and the parts.
    void PostConstruct();

    bool AreWeDrawingTiles() const override;
    bool IsWaitingServer() const override;

    RoadConstructorModel& Model() { return *m_model; }
    const RoadConstructorModel& Model() const { return *m_model; }
    RoadSketchData& SketchData() { return *m_sketch; }
    RoadSelectionService& Selection() { return *m_selection; }
    RoadRemover& Remover() { return *m_remover; }
    RoadConstructorPathFinder& PathFinder() { return *m_pathFinder; }
    RoadConstructorCheckers& Checkers() { return *m_checkers; }
    // Not yet constructed: a piece this edit made, or one still being built.
    bool IsNewPiece(const IMapObject& object) const;

    IHardTutorial* jHardTutorial = nullptr;                               // not owned; may be null
    IGeneralTutorial* jTutorial = nullptr;                                // not owned; may be null
    IGameManager* jGameManager = nullptr;                                 // not owned
    RoadConstructor* jRoadConstructor = nullptr;                          // not owned
    IMapObjectsGenerator* jMapObjectsGenerator = nullptr;                 // not owned
    MapObjectAddedSignal* jMapObjectAddedSignal = nullptr;                // not owned
    TileOfRoadEditedSignal* jTileOfRoadEditedSignal = nullptr;            // not owned
    IWorldSpaceCanvas* jWorldCanvas = nullptr;                            // not owned; may be null
    ICitySectorService* jCitySectorService = nullptr;                     // not owned
    SignalRemoveAdornmentsCount* jSignalRemoveAdornmentsCount = nullptr;  // not owned
    IQueltAnalytics* jQueltAnalytics = nullptr;                           // not owned
    IPlatformsService* jPlatformsService = nullptr;                       // not owned
    IGridBlockerService* jGridBlockerService = nullptr;                   // not owned

private:
    std::unique_ptr<RoadConstructorModel> m_model;
    std::unique_ptr<RoadSketchData> m_sketch;
    std::unique_ptr<RoadSelectionService> m_selection;
    std::unique_ptr<RoadRemover> m_remover;
    std::unique_ptr<RoadConstructorPathFinder> m_pathFinder;
    std::unique_ptr<RoadConstructorCheckers> m_checkers;
};

}  // namespace fd
