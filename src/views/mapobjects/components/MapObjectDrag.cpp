/*
 * Moves the selected building from cell to cell under the finger while build mode is on.
 * OnTouchDown stores the offset between building and finger, OnDrag adds it to the finger's cell,
 * and MoveToCell passes a changed cell to the construction controller and then announces the move.
 * The first step off the cell takes the view out of the depth sort; deselection, not the lifting
 * of the finger, puts it back and sends the end signal. Touches arrive through the shared
 * MapObjectDrags, joined at initialisation.
 */
#include "views/mapobjects/components/MapObjectDrag.h"

#include <optional>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/views/map/ICityMapView.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MapObjectSelect.h"
#include "vocabulary/Vector2F.h"

namespace fd {

void MapObjectDrag::Services::Inject(ioc::Injector& in) {
    in(jConstructionController)(jGameManager)(jMapObjectDrags)(jSignalMoveObjectEnd)(jMapObjectMovedSignal);
}

void MapObjectDrag::Inject(ioc::Injector& in) {
    in(jServices);
}

void MapObjectDrag::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    // A repeated initialisation first gives up its old place and listener, so one touch is not
    // handled twice.
    m_routed.Leave();
    m_selectListening = signals::ScopedConnection();
    m_routed = jServices->jMapObjectDrags->Add(*this);
    m_selectComponent = target.SelectComponent();
    if (m_selectComponent != nullptr) {
        m_selectListening = m_selectComponent->SignalOnSelectChanged.AddListener(
            [this](bool selected) { OnSelectChanged(selected); });
    } else {
        FD_LOG_ERROR(LoggingChannel::Buildings,
                     "[MapObjectDrag] " + target.GetGameObject().Name() + " has no select component.");
    }
    m_currentGridPosition = target.GridPosition();
    // A view without a sector gets no city map view, and CellUnder then turns its touch-downs and
    // drag steps away.
    const std::optional<Id<IBusinessSector>> sector = target.SectorId();
    m_cityMapView =
        sector.has_value()
            ? jServices->jGameManager->GetCityMapView(static_cast<BusinessSectorsTypes>(sector->Value()))
            : nullptr;
}

void MapObjectDrag::DisposeComponent() {
    m_routed.Leave();
    m_selectListening = signals::ScopedConnection();
    // A view handed back in mid-drag goes back to the depth sort.
    if (m_didStartDragging && Target() != nullptr) {
        // Done before the base's disposal, while Target() still gives the view.
        Target()->IgnoreDepthSort(false);
    }
    m_selectComponent = nullptr;
    m_cityMapView = nullptr;
    m_didStartDragging = false;
    m_reset = true;
    MapObjectViewComponent::DisposeComponent();
}

bool MapObjectDrag::IsSelected() const {
    return m_selectComponent != nullptr && m_selectComponent->IsSelected();
}

bool MapObjectDrag::CanMove() const {
    return Target() != nullptr && IsSelected() && jServices->jConstructionController->IsBuildModeEnabled();
}

// Callers make sure that Target() is set, since the warning reads its name. On false `cell` is
// left as it was.
bool MapObjectDrag::CellUnder(const engine::Vector3& point, engine::Vector2Int& cell) const {
    if (m_cityMapView == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Buildings, "[MapObjectDrag] No city map view for " +
                                                      Target()->GetGameObject().Name() +
                                                      ": the drag is skipped.");
        return false;
    }
    const Vector2F onMap = m_cityMapView->ConvertToGridPosOnMap(point);
    cell = {onMap.intX(), onMap.intY()};
    return true;
}

void MapObjectDrag::OnTouchDown(MapObjectView* view, const engine::Vector3& point) {
    if (view == nullptr || view != Target()) {
        return;
    }
    engine::Vector2Int under;
    if (!CellUnder(point, under)) {
        return;
    }
    m_reset = false;
    // With the building on (10, 10) and the finger on (11, 12) the offset is (-1, -2); a drag to
    // (14, 12) then gives cell (13, 10).
    m_dragOffset = view->GridPosition() - under;
}

void MapObjectDrag::OnDrag(MapObjectView* /*view*/, const engine::Vector3& point) {
    // Whichever view the finger is over, the selected building follows it.
    if (!CanMove()) {
        return;
    }
    MapObjectView& target = *Target();
    engine::Vector2Int under;
    if (!CellUnder(point, under)) {
        return;
    }
    // After a swipe the offset is taken afresh, so this step lands on the building's own cell:
    // from (10, 10) with the finger on (4, 5) the offset is (6, 5) and `cell` is (10, 10).
    if (m_reset) {
        m_reset = false;
        m_dragOffset = target.GridPosition() - under;
    }
    const engine::Vector2Int cell = under + m_dragOffset;
    // Selection sets m_oldGridPosition to the building's cell, so the drag starts with the first
    // step that leaves it. The flag keeps this to once per drag.
    if (!m_didStartDragging && cell != m_oldGridPosition) {
        target.IgnoreDepthSort(true);
        target.SortObject();
        m_didStartDragging = true;
    }
    MoveToCell(cell);
}

void MapObjectDrag::MoveToCell(engine::Vector2Int cell) {
    // Checked again because the move signal also reaches this method directly, without OnDrag.
    if (!CanMove() || cell == m_currentGridPosition) {
        return;
    }
    MapObjectView* view = Target();
    // Both cells are up to date before the controller and the signal's listeners run, so they can
    // read them from here.
    m_oldGridPosition = m_currentGridPosition;
    m_currentGridPosition = cell;
    jServices->jConstructionController->PlaceMapObject(cell);
    jServices->jMapObjectMovedSignal->Dispatch(view);
}

void MapObjectDrag::OnSelectChanged(bool selected) {
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    if (selected) {
        m_oldGridPosition = m_currentGridPosition = view->GridPosition();
        return;
    }
    if (m_didStartDragging) {
        m_didStartDragging = false;
        view->IgnoreDepthSort(false);
        view->SortObject();
        jServices->jSignalMoveObjectEnd->Dispatch(view->GridPosition());
    }
}

}  // namespace fd
