/*
 * Carries one building at a time through build mode: it is picked up or created, shown on the map,
 * dragged, and then confirmed or cancelled. A new building is held by HoldNew, given a cell by
 * SetMapObjectAndSelectIt, announced by AddToMap and taken over with its view in OnMapObjectAdded;
 * an existing one enters through ActivateBuildingMode. The held model, its view and the flags for
 * build mode, current selection and new building are shared by these steps, and the order in which
 * they are set decides which calls are ignored. ConfirmChangeObject and CancelChangeObject both
 * let the selection go first and switch build mode off afterwards. The cell search and the adding
 * of a view answer through callbacks, so each callback checks that its object and its building
 * still exist.
 */
#include "city/map/BuildingConstructor.h"

#include <string>
#include <utility>

#include "city/map/BusinessSectorExtensions.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/camera/SignalSimulateLongTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/ui/hud/SignalOnConfirmConstractInView.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/logging/Logging.h"
#include "platform/input/Camera.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/components/MapObjectSelect.h"
#include "vocabulary/Vector2F.h"

namespace fd {
namespace {

// Exact comparison, because the zero vector stands for "no screen position given" in
// SetMapObjectAndSelectIt; a point such as (0, 0.5, 0) already counts as a real position.
bool IsZero(const engine::Vector3& point) {
    return point.x == 0.0f && point.y == 0.0f && point.z == 0.0f;
}

std::string TypeText(const IMapObject& mapObject) {
    return std::to_string(mapObject.ObjectTypeID().Value()) + " level " + std::to_string(mapObject.Level());
}

}  // namespace

void BuildingConstructor::Inject(ioc::Injector& in) {
    BaseConstructor::Inject(in);
    in(jPlacementService)(jSignalMoveMapObjectView)(jSignalSimulateLongTap)(jSignalOnConfirmConstractInView)(jUIManager)(jEditModeService)(jMergeService)(jBuildConfirmPanelModel);
}

bool BuildingConstructor::IsQuickBuild() const {
    return jBuildConfirmPanelModel->IsQuickBuild();
}

bool BuildingConstructor::IsEditModeOn() const {
    return jEditModeService->IsEditModeEnable();
}

// Can be null when the sector has no view; the callers here test for that before using it.
CityMapView* BuildingConstructor::MapViewOf(const IMapObject& mapObject) const {
    return jGameManager->GetMapView(static_cast<BusinessSectorsTypes>(mapObject.SectorId().Value()));
}

// Runs the selection step on each call, but sends signals and cleans up only when the value really
// changes, so repeated calls with the same value are harmless.
void BuildingConstructor::IsBuildModeEnabled(bool value) {
    const bool old = m_isBuildModeEnabled;
    m_isBuildModeEnabled = value;
    // The flag has to be stored before this call, since OnSelectMapObject returns at once while
    // build mode is off. When switching off, the call therefore does nothing.
    OnSelectMapObject(jGameManager->CurrentSelectedObjectView(), true);
    if (old == value) {
        return;
    }
    // Build mode can be on with no view yet, as when a new building still waits for its cell;
    // listeners are then told false, and OnMapObjectAdded reports true once the view is there.
    const bool state = m_selectedObjectView != nullptr && value;
    if (!IsQuickBuild()) {
        jSignalOnConstructControllerChangeState->Dispatch(state);
    }
    jMergeService->ExecuteMergeService(state, true);
    if (!value) {
        ReleaseHeldModelsCell();
        SwitchOffBuildingMode();
    }
}

bool BuildingConstructor::IsConstructionAvailable() {
    if (m_selectedModel == nullptr || m_selectedObjectView == nullptr) {
        return false;
    }
    // The cell tracked by the drag component takes precedence over the view's own cell; a view
    // without that component is judged where it stands.
    const MapObjectDrag* drag = m_selectedObjectView->DragComponent();
    const engine::Vector2Int cell =
        drag != nullptr ? drag->CurrentGridPosition() : m_selectedObjectView->GridPosition();
    // The tutorial can veto a cell before the placement rules are asked; without a tutorial
    // service this step is skipped.
    if (jGeneralTutorial != nullptr && !jGeneralTutorial->IsBuildingApprovedByTutorial(cell)) {
        return false;
    }
    return jPlacementService->IsConstructable(cell, true, jPlacementService->GetSearchData(*m_selectedModel));
}

// Starts moving a building that already stands on the map. Ignored for a view that cannot move,
// has no model or has a blocked model, and while another object is held.
void BuildingConstructor::ActivateBuildingMode(MapObjectView& pressedObject) {
    const std::shared_ptr<IMapObject> model = pressedObject.MapObjectModel();
    if (!pressedObject.IsMovable() || m_isCurrentlySelectObject || model == nullptr || model->IsBlocked()) {
        return;
    }
    jUIManager->HideAll(false);
    MapObjectSelect* select = pressedObject.SelectComponent();
    if (select == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "[BuildingConstructor] The view of " + TypeText(*model) + " cannot be selected.");
        return;
    }
    if (select->IsSelected()) {
        FD_LOG(LoggingChannel::Buildings,
               "Object Allready Selected. No need to try and fail to select it again. Right?");
        return;
    }
    // Selection comes first because IsBuildModeEnabled takes its object from the game manager's
    // currently selected view, not from pressedObject.
    select->ChangeSelect(true);
    IsBuildModeEnabled(true);
}

// Takes the view as the held object unless one is held already. m_isCurrentlySelectObject acts as
// the lock: HoldNew and OnMapObjectAdded set it beforehand so that selection events they cause
// cannot replace their building.
void BuildingConstructor::OnSelectMapObject(MapObjectView* view, bool isSelected) {
    if (!m_isBuildModeEnabled || m_isCurrentlySelectObject || !isSelected) {
        return;
    }
    // A null view leaves the held model and view as they are; the checks below still run on them.
    if (view != nullptr) {
        m_isCurrentlySelectObject = true;
        m_selectedObjectView = view;
        m_selectedModel = view->MapObjectModel();
    }
    // A held model with a positive map id that is neither restored nor handled in edit mode counts
    // as an existing building, so confirming will move it instead of mounting it again.
    if (m_isBuildNewBuilding && m_selectedModel != nullptr && m_selectedModel->MapID().Value() > 0 &&
        !m_selectedModel->RestoredBuilding() && !IsEditModeOn()) {
        m_isBuildNewBuilding = false;
    }
    if (!m_isBuildNewBuilding) {
        KeepHeldModelsCell();
    }
}

// Puts an empty handler in the held model's cell-change slot, so dragging the view leaves the
// model's stored cell at the starting point. ConfirmChangeObject and CancelChangeObject depend on
// that stored cell to know where the building came from.
void BuildingConstructor::KeepHeldModelsCell() {
    if (m_selectedModel == nullptr || m_cellKeptFor == m_selectedModel) {
        return;
    }
    // The handler of a previously held model is removed before another is installed, since
    // m_cellKeptFor remembers a single model.
    ReleaseHeldModelsCell();
    std::function<void(engine::Vector2Int)>& onChange = m_selectedModel->OnChangeGridPosition();
    // A view layer that follows the model's cell itself (the grid overlay) already keeps it.
    if (onChange) {
        return;
    }
    // A moved view tells its model the new cell unless this is set: the held model ignores it.
    onChange = [](engine::Vector2Int) {};
    m_cellKeptFor = m_selectedModel;
}

// Clears the slot only on the model recorded in m_cellKeptFor, so a handler installed by someone
// else is left alone. Calling it again is harmless.
void BuildingConstructor::ReleaseHeldModelsCell() {
    if (m_cellKeptFor != nullptr) {
        m_cellKeptFor->OnChangeGridPosition() = nullptr;
        m_cellKeptFor = nullptr;
    }
}

// Does nothing without build mode or a held model, so callers must use it before DeselectObject
// drops the model.
void BuildingConstructor::PreMoveMapObject(engine::Vector2Int newPosition) {
    if (m_isBuildModeEnabled && m_selectedModel != nullptr) {
        jSignalMoveMapObjectView->Dispatch(newPosition, m_selectedModel, nullptr);
    }
}

void BuildingConstructor::HoldNew(const std::shared_ptr<IMapObject>& model) {
    // The new model is held from the start, so the view the game has selected, which switching
    // build mode on offers, is not taken in its place (a confirmation would mount that one); the
    // selected view is let go, as placing the new one would.
    if (MapObjectView* selected = jGameManager->CurrentSelectedObjectView()) {
        if (MapObjectSelect* select = selected->SelectComponent();
            select != nullptr && select->IsSelected()) {
            select->ChangeSelect(false);
        }
    }
    m_selectedModel = model;
    // Set before build mode goes on, so that the OnSelectMapObject call inside IsBuildModeEnabled
    // returns without taking the game's selected view.
    m_isCurrentlySelectObject = true;
    IsBuildModeEnabled(true);
    m_isBuildNewBuilding = true;
}

// True means that the creation was started, not that the building has a cell: with a zero position
// the search may still be running and may yet end in EndCreationWithoutCell. False means another
// new building is in progress or no model was obtained.
bool BuildingConstructor::CreateMapObject(Id_IMapObjectType id, int sectorId, engine::Vector3 position,
                                          BuildingSubCategories subCategory) {
    if (m_isBuildNewBuilding) {
        return false;
    }
    const std::shared_ptr<IMapObject> model = jMapObjectsGenerator->GetMapObjectModel(id, 0);
    if (model == nullptr) {
        return false;
    }
    const auto sector = static_cast<BusinessSectorsTypes>(sectorId);
    model->Source(BuildingSource::None);
    model->MapID(GetTempMapId());
    model->SectorId(BusinessSectorExtensions::GetBusinessSectorId(sector));
    // Numbered after the ones already in the city: with two of this type present, the new one gets
    // index 3.
    model->InstanceIndex(jGameManager->GetMapObjectsCountInCity(id.Value()) + 1);
    model->SubCategory(subCategory);
    HoldNew(model);
    SetMapObjectAndSelectIt(model, position, nullptr);
    return true;
}

// Builds a model from a shop item, or returns null when the generator has none. An item without
// instance data gets level 0 and index 0.
std::shared_ptr<IMapObject> BuildingConstructor::ModelOf(const BuildingItemData& itemData) {
    const int level = itemData.Instance != nullptr ? itemData.Instance->BuildingLevel : 0;
    std::shared_ptr<IMapObject> model =
        jMapObjectsGenerator->GetMapObjectModel(Id_IMapObjectType(itemData.Id), level);
    if (model == nullptr) {
        return nullptr;
    }
    model->Source(itemData.Source);
    model->SectorId(BusinessSectorExtensions::GetBusinessSectorId(itemData.CacheSectorType));
    model->InstanceIndex(itemData.Instance != nullptr ? itemData.Instance->Index : 0);
    model->SubCategory(itemData.CacheSubCategoryType);
    // A restored building keeps its former map id and is marked as restored, which also stops
    // OnSelectMapObject from clearing the new-building flag because of a positive id. Other items
    // get a temporary id.
    if (itemData.RestoreBuilding) {
        model->MapID(Id_IMapObject(itemData.OldMapId));
        model->RestoredBuilding(true);
        model->Level(level);
    } else {
        model->MapID(GetTempMapId());
    }
    if (auto* crop = dynamic_cast<IMapBuilding*>(model.get());
        crop != nullptr && model->MapObjectType() == MapObjectintTypes::AgriculturalField &&
        itemData.Instance != nullptr) {
        crop->CostPrice(itemData.Instance->Price);
    }
    return model;
}

void BuildingConstructor::CreateMapObject(const BuildingItemData& itemData, engine::Vector3 position,
                                          std::function<void(bool)> completion) {
    // No model is requested while another new building is in progress, so none is left over to be
    // freed. Both this case and a missing model answer the completion with false.
    const std::shared_ptr<IMapObject> model = m_isBuildNewBuilding ? nullptr : ModelOf(itemData);
    if (model == nullptr) {
        if (completion) {
            completion(false);
        }
        return;
    }
    HoldNew(model);
    SetMapObjectAndSelectIt(model, position, std::move(completion));
}

// Places the building on the given cell as it is, with no search and no check of the cell at this
// point; the check comes at confirmation, except for a quick build.
bool BuildingConstructor::CreateMapObject(const BuildingItemData& itemData, engine::Vector2Int gridPosition) {
    const std::shared_ptr<IMapObject> model = m_isBuildNewBuilding ? nullptr : ModelOf(itemData);
    if (model == nullptr) {
        return false;
    }
    HoldNew(model);
    return SetMapObjectAndSelectIt(model, gridPosition);
}

// Takes the caller's model with its ids unchanged. It then follows the path of a new building, so
// cancelling frees this model too.
bool BuildingConstructor::RestoreMapObject(const std::shared_ptr<IMapObject>& mapObject,
                                           engine::Vector3 position) {
    if (m_isBuildNewBuilding || mapObject == nullptr) {
        return false;
    }
    HoldNew(mapObject);
    SetMapObjectAndSelectIt(mapObject, position, nullptr);
    return true;
}

// A non-zero screen position is turned into a cell at once; a zero one starts a search for a free
// cell. The completion is told true when the building has been sent to the map, which can be
// before its view exists.
void BuildingConstructor::SetMapObjectAndSelectIt(const std::shared_ptr<IMapObject>& mapObject,
                                                  engine::Vector3 screenPosition,
                                                  std::function<void(bool)> completion) {
    // Holds the completion by reference, so it may be used only before the completion is moved
    // into the search callback below.
    auto answer = [&completion](bool placed) {
        if (completion) {
            completion(placed);
        }
    };
    if (!m_isBuildModeEnabled) {
        answer(false);
        return;
    }
    if (!IsZero(screenPosition)) {
        AddToMap(mapObject, ConvertScreenToGridPos(*mapObject, screenPosition), true, screenPosition);
        answer(true);
        return;
    }
    // The callback may run after this object is gone. The weak pointer is tested first, and the
    // short-circuit keeps the members from being read in that case.
    const std::weak_ptr<bool> alive = m_alive;
    FindConstructionGridPosAsync(*mapObject, [this, alive, mapObject, completion = std::move(completion)](
                                                 std::optional<engine::Vector2Int> cell) {
        // During the search the player may have cancelled or started another building, so the
        // result counts only if this same model is still held as new. Otherwise the cell is
        // ignored and the completion gets false.
        const bool stillHeld = !alive.expired() && m_isBuildNewBuilding && m_selectedModel == mapObject;
        if (stillHeld && !cell) {
            EndCreationWithoutCell(mapObject);
        } else if (stillHeld) {
            AddToMap(mapObject, *cell, false, engine::Vector3::Zero());
        }
        if (completion) {
            completion(stillHeld && cell.has_value());
        }
    });
}

bool BuildingConstructor::SetMapObjectAndSelectIt(const std::shared_ptr<IMapObject>& mapObject,
                                                  engine::Vector2Int cell) {
    if (!m_isBuildModeEnabled) {
        return false;
    }
    AddToMap(mapObject, cell, false, engine::Vector3::Zero());
    return true;
}

// Undoes HoldNew when the search finds nothing. No view was requested yet, so there is none to
// remove, and the model goes back last, after nothing here refers to it.
void BuildingConstructor::EndCreationWithoutCell(const std::shared_ptr<IMapObject>& mapObject) {
    FD_LOG_ERROR(LoggingChannel::Buildings, "[BuildingConstructor] No constructable cell for building " +
                                                TypeText(*mapObject) + ": its placement is cancelled.");
    m_selectedModel = nullptr;
    m_isCurrentlySelectObject = false;
    m_selectedObjectView = nullptr;
    IsBuildModeEnabled(false);
    m_isBuildNewBuilding = false;
    mapObject->FreeObject();
}

void BuildingConstructor::AddToMap(const std::shared_ptr<IMapObject>& mapObject, engine::Vector2Int cell,
                                   bool fromBar, engine::Vector3 screenPosition) {
    const std::weak_ptr<bool> alive = m_alive;
    // Held weakly so that a pending callback does not keep a cancelled model alive; if the model
    // is gone, the answer is dropped.
    const std::weak_ptr<IMapObject> weakModel = mapObject;
    jMapObjectAddedSignal->Dispatch(cell, mapObject, [this, alive, weakModel, cell, fromBar, screenPosition] {
        const std::shared_ptr<IMapObject> model = weakModel.lock();
        if (!alive.expired() && model != nullptr) {
            OnMapObjectAdded(model, cell, fromBar, screenPosition);
        }
    });
}

// Second half of the placement, run once the map reports the object as added: it finds the view,
// makes it the held object and selects it.
void BuildingConstructor::OnMapObjectAdded(const std::shared_ptr<IMapObject>& mapObject,
                                           engine::Vector2Int cell, bool fromBar,
                                           engine::Vector3 screenPosition) {
    if (jGeneralTutorial != nullptr) {
        jGeneralTutorial->WaitUntil(false);
    }
    // DeselectObject clears the held model as well as the view, so the new ones are assigned after
    // it.
    if (m_selectedObjectView != nullptr) {
        DeselectObject();
    }
    mapObject->MapPosition(Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y)));
    CityMapView* mapView = MapViewOf(*mapObject);
    MapObjectView* view = mapView != nullptr ? mapView->GetMapObjectById(mapObject->MapID()) : nullptr;
    m_selectedModel = mapObject;
    m_selectedObjectView = view;
    m_isCurrentlySelectObject = true;
    // The model stays held without a view here. A later ConfirmChangeObject sees a new building
    // with no view and cancels it, which frees the model.
    if (view == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "[BuildingConstructor] No view of building " + TypeText(*mapObject) + " on its map.");
        return;
    }
    MapObjectSelect* select = view->SelectComponent();
    // A building dropped from the bar continues as a drag: the lift effect is off during the
    // selection, and a long tap is simulated at the pointer's position. Otherwise the view is set
    // on its cell directly.
    if (fromBar) {
        auto* animations = view->BuildingAnimationsComponent();
        if (animations != nullptr) {
            animations->SetLiftVfxEnabled(false);
        }
        if (select != nullptr) {
            select->ChangeSelect(true);
        }
        if (animations != nullptr) {
            animations->SetLiftVfxEnabled(true);
            animations->ResetOffsetToCenter();
        }
        jSignalSimulateLongTap->Dispatch(view, screenPosition);
    } else {
        mapView->SetObjectPosition(*view, cell, false);
        if (select != nullptr) {
            select->ChangeSelect(true);
        }
    }
    if (!fromBar) {
        if (auto* semiTransparent = view->SemiTransparentComponent()) {
            semiTransparent->IsSemiTransparentActive(false);
        }
    }
    // A quick build asks for confirmation immediately, without waiting for the player. Otherwise
    // listeners learn that construction is active, which HoldNew could not report before this view
    // was held.
    if (IsQuickBuild()) {
        jSignalOnConfirmConstractInView->Dispatch();
    } else {
        jSignalOnConstructControllerChangeState->Dispatch(true);
    }
}

// Starts the search near what the camera looks at: its world position is projected to the screen,
// and from there cast onto the ground. Without a camera the screen point stays zero.
void BuildingConstructor::FindConstructionGridPosAsync(const IMapObject& mapObject, CellCallback callback) {
    engine::Vector3 screenPoint = engine::Vector3::Zero();
    const IGameCameraModel* cameraModel = jGameManager->CurrentGameCamera();
    const input::Camera* camera = input::Camera::Main();
    if (cameraModel != nullptr && camera != nullptr) {
        screenPoint = camera->WorldToScreenPoint(cameraModel->Position());
    }
    const engine::Vector2Int start =
        CorrectGridPosBasedOnGridSize(mapObject, ConvertScreenToGridPos(mapObject, screenPoint));
    jPlacementService->GetConstructableCameraPositionAsync(start, jPlacementService->GetSearchData(mapObject),
                                                           {}, std::move(callback));
}

engine::Vector2Int BuildingConstructor::CorrectGridPosBasedOnGridSize(const IMapObject& mapObject,
                                                                      engine::Vector2Int cell) {
    const float width = mapObject.Dimensions().X;
    // Widths 1 and 3 shift the start one cell along x: from (10, 7), a building 3 wide starts at
    // (11, 7), while one 2 wide stays at (10, 7).
    return width == 1.0f || width == 3.0f ? engine::Vector2Int{cell.x + 1, cell.y} : cell;
}

engine::Vector2Int BuildingConstructor::ConvertScreenToGridPos(const IMapObject& mapObject,
                                                               const engine::Vector3& screenPoint) const {
    const input::RaycastHit hit = RaycastGround(screenPoint);
    // A ray that misses the ground gives the world's origin, so the result is still a cell, though
    // not one under the pointer.
    const engine::Vector3 point = hit.collider != nullptr ? hit.point : engine::Vector3::Zero();
    if (const CityMapView* mapView = MapViewOf(mapObject)) {
        return mapView->ConvertToGridPos(point);
    }
    // Without the sector's view the map stands at the world's origin, one unit a cell.
    return {static_cast<int>(point.x), static_cast<int>(point.z)};
}

// Applies the change according to what is held: a new building is restored in edit mode or mounted
// otherwise, and an existing one is moved. When the cell cannot be taken it turns into a
// cancellation.
void BuildingConstructor::ConfirmChangeObject() {
    if (m_isBuildNewBuilding && m_selectedModel != nullptr &&
        (m_selectedObjectView == nullptr || CityMap() == nullptr)) {
        // A new building that has no cell yet (its search still runs) or no map to go to cannot be
        // placed: it goes back to its pool, as on a cancel, rather than being dropped.
        FD_LOG_WARNING(LoggingChannel::Buildings, "[BuildingConstructor] Building " +
                                                      TypeText(*m_selectedModel) +
                                                      " confirmed before it was placed; it is cancelled.");
        CancelChangeObject();
        return;
    }
    if (m_selectedModel != nullptr && m_selectedObjectView != nullptr) {
        const std::shared_ptr<IMapObject> model = m_selectedModel;
        const MapObjectDrag* drag = m_selectedObjectView->DragComponent();
        const engine::Vector2Int dragCell =
            drag != nullptr ? drag->CurrentGridPosition() : m_selectedObjectView->GridPosition();
        // An existing building dropped where it started needs no placement check. With a stored
        // cell of (5, 5), a drag cell of (5, 5) passes directly, while (8, 5) must first be
        // constructable.
        const bool stays =
            !m_isBuildNewBuilding && model->IsMovable() && CellOf(model->MapPosition()) == dragCell;
        // A quick build stands where the free-cell search put it, and already holds that cell.
        if (!stays && !IsQuickBuild() && !IsConstructionAvailable()) {
            // A confirmation the cell cannot take would put the building over another one: a moved
            // building goes home, a new one is dropped (nothing was charged for it yet).
            FD_LOG_WARNING(LoggingChannel::Buildings, "[BuildingConstructor] Building " + TypeText(*model) +
                                                          " cannot stand at (" + std::to_string(dragCell.x) +
                                                          ", " + std::to_string(dragCell.y) +
                                                          "); the change is cancelled.");
            CancelChangeObject();
            return;
        }
        ICityMap* map = CityMap();
        if (map == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Buildings,
                         "[BuildingConstructor] No map for building " + TypeText(*model) + " to confirm.");
        } else if (m_isBuildNewBuilding && IsEditModeOn()) {
            // Build mode ends with the confirmation, so the view stays on this cell meanwhile.
            IEditModeService* editMode = jEditModeService;
            // The callback captures the service and the model by value, not this object, so it
            // stays valid after the selection is dropped below.
            map->RestoreObject(model, dragCell,
                               [editMode, model, dragCell] { editMode->RestoreBuilding(model, dragCell); });
        } else if (m_isBuildNewBuilding) {
            map->MountObject(model, dragCell);
        } else if (model->IsMovable()) {
            // The model still has its starting cell because KeepHeldModelsCell blocked updates
            // during the drag. If the cell is unchanged, the view is just put back on it;
            // otherwise the map moves the object from old to new.
            const engine::Vector2Int old = CellOf(model->MapPosition());
            if (old == dragCell) {
                PreMoveMapObject(old);
            } else if (!model->IsRemovedBuilding()) {
                map->MoveMapObject(old, dragCell, model, false);
            }
        }
    }
    DeselectObject();
    IsBuildModeEnabled(false);
}

// Sends an existing building back to its stored cell, or removes a new one and returns its model.
// Without a held model it does nothing.
void BuildingConstructor::CancelChangeObject() {
    if (m_selectedModel == nullptr) {
        return;
    }
    // Model and flag are copied because DeselectObject and the reset below clear the members while
    // both are still needed.
    const std::shared_ptr<IMapObject> model = m_selectedModel;
    const bool isNew = m_isBuildNewBuilding;
    if (!isNew && m_selectedObjectView != nullptr && model->IsMovable()) {
        PreMoveMapObject(CellOf(model->MapPosition()));
    }
    // Deselected before a new building's view goes: the view is not touched once it is removed.
    DeselectObject();
    if (isNew) {
        jSignalRemoveMapObjectView->Dispatch(model);
    }
    IsBuildModeEnabled(false);
    m_isBuildNewBuilding = false;
    if (isNew) {
        // Freed last, after the view's removal was requested and build mode has ended, so no step
        // above works with a model already returned.
        model->FreeObject();
    }
}

// Drops the held model, the view and the selection lock, but leaves build mode and the
// new-building flag to the caller. OnMapObjectAdded relies on this when it swaps views in the
// middle of a creation.
void BuildingConstructor::DeselectObject() {
    // Let go first: the view's landing on deselection moves the model as any view move does.
    ReleaseHeldModelsCell();
    if (m_selectedObjectView != nullptr) {
        if (MapObjectSelect* select = m_selectedObjectView->SelectComponent()) {
            select->ChangeSelect(false);
        }
    }
    m_selectedModel = nullptr;
    m_selectedObjectView = nullptr;
    m_isCurrentlySelectObject = false;
}

}  // namespace fd
