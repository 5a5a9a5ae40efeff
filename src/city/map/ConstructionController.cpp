/*
 * Routes city building requests to one of two constructors, building or road, through the pointer
 * m_currentConstructor. PostConstruct points it at the building constructor; from then on the
 * selection signal, road mode, PlaceMapObject and ActivateBuildingMode switch it, and confirm,
 * cancel and the queries follow whichever is current. Before PostConstruct the pointer is null,
 * and those calls then do nothing or answer false or null. The road mode queries bypass the
 * pointer and ask the road constructor itself. The sector-based create and delete calls can also
 * be refused by sector, which logs the request and schedules a camera flight to the town's first
 * road.
 */
#include "city/map/ConstructionController.h"

#include <string>

#include "city/map/BuildingConstructor.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/camera/SignalOnRestartToOriginalPosition.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/merge/IMergeService.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MapObjectSelect.h"

namespace fd {
namespace {

// Decides which constructor a selected object belongs to: these three kinds go to the road
// constructor, the rest to the building constructor.
bool IsRoadKind(MapObjectintTypes kind) {
    return kind == MapObjectintTypes::Road || kind == MapObjectintTypes::Walls ||
           kind == MapObjectintTypes::Tiles;
}

std::string PositionText(const engine::Vector3& position) {
    return "(" + std::to_string(position.x) + ", " + std::to_string(position.y) + ", " +
           std::to_string(position.z) + ")";
}

}  // namespace

void ConstructionController::Inject(ioc::Injector& in) {
    // The road constructor is optional and stays null when the context binds none, so code here
    // must test jRoadConstructor before using it.
    in.IfBound(jRoadConstructor);
    in(jBuildingConstructor)(jSignalOnMapObjectChangedSelect)(jSignalOnRestartToOriginalPosition)(jRoadConstructSetActiveSignal)(jFrameHooks)(jGameManager)(jGameCamera)(jMergeService);
}

// Needs Inject to have run first, since the three signals are dereferenced here. The connections
// are collected in m_connections so that the destructor can drop them together.
void ConstructionController::PostConstruct() {
    m_connections +=
        jSignalOnMapObjectChangedSelect->AddListener(this, &ConstructionController::OnSelectMapObject);
    m_connections +=
        jRoadConstructSetActiveSignal->AddListener(this, &ConstructionController::BuildRoadModeChanged);
    m_connections +=
        jSignalOnRestartToOriginalPosition->AddListener(this, &ConstructionController::RestartToOriginPos);
    m_currentConstructor = jBuildingConstructor;
}

ConstructionController::~ConstructionController() {
    // The listeners are bound to this object, so they go first: a signal sent later must not reach
    // a destroyed controller.
    m_connections.DisconnectAll();
    m_currentConstructor = nullptr;
}

void ConstructionController::LogNoRoadConstructor(const char* request) const {
    FD_LOG_WARNING(LoggingChannel::Map,
                   std::string("[ConstructionController] No road constructor: ") + request + " is refused.");
}

// The road modes are the road constructor's, whether it is current or not.
bool ConstructionController::IsRoadBuildingMode() const {
    return jRoadConstructor != nullptr && jRoadConstructor->IsRoadBuildingMode();
}
bool ConstructionController::IsCreateRoad() const {
    return jRoadConstructor != nullptr && jRoadConstructor->IsCreateRoadMode();
}
bool ConstructionController::IsDeleteRoad() const {
    return jRoadConstructor != nullptr && jRoadConstructor->IsDeleteRoadMode();
}
Id_IMapObjectType ConstructionController::LastSelectedType() const {
    // Id 0 stands in when there is no road constructor to ask.
    return jRoadConstructor != nullptr ? jRoadConstructor->LastSelectedType() : Id_IMapObjectType(0);
}

bool ConstructionController::IsBuildModeEnabled() const {
    // Asks whichever constructor is current, unlike the road mode queries above, so the answer can
    // change when the current constructor does.
    return m_currentConstructor != nullptr && m_currentConstructor->IsBuildModeEnabled();
}
bool ConstructionController::IsCurrentlySelectObject() const {
    return m_currentConstructor != nullptr && m_currentConstructor->IsCurrentlySelectObject();
}
MapObjectView* ConstructionController::SelectedObjectView() const {
    return m_currentConstructor != nullptr ? m_currentConstructor->SelectedObjectView() : nullptr;
}
std::shared_ptr<IMapObject> ConstructionController::SelectedModel() const {
    return m_currentConstructor != nullptr ? m_currentConstructor->SelectedModel() : nullptr;
}
bool ConstructionController::AreDrawingTiles() const {
    return m_currentConstructor != nullptr && m_currentConstructor->AreDrawingTiles();
}
bool ConstructionController::AreDrawingWalls() const {
    return m_currentConstructor != nullptr && m_currentConstructor->AreDrawingWalls();
}
bool ConstructionController::IsConstructionAvailable() {
    return m_currentConstructor != nullptr && m_currentConstructor->IsConstructionAvailable();
}

// Returns false in every case, so a caller can refuse and answer in one statement. The flight is
// only scheduled here; it starts after the delay, once the caller has already had its answer. Each
// refusal schedules a flight of its own.
bool ConstructionController::RefuseRoadRequest(int sectorId, engine::Vector3 position) {
    m_focusTimers +=
        rx::FrameScheduler(*jFrameHooks).Schedule(kFocusOnFirstRoadDelay, [this] { FocusOnFirstTownRoad(); });
    FD_LOG(LoggingChannel::Map, "[Road Constructor] Invalid sector! [" + PositionText(position) +
                                    "] sector " + std::to_string(sectorId));
    return false;
}

bool ConstructionController::CreateMapObject(Id_IMapObjectType id, int sectorId, engine::Vector3 position,
                                             BuildingSubCategories subCategory) {
    // While the current constructor is busy with a new building, a further create is turned down,
    // without a log line or camera flight. Create-road mode is the exception: with
    // IsBuildNewBuilding() true and IsCreateRoad() true the request still goes through.
    if (m_currentConstructor == nullptr || (m_currentConstructor->IsBuildNewBuilding() && !IsCreateRoad())) {
        return false;
    }
    const auto sector = static_cast<BusinessSectorsTypes>(sectorId);
    // The sector alone decides; the id is not looked at. Other sectors go on to the current
    // constructor.
    if (sector == BusinessSectorsTypes::Farm || sector == BusinessSectorsTypes::HeavyIndustry) {
        return RefuseRoadRequest(sectorId, position);
    }
    FD_LOG_WARNING(LoggingChannel::Map, "We use old system to create map object");
    return m_currentConstructor->CreateMapObject(id, sectorId, position, subCategory);
}

bool ConstructionController::StartDeleteMapObject(Id_IMapObjectType id, int sectorId,
                                                  engine::Vector3 position) {
    // Same busy test as for creation: a new building in progress blocks deletion unless
    // create-road mode is on.
    if (m_currentConstructor == nullptr || (m_currentConstructor->IsBuildNewBuilding() && !IsCreateRoad())) {
        return false;
    }
    // Narrower than the test for creation: a delete in HeavyIndustry is passed on to the
    // constructor, while a create there is refused.
    if (static_cast<BusinessSectorsTypes>(sectorId) == BusinessSectorsTypes::Farm) {
        return RefuseRoadRequest(sectorId, position);
    }
    FD_LOG_WARNING(LoggingChannel::Map, "We use old system to delete map object");
    return m_currentConstructor->StartDeleteMapObject(id, sectorId, position);
}

// Runs from the timer set by RefuseRoadRequest, so the town map and camera model are looked up at
// the time of the flight, not at the refusal. If either is missing, the flight is dropped with a
// warning.
void ConstructionController::FocusOnFirstTownRoad() const {
    ICityMap* town = jGameManager->GetMap(BusinessSectorsTypes::Town);
    const IGameCameraModel* model = jGameManager->CurrentGameCamera();
    if (town == nullptr || model == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Map,
                       "[ConstructionController] No town map or camera to show the first road.");
        return;
    }
    const Vector2F road = town->GetFirstRoadPosition();
    // Linear blend between the limits: with a minimum of 10 and a maximum of 30 the zoom is 10 +
    // 20 * 0.4 = 18.
    const float zoom = model->MinZoom() + (model->MaxZoom() - model->MinZoom()) * kFirstRoadZoomShare;
    jGameCamera->ZoomTo(road, CameraSwipeMode::Fly, zoom, CameraDuration::Speed(4.0f), true, false);
}

void ConstructionController::CreateMapObject(const BuildingItemData& itemData, engine::Vector3 position,
                                             std::function<void(bool)> completion) {
    // The busy test of the sector-based overload, written the other way round. No sector is tested
    // here, so this overload never triggers the camera flight.
    if (m_currentConstructor != nullptr && (!m_currentConstructor->IsBuildNewBuilding() || IsCreateRoad())) {
        m_currentConstructor->CreateMapObject(itemData, position, std::move(completion));
    } else if (completion) {
        // A refused request still answers its caller, with false. The test before it matters
        // because calling an empty std::function throws.
        completion(false);
    }
}

bool ConstructionController::CreateMapObject(const BuildingItemData& itemData,
                                             engine::Vector2Int gridPosition) {
    // The && chain stops at the first failed test, so the constructor is asked to create only when
    // it exists and is not blocked by a new building.
    return m_currentConstructor != nullptr &&
           (!m_currentConstructor->IsBuildNewBuilding() || IsCreateRoad()) &&
           m_currentConstructor->CreateMapObject(itemData, gridPosition);
}

bool ConstructionController::RestoreMapObject(const std::shared_ptr<IMapObject>& mapObject,
                                              engine::Vector3 position) {
    // Restoring has no busy test: it is passed on even while a new building is in progress.
    return m_currentConstructor != nullptr && m_currentConstructor->RestoreMapObject(mapObject, position);
}

void ConstructionController::PlaceMapObject(engine::Vector2Int newPosition) {
    // Made current before the move, so that a confirm or cancel that follows reaches the
    // constructor holding the moved object.
    m_currentConstructor = jBuildingConstructor;
    jBuildingConstructor->PreMoveMapObject(newPosition);
}

void ConstructionController::ActivateBuildingMode(MapObjectView& pressedObject) {
    // With building mode already on, the newly pressed object is ignored and the current
    // constructor stays as it is.
    if (jBuildingConstructor->IsBuildModeEnabled()) {
        return;
    }
    m_currentConstructor = jBuildingConstructor;
    jBuildingConstructor->ActivateBuildingMode(pressedObject);
}

void ConstructionController::ConfirmChangeObject() {
    if (m_currentConstructor != nullptr) {
        m_currentConstructor->ConfirmChangeObject();
    }
}

void ConstructionController::CancelChangeObject() {
    if (m_currentConstructor != nullptr) {
        m_currentConstructor->CancelChangeObject();
    }
}

void ConstructionController::SwitchOffBuildingMode() {
    // Switches off the current constructor only; BuildRoadModeChanged switches off both.
    if (m_currentConstructor != nullptr) {
        m_currentConstructor->SwitchOffBuildingMode();
    }
}

void ConstructionController::OnSelectMapObject(MapObjectView* sender, bool isSelected) {
    // Only a selection picks a constructor. A deselection goes to the one already current, so
    // after a road was selected its deselection reaches the road constructor too.
    if (isSelected) {
        const std::shared_ptr<IMapObject> model = sender != nullptr ? sender->MapObjectModel() : nullptr;
        // A null sender, or a view without a model, counts as not a road and goes to the building
        // constructor.
        if (model != nullptr && IsRoadKind(model->MapObjectType())) {
            if (jRoadConstructor == nullptr) {
                LogNoRoadConstructor("selecting a road, wall or tile");
                // Leaves before forwarding: no constructor hears of this selection, and the
                // current one stays.
                return;
            }
            m_currentConstructor = jRoadConstructor;
        } else {
            m_currentConstructor = jBuildingConstructor;
        }
    }
    if (m_currentConstructor != nullptr) {
        m_currentConstructor->OnSelectMapObject(sender, isSelected);
    }
}

void ConstructionController::BuildRoadModeChanged(bool state) {
    if (m_currentConstructor != nullptr) {
        // Must come before the pointer changes, so that the cancel reaches the constructor that
        // holds the pending change.
        m_currentConstructor->CancelChangeObject();
    }
    // Both are switched off, whichever is current, so neither keeps its mode from before the
    // change.
    jBuildingConstructor->SwitchOffBuildingMode();
    if (jRoadConstructor != nullptr) {
        jRoadConstructor->SwitchOffBuildingMode();
    }
    // Set before the road constructor is tested, so a refused road mode leaves the building
    // constructor current.
    m_currentConstructor = jBuildingConstructor;
    if (state) {
        if (jRoadConstructor == nullptr) {
            LogNoRoadConstructor("road building");
            return;
        }
        m_currentConstructor = jRoadConstructor;
        jRoadConstructor->IsBuildModeEnabled(true);
        return;
    }
    jBuildingConstructor->IsBuildModeEnabled(false);
}

void ConstructionController::RestartToOriginPos() {
    if (m_currentConstructor == nullptr) {
        return;
    }
    const std::shared_ptr<IMapObject> held = m_currentConstructor->SelectedModel();
    MapObjectView* view = m_currentConstructor->SelectedObjectView();
    // Nothing is held, so there is nothing to put back. A null view alone does not stop the move;
    // it only skips the select signals further down.
    if (held == nullptr) {
        return;
    }
    // When a merge has started and the held object is the very building it will remove, that
    // building is left where it is. The test compares model pointers, so any other held object is
    // still put back.
    if (jMergeService->IsMergeServiceActive() && jMergeService->IsMergingStarted() && view != nullptr &&
        view->MapObjectModel() != nullptr && jMergeService->BuildingToRemove() == view->MapObjectModel()) {
        return;
    }
    // The position stored in the model is the one to return to, turned into whole cells for the
    // constructor.
    const Vector2F position = held->MapPosition();
    jBuildingConstructor->PreMoveMapObject({position.intX(), position.intY()});
    if (view != nullptr) {
        if (MapObjectSelect* select = view->SelectComponent()) {
            // Sent after the move, off and then on, so listeners run through a full deselect and
            // select and end with the object selected.
            select->SignalOnSelectChanged.Dispatch(false);
            select->SignalOnSelectChanged.Dispatch(true);
        }
    }
}

}  // namespace fd
