/*
 * Turns finger strokes on the city map into drawn roads, walls and tiles, or into a set of placed
 * pieces to remove. Choosing a style with a zero position only enters create or delete mode; a
 * call with a real position starts a stroke, whose swipes are raycast to cells and handed to
 * TryToBuildRoad or TryToDeleteRoad. The drawing lives in the model held by the context, which its
 * path finder, checkers, selection and sketch helpers work with too. ConfirmChangeObject makes the
 * result final, while CancelChangeObject brings the replaced pieces back from the reserve.
 */
#include "roads/constructor/RoadConstructor.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/input/IInputController.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "roads/ITrafficService.h"
#include "roads/constructor/RoadConstructorContext.h"
#include "roads/constructor/RoadConstructorParts.h"
#include "views/map/CityMapView.h"
#include "views/map/MapViewSignals.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/RoadMapObjectView.h"

namespace fd {
namespace {

// The casts cut toward zero, so (3.9, 4.0) gives cell (3, 4) and -0.5 gives 0.
engine::Vector2Int CellOfPosition(Vector2F position) {
    return {static_cast<int>(position.X), static_cast<int>(position.Y)};
}

// An exactly zero position stands for "no touch point": the callers then choose a style without
// starting a stroke.
bool IsZero(const engine::Vector3& position) {
    return position.x == 0.0f && position.y == 0.0f && position.z == 0.0f;
}

}  // namespace

RoadConstructor::RoadConstructor() = default;
RoadConstructor::~RoadConstructor() = default;

void RoadConstructor::Inject(ioc::Injector& in) {
    BaseConstructor::Inject(in);
    // The input controller and the traffic service are optional, which is why OnReleaseTouch and
    // SaveRoad test them for null before use.
    in.IfBound(jInputController);
    in.IfBound(jTrafficService);
    in(jContext)(jGridBlockerService)(jFrameHooks)(jSignalStartRoadCreation)(jSignalOnSwipe)(jSignalOnReleaseTouch)(jSignalRoadMapReselect)(jTileOfRoadEditedSignal)(jSignalFreeItemsCountUpdateViewDispatch)(jSignalUpdateAdornmentsFreeBuildingsCount);
}

void RoadConstructor::PostConstruct() {
    m_reselect =
        jSignalRoadMapReselect->AddListener([this] { ConstructorModel().RoadsSelectedToRemove.clear(); });
}

RoadConstructorModel& RoadConstructor::ConstructorModel() {
    return jContext->Model();
}

double RoadConstructor::Now() const {
    return jFrameHooks->Time().time;
}

// --- Properties ---

std::shared_ptr<IMapObject> RoadConstructor::SelectedModel() const {
    if (const auto& model = jContext->Model().SelectedModel) {
        return model;
    }
    return m_selectedObjectView != nullptr ? m_selectedObjectView->MapObjectModel() : nullptr;
}

void RoadConstructor::SelectedModel(std::shared_ptr<IMapObject> value) {
    // HasSelection must be worked out before the move below, which leaves the parameter empty.
    BaseConstructor::HasSelection = value != nullptr;
    jContext->Model().SelectedModel = std::move(value);
}

bool RoadConstructor::AreDrawingTiles() const {
    return jContext->Model().AreWeDrawingTiles;
}

bool RoadConstructor::AreDrawingWalls() const {
    return jContext->Model().AreWeDrawingWalls;
}

// Acts on a real change only, so repeated calls neither select again nor dispatch the state signal
// twice.
void RoadConstructor::IsBuildModeEnabled(bool value) {
    if (m_isBuildModeEnabled == value) {
        return;
    }
    // The flag is set before the selection call because OnSelectMapObject takes in a road only
    // while build mode is on. When switching off, that call therefore stops after dropping the
    // removal selection.
    m_isBuildModeEnabled = value;
    OnSelectMapObject(jGameManager->CurrentSelectedObjectView(), true);
    jSignalOnConstructControllerChangeState->Dispatch(value);
}

Vector2F RoadConstructor::LastPosition() const {
    const auto head = jContext->Model().HeadObject();
    if (head == nullptr) {
        return Vector2F(static_cast<float>(roadcells::kUnset.x), static_cast<float>(roadcells::kUnset.y));
    }
    const engine::Vector2Int cell = CellOfPosition(head->MapPosition());
    return Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y));
}

bool RoadConstructor::IsFirstRoadCreated() const {
    return !jContext->Model().RoadSketch.empty();
}

// --- Cells ---

bool RoadConstructor::IsCellBlocked(engine::Vector2Int cell) const {
    return jGridBlockerService->IsBlocked(Id<IBusinessSector>(jContext->Model().LastMapId), cell);
}

// Gives the cell under a screen point, or kUnset when the ray misses the map or the map has no
// view. It also points the model at the touched map, its view and its sector, which the blocker
// check and the placing code read afterwards.
engine::Vector2Int RoadConstructor::CalculatePreferGridPosition(const engine::Vector3& screenPosition) {
    input::RaycastHit hit;
    ICityMap* map = nullptr;
    if (!RaycastCityMap(screenPosition, hit, map)) {
        return roadcells::kUnset;
    }
    RoadConstructorModel& model = ConstructorModel();
    model.LastMapId = static_cast<int>(map->BusinessSector());
    // The first map follows the finger while nothing is drawn and stays fixed once the sketch
    // holds a cell.
    if (model.RoadSketch.empty()) {
        model.FirstRoadMapId = model.LastMapId;
    }
    model.LastCityIMap = jGameManager->GetMap(map->BusinessSector());
    model.LastCityMapView = jGameManager->GetMapView(map->BusinessSector());
    if (model.LastCityMapView == nullptr) {
        return roadcells::kUnset;
    }
    const engine::Vector2Int cell = model.LastCityMapView->ConvertToGridPos(hit.point);
    // Tiles take the exact cell; straight-line snapping would keep the finger from painting the
    // cells beside the line.
    return model.AreWeDrawingTiles ? cell : ApplySnapping(cell);
}

// Measures how long the finger has stayed in one unsnapped cell; a longer hold than the limit
// means that this very cell is wanted.
bool RoadConstructor::DisableSnappingByHoldTime() const {
    return Now() - m_lastSnappingPointUpdateTime > kSnappingHoldSeconds;
}

// Keeps a road straight against small sideways slips. The last m_stepsBackToDefineSnapping cells
// decide whether the road runs along a column or a row, and a finger closer to that line than
// m_brakeSnappingDistance is pulled back onto it. With a distance of 2 and a road up column 5, a
// finger on (6, 8) gives (5, 8), while (7, 8) is 2 away and stays as it is.
engine::Vector2Int RoadConstructor::ApplySnapping(engine::Vector2Int cell) {
    // The raw cell is compared, not the snapped one, so the hold timer restarts whenever the
    // finger really enters another cell.
    if (cell != m_lastSnappingPoint) {
        m_lastSnappingPoint = cell;
        m_lastSnappingPointUpdateTime = Now();
    }
    if (DisableSnappingByHoldTime()) {
        return cell;
    }
    const auto& sketch = ConstructorModel().RoadSketch;
    const int n = static_cast<int>(sketch.size());
    // A sketch shorter than the tested stretch has no direction yet.
    if (n < m_stepsBackToDefineSnapping) {
        return cell;
    }
    const engine::Vector2Int head = CellOfPosition(sketch.back()->MapPosition());
    bool vertical = true;
    bool horizontal = true;
    for (int i = n - m_stepsBackToDefineSnapping; i < n; ++i) {
        const engine::Vector2Int at = CellOfPosition(sketch[static_cast<std::size_t>(i)]->MapPosition());
        vertical = vertical && at.x == head.x;
        horizontal = horizontal && at.y == head.y;
    }
    engine::Vector2Int snapped = cell;
    if (vertical && !horizontal) {
        if (std::abs(cell.x - head.x) < m_brakeSnappingDistance) {
            snapped.x = head.x;
        }
    } else if (horizontal && !vertical) {
        if (std::abs(cell.y - head.y) < m_brakeSnappingDistance) {
            snapped.y = head.y;
        }
    } else if (vertical && horizontal) {
        if (std::abs(cell.y - head.y) < m_brakeSnappingDistance) {
            snapped.y = head.y;
        } else if (std::abs(cell.x - head.x) < m_brakeSnappingDistance) {
            snapped.x = head.x;
        }
    }
    return snapped;
}

// Detects a finger going back over the fresh road and cuts the sketch there. Returns false,
// changing nothing, for an empty sketch, for the head's own cell and for a cell outside the last
// m_stepToTrackBack pieces.
bool RoadConstructor::DrawBackCheck(engine::Vector2Int cell) {
    auto& sketch = ConstructorModel().RoadSketch;
    const int n = static_cast<int>(sketch.size());
    if (n == 0 || CellOfPosition(sketch.back()->MapPosition()) == cell) {
        return false;
    }
    int match = -1;
    const int lowest = std::max(0, n - m_stepToTrackBack);
    // The search starts behind the head and does not stop at the first hit, so the earliest
    // matching piece in the window wins. With 10 pieces and 4 steps back, indexes 8, 7 and 6 are
    // tested.
    for (int i = n - 2; i >= lowest; --i) {
        if (CellOfPosition(sketch[static_cast<std::size_t>(i)]->MapPosition()) == cell) {
            match = i;
        }
    }
    if (match < 0) {
        return false;
    }
    // The matched piece goes too: with 6 pieces and a match at index 3, pieces 5, 4 and 3 are
    // removed and 3 remain. The loop ends because RemoveLastRoad shortens this same sketch.
    while (static_cast<int>(sketch.size()) >= match + 1 && static_cast<int>(sketch.size()) > match) {
        jContext->SketchData().RemoveLastRoad();
    }
    return true;
}

void RoadConstructor::OnBackDrawing(engine::Vector2Int cell) {
    RoadConstructorModel& model = ConstructorModel();
    if (model.RoadSketch.empty()) {
        return;
    }
    m_backDrawing = DrawBackCheck(cell);
    if (!m_backDrawing) {
        return;
    }
    jContext->Selection().Select();
    const auto head = model.HeadObject();
    // The next path search has to start from the new head, since the old one is gone. If the cut
    // emptied the sketch, the touched cell becomes the start.
    model.FromPoint = head != nullptr ? CellOfPosition(head->MapPosition()) : cell;
}

// --- Choosing a style and drawing ---

bool RoadConstructor::CreateMapObject(Id_IMapObjectType id, int sectorId, engine::Vector3 position,
                                      BuildingSubCategories /*subCategory*/) {
    m_didInsertTile = false;
    std::shared_ptr<IMapObject> prototype = jMapObjectsGenerator->GetMapObjectModel(id, 0);
    if (prototype == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Map, "[Road Constructor] The catalogue has no road style " +
                                                std::to_string(id.Value()) + " at level 0: nothing is drawn");
        return false;
    }
    // A temporary id marks the prototype, which is not a placed object of the map.
    prototype->MapID(GetTempMapId());
    prototype->SectorId(Id<IBusinessSector>(sectorId));
    // The map may have changed since the last drawing, and the style's cells with it.
    jContext->PathFinder().ForgetField();
    RoadConstructorModel& model = ConstructorModel();
    model.LastCityIMap = jGameManager->GetMap(static_cast<BusinessSectorsTypes>(sectorId));
    model.LastMapId =
        model.LastCityIMap != nullptr ? static_cast<int>(model.LastCityIMap->BusinessSector()) : sectorId;
    model.SelectedRoadStyleId = prototype->Id();
    model.DrawingMapObjectType = prototype->MapObjectType();
    // These two flags choose the later path: tiles skip snapping, back drawing and the path
    // finder.
    model.AreWeDrawingTiles = model.DrawingMapObjectType == MapObjectintTypes::Tiles;
    model.AreWeDrawingWalls = model.DrawingMapObjectType == MapObjectintTypes::Walls;
    SelectedModel(prototype);
    IsBuildModeEnabled(true);
    // Without a touch point only create mode is entered; the touch listeners wait for a call with
    // a real position.
    if (IsZero(position)) {
        m_isCreateRoadMode = true;
        jSignalStartRoadCreation->Dispatch(0);
        return true;
    }
    const engine::Vector2Int cell = CalculatePreferGridPosition(position);
    // The unset test comes first, so the blocker is not asked about a cell that was never found.
    if (roadcells::IsUnset(cell) || IsCellBlocked(cell)) {
        return false;
    }
    RoadConstructorCheckers& checkers = jContext->Checkers();
    if (model.AreWeDrawingTiles) {
        if (!checkers.IsPossibleToBuild(cell)) {
            return false;
        }
    } else {
        // Both checks run even if the first one fails. Tiles need only the build check.
        const bool possible = checkers.IsPossibleToBuild(cell);
        const bool allowed = checkers.IsEditAllowed(cell);
        if (!possible || !allowed) {
            return false;
        }
    }
    model.FromPoint = cell;
    m_isCreateRoadMode = true;
    jSignalStartRoadCreation->Dispatch(0);
    SubscribeTouches();
    return true;
}

void RoadConstructor::CreateMapObject(const BuildingItemData& /*itemData*/, engine::Vector3 /*position*/,
                                      std::function<void(bool)> completion) {
    // Answers at once with false, so a caller waiting for its completion is not left hanging.
    if (completion) {
        completion(false);
    }
}

bool RoadConstructor::CreateMapObject(const BuildingItemData& /*itemData*/,
                                      engine::Vector2Int /*gridPosition*/) {
    FD_LOG_WARNING(LoggingChannel::Map,
                   "[Road Constructor] Roads are not placed from a shop item on a cell: refused");
    return false;
}

bool RoadConstructor::RestoreMapObject(const std::shared_ptr<IMapObject>& /*mapObject*/,
                                       engine::Vector3 /*position*/) {
    return false;
}

// Works in two steps. A zero position stores the kind to remove and enters delete mode; a later
// call with a real position starts a stroke, provided its style is of that same kind.
bool RoadConstructor::StartDeleteMapObject(Id_IMapObjectType id, int sectorId, engine::Vector3 position) {
    m_didSelectTile = false;
    RoadConstructorModel& model = ConstructorModel();
    model.LastCityIMap = jGameManager->GetMap(static_cast<BusinessSectorsTypes>(sectorId));
    model.LastMapId =
        model.LastCityIMap != nullptr ? static_cast<int>(model.LastCityIMap->BusinessSector()) : sectorId;
    IsBuildModeEnabled(true);
    std::shared_ptr<IMapObject> prototype = jMapObjectsGenerator->GetMapObjectModel(id, 0);
    if (prototype == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Map, "[Road Constructor] The catalogue has no road style " +
                                                std::to_string(id.Value()) +
                                                " at level 0: nothing is removed");
        return false;
    }
    if (IsZero(position)) {
        prototype->SectorId(Id<IBusinessSector>(sectorId));
        SelectedModel(prototype);
        // The id type carries the number of the object kind here, not a style id, so any style of
        // the same kind passes the test below and TryToDeleteRoad can cast it back.
        m_lastSelectedType = Id_IMapObjectType(static_cast<int>(prototype->MapObjectType()));
        m_isDeleteRoadMode = true;
        jSignalStartRoadCreation->Dispatch(0);
        return true;
    }
    if (static_cast<int>(prototype->MapObjectType()) != m_lastSelectedType.Value()) {
        return false;
    }
    const engine::Vector2Int cell = CalculatePreferGridPosition(position);
    if (roadcells::IsUnset(cell) || IsCellBlocked(cell)) {
        return false;
    }
    model.FromPoint = cell;
    SubscribeTouches();
    return true;
}

// Each new stroke comes through here, and the connection tests keep a second listener from
// handling every swipe twice. The listeners outlive the stroke; CancelChangeObject disconnects
// them.
void RoadConstructor::SubscribeTouches() {
    if (!m_swipe.IsConnected()) {
        m_swipe = jSignalOnSwipe->AddListener([this](Vector3F position) { OnSwipe(position); });
    }
    if (!m_release.IsConnected()) {
        m_release = jSignalOnReleaseTouch->AddListener([this] { OnReleaseTouch(); });
    }
}

// Leads one finger position to drawing or removal. With neither mode on, the swipe has no effect
// beyond the map state that CalculatePreferGridPosition refreshes.
void RoadConstructor::OnSwipe(Vector3F screenPosition) {
    const engine::Vector3 position{screenPosition.X, screenPosition.Y, screenPosition.Z};
    input::RaycastHit hit;
    ICityMap* map = nullptr;
    if (!RaycastCityMap(position, hit, map)) {
        return;
    }
    const engine::Vector2Int cell = CalculatePreferGridPosition(position);
    if (roadcells::IsUnset(cell) || IsCellBlocked(cell)) {
        return;
    }
    if (m_isCreateRoadMode) {
        TryToBuildRoad(cell);
    } else if (m_isDeleteRoadMode) {
        TryToDeleteRoad(cell);
    }
}

// Ends a stroke. A tap may bring no swipe at all, so the finger's last position is played once as
// a swipe and a single touch still acts on one cell.
void RoadConstructor::OnReleaseTouch() {
    if (jInputController == nullptr) {
        // Marking both flags as done skips the branches below, which would otherwise dereference
        // the missing controller.
        m_didInsertTile = true;
        m_didSelectTile = true;
    }
    if (m_isCreateRoadMode && !m_didInsertTile) {
        // A road stroke does not pass through PlaceTiles, so it can arrive here with the flag
        // still false after real swipes. TryToBuildRoad then drops the replay if the cell is the
        // one tried last and the sketch is not empty.
        OnSwipe(Vector3F::ConverterVect3(jInputController->CurrentFingerPosition()));
        m_didInsertTile = true;
    } else if (m_isDeleteRoadMode && !m_didSelectTile) {
        OnSwipe(Vector3F::ConverterVect3(jInputController->CurrentFingerPosition()));
        m_didSelectTile = true;
    }
    // Forgetting the last cell lets the next stroke begin in the very cell where this one ended.
    m_lastTryPosition = roadcells::kUnset;
    RoadConstructorModel& model = ConstructorModel();
    model.FromPoint = roadcells::kUnset;
    model.ToPoint = roadcells::kUnset;
}

// Extends the drawing to the given cell. A finger resting in one cell is ignored, except while the
// sketch is empty, when the same cell may be tried again.
void RoadConstructor::TryToBuildRoad(engine::Vector2Int cell) {
    RoadConstructorModel& model = ConstructorModel();
    if (!jContext->Checkers().IsPossibleToBuild(cell) ||
        (cell == m_lastTryPosition && !model.RoadSketch.empty())) {
        return;
    }
    m_lastTryPosition = cell;
    if (!model.AreWeDrawingTiles) {
        // Has to come before the path search, because going back cuts the sketch and moves
        // FromPoint to the new head.
        OnBackDrawing(cell);
    }
    model.ToPoint = cell;
    if (model.AreWeDrawingTiles) {
        PlaceTiles();
    } else {
        jContext->PathFinder().FindPath();
    }
    jTileOfRoadEditedSignal->Dispatch();
    jSignalFreeItemsCountUpdateViewDispatch->Dispatch(true, model.SelectedRoadStyleId.Id);
}

// Lays tiles along the direct line from FromPoint to ToPoint. Each cell is judged by itself, so an
// unsuitable one leaves a gap instead of stopping the line.
void RoadConstructor::PlaceTiles() {
    RoadConstructorModel& model = ConstructorModel();
    if (roadcells::IsUnset(model.FromPoint)) {
        return;
    }
    CityMapView* view = model.LastCityMapView;
    for (const WayPoint& point : FindDirectPath(model.FromPoint, model.ToPoint)) {
        const engine::Vector2Int cell = point.Position;
        if (!jContext->Checkers().IsPossibleToBuild(cell) || view == nullptr) {
            continue;
        }
        // Tiles go under walls only; a road piece in the cell (its view or one waiting for it) keeps
        // the cell.
        const RoadViewGrid& roads = *view->RoadGrid();
        if (roads.GetRoad(cell) != nullptr || roads.IsWaiting(cell)) {
            const auto roadModel = roads.GetModel(cell);
            if (roadModel == nullptr || roadModel->MapObjectType() != MapObjectintTypes::Walls) {
                continue;
            }
        }
        if (const auto tileModel = view->TileGrid()->GetModel(cell)) {
            // A tile of the chosen art, or one laid by this drawing, is taken into the sketch as
            // it is, so passing over it again does not create a second tile in the cell.
            if (tileModel->ArtId() == model.SelectedRoadStyleId.ArtId || jContext->IsNewPiece(*tileModel)) {
                tileModel->MapPosition(Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y)));
                jContext->SketchData().AddToRoadSketch(tileModel);
                m_didInsertTile = true;
                continue;
            }
            // An older tile of another art is kept in the reserve: cancelling restores it, and
            // SaveRoad removes it for good.
            jContext->SketchData().AddToReserve(tileModel);
        }
        std::shared_ptr<IMapObject> fresh =
            jMapObjectsGenerator->GetMapObjectModel(Id_IMapObjectType(model.SelectedRoadStyleId.Id), 0);
        if (fresh == nullptr) {
            continue;
        }
        fresh->MapID(GetTempMapId());
        // Only the raw address is noted, which does not keep the piece alive.
        model.NewPieces.insert(fresh.get());
        fresh->SectorId(Id<IBusinessSector>(model.LastMapId));
        // The callback holds the piece weakly, so it does not extend its life, and a piece already
        // gone when the callback runs is skipped.
        const std::weak_ptr<IMapObject> weak = fresh;
        jMapObjectAddedSignal->Dispatch(cell, fresh, [this, weak, cell] {
            // The tile gets its position and joins the sketch only here, once the receiver of the
            // signal calls back.
            if (const auto placed = weak.lock()) {
                placed->MapPosition(Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y)));
                jContext->SketchData().AddToRoadSketch(placed);
                m_didInsertTile = true;
            }
        });
    }
    jContext->Selection().Select();
    if (view != nullptr) {
        view->TileGrid()->UpdateRoads();
    }
}

// Selects or deselects the placed pieces between the last point and this cell. Nothing happens for
// the cell tried last, nor after a release, which unsets FromPoint until StartDeleteMapObject
// begins a new stroke.
void RoadConstructor::TryToDeleteRoad(engine::Vector2Int cell) {
    RoadConstructorModel& model = ConstructorModel();
    if (cell == m_lastTryPosition || roadcells::IsUnset(model.FromPoint)) {
        return;
    }
    m_lastTryPosition = cell;
    model.ToPoint = cell;
    std::vector<RoadMapObjectView*> found;
    const auto kind = static_cast<MapObjectintTypes>(m_lastSelectedType.Value());
    const bool roadKind = kind == MapObjectintTypes::Road || kind == MapObjectintTypes::IntercityRoad ||
                          kind == MapObjectintTypes::Walls;
    if (CityMapView* view = model.LastCityMapView;
        view != nullptr && (roadKind || kind == MapObjectintTypes::Tiles)) {
        // The pieces of the selected kind along the path, by cell (a piece waiting for its view gets
        // it now).
        const RoadViewGrid* grid = roadKind ? view->RoadGrid() : view->TileGrid();
        for (const WayPoint& point : FindDirectPath(model.FromPoint, model.ToPoint)) {
            const auto objectModel = grid != nullptr ? grid->GetModel(point.Position) : nullptr;
            // A piece is taken only in the cell of its own map position and only if it is of the
            // chosen kind, so a stroke for roads passes over walls.
            if (objectModel == nullptr || CellOfPosition(objectModel->MapPosition()) != point.Position ||
                objectModel->MapObjectType() != kind) {
                continue;
            }
            if (auto* road = dynamic_cast<RoadMapObjectView*>(view->RoadViewAt(point.Position, !roadKind))) {
                found.push_back(road);
            }
        }
    }
    // The first piece met decides for the whole stroke. If it was not selected, the stroke
    // selects, and a second piece that was selected already stays so; if it was selected, the
    // stroke deselects everything it crosses.
    if (!m_didSelectTile && !found.empty()) {
        m_selectMode = !found.front()->IsSelected();
        m_didSelectTile = true;
    }
    for (RoadMapObjectView* road : found) {
        const auto roadModel = road->MapObjectModel();
        const Vector2F at = roadModel->MapPosition();
        const std::pair<int, int> key{static_cast<int>(at.X), static_cast<int>(at.Y)};
        if (m_selectMode) {
            road->SelectRoadSegment();
            OnSelectMapObject(road, true);
            // Crossing a selected piece again must not announce another change of the count, so
            // the signal goes out only when the position is new in the map.
            if (!m_toMount.contains(key)) {
                m_toMount[key] = roadModel;
                jSignalFreeItemsCountUpdateViewDispatch->Dispatch(false, roadModel->ObjectTypeID().Value());
            }
        } else {
            road->Deselect();
            OnSelectMapObject(road, false);
            // The erase reports whether the piece was counted at all; without that, deselecting an
            // unlisted piece would announce a change that did not happen.
            if (m_toMount.erase(key) > 0) {
                jSignalFreeItemsCountUpdateViewDispatch->Dispatch(false, roadModel->ObjectTypeID().Value());
            }
        }
    }
    // The next swipe goes on from here: after (2, 2) to (2, 5), a finger on (2, 7) gives the path
    // from (2, 5) to (2, 7).
    model.FromPoint = model.ToPoint;
}

// --- Selection, confirmation, cancel ---

void RoadConstructor::OnSelectMapObject(MapObjectView* view, bool isSelected) {
    RoadConstructorModel& model = ConstructorModel();
    auto& selected = model.RoadsSelectedToRemove;
    if (isSelected) {
        if (jContext->Remover().IsRemovingRoads()) {
            return;
        }
        jContext->Selection().DropRemovalSelection();
        if (!m_isBuildModeEnabled) {
            return;
        }
        // Create mode is entered only after build mode is switched on, so this flag can be set
        // during drawing as well; ConfirmChangeObject therefore tests both flags.
        if (!m_isCreateRoadMode) {
            m_isRoadBuildingMode = true;
        }
        auto* road = dynamic_cast<RoadMapObjectView*>(view);
        // A null view, or one that is not a road, ends here with the current selection kept.
        if (road == nullptr) {
            return;
        }
        m_isCurrentlySelectObject = true;
        m_selectedObjectView = road;
        model.SelectedModel = road->MapObjectModel();
        BaseConstructor::HasSelection = model.SelectedModel != nullptr;
        // Selecting the same view again must not list it twice.
        if (std::find(selected.begin(), selected.end(), road) == selected.end()) {
            selected.push_back(road);
        }
        return;
    }
    if (jContext->Remover().IsRemovingRoads() || selected.empty()) {
        return;
    }
    if (auto* road = dynamic_cast<RoadMapObjectView*>(view)) {
        std::erase(selected, road);
    }
}

// Finishes the edit: a selection made outside create mode is removed, anything else is saved as a
// drawing. A call during a running removal is refused and has to be repeated later.
void RoadConstructor::ConfirmChangeObject() {
    if (jContext->Remover().IsRemovingRoads()) {
        FD_LOG(LoggingChannel::Debug, "Road Is Being Removed. Wait until road finishes removing...");
        return;
    }
    jContext->Selection().Deselect();
    if (m_isRoadBuildingMode && !m_isCreateRoadMode && !ConstructorModel().RoadsSelectedToRemove.empty()) {
        jContext->Remover().DeleteRoadsInstantly();
        m_toMount.clear();
    } else {
        SaveRoad();
    }
    // While the tutorial is not completed, each confirmation also leaves building mode; afterwards
    // the player can go on drawing.
    if (jContext->jHardTutorial != nullptr && !jContext->jHardTutorial->IsTutorialCompleted()) {
        SwitchOffBuildingMode();
    }
}

// Swaps the replaced pieces in the reserve for the drawn ones on the map. An empty sketch means
// there is nothing to save, and the reserve is then left alone.
void RoadConstructor::SaveRoad() {
    RoadConstructorModel& model = ConstructorModel();
    if (model.RoadSketch.empty()) {
        return;
    }
    // The ids are collected before the pieces are taken off the map, and MountRoads receives them
    // with the new roads.
    std::vector<int> oldMapIds;
    for (const auto& reserved : model.RoadReserve) {
        oldMapIds.push_back(reserved->MapID().Value());
    }
    ICityMap* map =
        jGameManager->GetMap(static_cast<BusinessSectorsTypes>(model.RoadSketch.front()->SectorId().Value()));
    // One removal report per catalogue key, positions in list order.
    std::vector<std::pair<MapObjectId, std::vector<Vector2F>>> groups;
    // For a reserve of A at (1, 1), B at (2, 1) and A at (3, 1), this gives A with two positions
    // and B with one, in the order the keys were first met.
    for (const auto& reserved : model.RoadReserve) {
        const MapObjectId key = reserved->Id();
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const auto& entry) { return entry.first == key; });
        if (group == groups.end()) {
            groups.emplace_back(key, std::vector<Vector2F>{});
            group = std::prev(groups.end());
        }
        group->second.push_back(reserved->MapPosition());
    }
    for (const auto& [key, positions] : groups) {
        jContext->jQueltAnalytics->BuildingsRemoval(key.Id, key.Level, positions);
    }
    for (const auto& reserved : model.RoadReserve) {
        if (map != nullptr) {
            map->RemoveMapObject(reserved);
        }
        // Each replaced piece goes back to the player's free items one by one, even when the map
        // is not found.
        jSignalUpdateAdornmentsFreeBuildingsCount->Dispatch({{reserved->ObjectTypeID().Value(), 1}},
                                                            UpdateFreeAdornmentsCountOptions::Increase);
    }
    if (map != nullptr) {
        ICityMap::MapObjects roads;
        for (const auto& [position, road] : m_toMount) {
            roads.push_back(road);
        }
        // Mounting follows the removal above, so the old pieces have left the map before the new
        // ones arrive.
        map->MountRoads(roads, oldMapIds);
        // The cars follow the new roads.
        if (jTrafficService != nullptr && !roads.empty()) {
            jTrafficService->UpdateRoads(map->BusinessSector());
        }
    }
    jContext->SketchData().ClearAndShowEffects();
    // The old pieces are given up here without being restored, which is what sets saving apart
    // from cancelling.
    jContext->SketchData().ClearReserve();
}

// Undoes the whole edit. Without a selected model it does nothing, as the model's sector is what
// leads to the view and grid to repair.
void RoadConstructor::CancelChangeObject() {
    const auto selected = SelectedModel();
    if (selected == nullptr) {
        return;
    }
    RoadConstructorModel& model = ConstructorModel();
    CityMapView* view =
        jGameManager->GetMapView(static_cast<BusinessSectorsTypes>(selected->SectorId().Value()));
    RoadViewGrid* grid = nullptr;
    if (view != nullptr) {
        // The grid is picked before the state is reset, so the later refresh reaches the one that
        // was drawn on.
        grid = model.AreWeDrawingTiles ? view->TileGrid() : view->RoadGrid();
    }
    // The views are deselected while the list still names them; it is cleared two steps later.
    RoadViewGrid::DeselectRoads(model.RoadsSelectedToRemove);
    SwitchOffBuildingMode();
    model.RoadsSelectedToRemove.clear();
    jContext->Selection().DropRemovalSelection();
    m_swipe.Disconnect();
    m_release.Disconnect();
    jContext->Selection().RemoveFlags();
    jContext->Selection().Deselect();
    // The new pieces leave before the old ones return below, as both can belong to the same cells.
    jContext->SketchData().ClearAndRemoveNewRoadObjects();
    m_toMount.clear();
    if (grid != nullptr) {
        grid->UpdateRoads();
    }
    // Restoring has to come before clearing, or the replaced pieces would be lost.
    jContext->SketchData().RestoreAllReserve();
    jContext->SketchData().ClearReserve();
}

// Does nothing when build mode is already off. Otherwise the base class goes first, then the mode
// flags and the collected pieces are reset, so later swipes find no mode to act in.
void RoadConstructor::SwitchOffBuildingMode() {
    if (!m_isBuildModeEnabled) {
        return;
    }
    BaseConstructor::SwitchOffBuildingMode();
    m_isCreateRoadMode = false;
    m_isDeleteRoadMode = false;
    m_isRoadBuildingMode = false;
    m_toMount.clear();
}

}  // namespace fd
