// The landing cell search of BuildingAnimationsComponent: where a deselected building lands.

#include <memory>
#include <optional>
#include <string>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/components/BuildingPlacementLockerComponent.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/components/PlacementLockerSignals.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectintTypes.h"
#include "vocabulary/Vector2F.h"

namespace fd {

namespace {

// Settles a deselected building on a grid cell and keeps the view, the city map and the placement
// lock in step. OnUnselected is the entry: it asks ShouldFindAnotherPlace whether a search is
// allowed, then lets FindAndMoveToNewPosition do the work with a cell from GetNextPosition. The
// old lock is read before it is released, and the chosen cell is locked before anything moves.
// When no search runs or the cell is unchanged, the view is set again on its present cell.
// m_targetPosition is refreshed on both outcomes, but not when the building is already gone.
std::string CellText(engine::Vector2Int cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

// Fractions survive here, unlike in CellText: an X of 4.5 prints as 4.500000.
std::string PositionText(Vector2F position) {
    return "(" + std::to_string(position.X) + ", " + std::to_string(position.Y) + ")";
}

}  // namespace

// The model's sector id selects the map. The result is null without a game manager, so callers
// test it before use.
ICityMap* BuildingAnimationsComponent::MapOf(const IMapObject& model) const {
    return jServices->jGameManager != nullptr
               ? jServices->jGameManager->GetMap(static_cast<BusinessSectorsTypes>(model.SectorId().Value()))
               : nullptr;
}

void BuildingAnimationsComponent::OnUnselected() {
    Log("OnUnselected");
    // Done ahead of the early return, so the offset is cleared even when the view or model is
    // gone.
    m_offset.reset();
    MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    // The null tests come first because the later conditions dereference both pointers. A missing
    // view also enters this branch, so the signal can carry null.
    if (view == nullptr || model == nullptr || model->IsRemovedBuilding() || view->IsDisposing) {
        if (jServices->jSignalRemoveLockedBuildingLocation != nullptr) {
            jServices->jSignalRemoveLockedBuildingLocation->Dispatch(view);
        }
        return;
    }
    // True from FindAndMoveToNewPosition means the view and m_targetPosition are already set.
    // False falls through to the reset below, as does a skipped search, which leaves the lock as
    // it was.
    if (!ShouldFindAnotherPlace()) {
        Log("Skipped RemoveLockedLocation");
    } else if (FindAndMoveToNewPosition()) {
        return;
    }
    const engine::Vector2Int cell = view->GridPosition();
    Log("Set Target Grid Pos: " + CellText(cell));
    view->SetGridPosition(cell);
    // Read after SetGridPosition, so that the target reflects the transform as it stands once the
    // cell is set.
    m_targetPosition = view->Transform().Position();
}

bool BuildingAnimationsComponent::ShouldFindAnotherPlace() const {
    const MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    // An active tutorial, a negative map id or a restored building each rule out a search. A true
    // result also guarantees a view and a model, which FindAndMoveToNewPosition uses untested.
    if ((jServices->jGeneralTutorial != nullptr && jServices->jGeneralTutorial->IsGeneralTutorialActive()) ||
        view == nullptr || model == nullptr || model->MapID().Value() < 0 || model->RestoredBuilding()) {
        return false;
    }
    if (!MergeServiceActive()) {
        return true;
    }
    // During a merge only the building about to be removed may search, and only while no upgrade
    // target is set. jMergeService is not tested here, so this relies on MergeServiceActive being
    // false without it.
    return jServices->jMergeService->BuildingToRemove() == model &&
           jServices->jMergeService->BuildingToUpgrade() == nullptr;
}

// Empty stands alike for no view, no locker component and no locked cell; callers cannot tell
// these apart.
std::optional<engine::Vector2Int> BuildingAnimationsComponent::GetLockedPosition() const {
    const MapObjectView* view = Target();
    const auto* locker =
        view != nullptr ? view->GetViewComponent<BuildingPlacementLockerComponent>() : nullptr;
    return locker != nullptr ? locker->AssociatedLockedLocation() : std::nullopt;
}

bool BuildingAnimationsComponent::FindAndMoveToNewPosition() {
    MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    // Taken before the release below, since a handler of that signal may clear the stored
    // location, and the cell is still needed as a fallback.
    const std::optional<engine::Vector2Int> locked = GetLockedPosition();
    if (jServices->jSignalRemoveLockedBuildingLocation != nullptr) {
        jServices->jSignalRemoveLockedBuildingLocation->Dispatch(view);
    }
    // The origin comes from the model, not from the view, which a drag may have left on another
    // cell. The map move below starts from it.
    const engine::Vector2Int from = CellOf(model->MapPosition());
    engine::Vector2Int cell = GetNextPosition(locked);

    // A cell the city grid gives to another object cannot take the building: landing there would
    // put two objects on one cell (and tell the server so). The search's fallbacks stand instead.
    ICityMap* map = MapOf(*model);
    // Tests the whole footprint, not just the origin: size 2 by 1 at (4, 7) checks (4, 7) and (5,
    // 7). A size of zero or less counts as 1, so the origin is tested in any case. The building
    // itself is ignored, which lets it shift onto cells it already covers. Without a map nothing
    // counts as taken.
    const auto takenByOther = [&](engine::Vector2Int origin) -> std::shared_ptr<IMapObject> {
        if (map == nullptr) {
            return nullptr;
        }
        const engine::Vector2Int size = view->GridDimensions();
        for (int x = 0; x < (size.x > 0 ? size.x : 1); ++x) {
            for (int y = 0; y < (size.y > 0 ? size.y : 1); ++y) {
                std::shared_ptr<IMapObject> there = map->CityGrid().GetMapObject(
                    Vector2F(static_cast<float>(origin.x + x), static_cast<float>(origin.y + y)));
                if (there != nullptr && there != model) {
                    return there;
                }
            }
        }
        return nullptr;
    };
    if (const std::shared_ptr<IMapObject> other = takenByOther(cell)) {
        LogError("Placing on an existing object " + CellText(cell) + " has '" +
                 std::to_string(other->MapID().Value()) + "'");
        // The locked cell must pass the same footprint test; otherwise the view's present cell is
        // used.
        cell = locked.has_value() && takenByOther(*locked) == nullptr ? *locked : view->GridPosition();
    }

    // No return lies between the release and this point, so the chosen cell is locked even when
    // the building ends up not moving.
    if (jServices->jSignalAddLockedBuildingLocation != nullptr) {
        jServices->jSignalAddLockedBuildingLocation->Dispatch(view, cell);
    }
    // With an unchanged cell the map needs no move, and false sends OnUnselected on to set the
    // view again.
    if (cell == from) {
        Log("No MoveMapObject " + CellText(view->GridPosition()) + " == " + CellText(cell));
        return false;
    }
    view->SetGridPosition(cell);
    m_targetPosition = view->Transform().Position();
    // Without a map the view has still moved, and the result is still true.
    if (map != nullptr) {
        map->MoveMapObject(from, cell, model, false);
    }
    Log("MoveMapObject " + CellText(from) + " => " + CellText(cell));
    return true;
}

// Tries three sources in order: the placement search, the locked cell, the view's own cell. It
// only chooses; the caller does the moving and locking.
engine::Vector2Int BuildingAnimationsComponent::GetNextPosition(std::optional<engine::Vector2Int> locked) {
    MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    const MapObjectDrag* drag = view->DragComponent();
    // The search starts from where the drag currently is, so the building lands near the drop
    // rather than near its old place.
    const engine::Vector2Int start = drag != nullptr ? drag->CurrentGridPosition() : view->GridPosition();
    std::optional<engine::Vector2Int> candidate;
    if (jServices->jMapObjectPlacementService != nullptr) {
        candidate = jServices->jMapObjectPlacementService->GetFirstNotBlockedPosition(
            start, jServices->jMapObjectPlacementService->GetSearchData(*model));
    }
    if (candidate.has_value()) {
        ICityMap* map = MapOf(*model);
        std::shared_ptr<IMapObject> standing;
        if (map != nullptr) {
            for (const std::shared_ptr<IMapObject>& each : map->GetMapObjects()) {
                // Compares only each object's own map position, so one placed at (4, 7) does not
                // match a candidate of (5, 7) even if it covers that cell; the caller's footprint
                // test looks at covered cells. Objects of type Tiles do not count as occupants
                // here.
                if (each != nullptr && each != model && each->MapObjectType() != MapObjectintTypes::Tiles &&
                    CellOf(each->MapPosition()) == *candidate) {
                    standing = each;
                    break;
                }
            }
        }
        if (standing == nullptr) {
            Log("Closest Position To " + CellText(start) + " : " + CellText(*candidate) +
                ". Drag: " + CellText(start));
            return *candidate;
        }
        // Needed only for the log text, where a missing view gives an empty name and the model's
        // cell.
        MapObjectView* standingView = jServices->jGameManager != nullptr
                                          ? jServices->jGameManager->GetMapObjectView(standing)
                                          : nullptr;
        // An occupied candidate is dropped without a second search, and control goes on to the
        // fallbacks.
        LogError("Position [" + CellText(*candidate) + "] Has Object: " +
                 (standingView != nullptr ? standingView->GetGameObject().Name() : std::string("")) + " " +
                 "Map Position: " + PositionText(standing->MapPosition()) + " " + "Grid Position: " +
                 (standingView != nullptr ? CellText(standingView->GridPosition())
                                          : CellText(CellOf(standing->MapPosition()))) +
                 " " + "Map Id: " + std::to_string(standing->MapID().Value()) + " " +
                 "Map type: " + std::to_string(standing->ObjectTypeID().Value()) + " ");
    }
    // Reached both when the search gave nothing and when its candidate was occupied, so the
    // message covers either case.
    if (locked.has_value()) {
        Log("No Closest Position To " + CellText(start) + " Found. Falling Back To Locked Position " +
            CellText(*locked));
        return *locked;
    }
    LogError("No Closest Position To " + CellText(start) + " Found. Falling Back To Initial Position " +
             CellText(view->GridPosition()));
    return view->GridPosition();
}

}  // namespace fd
