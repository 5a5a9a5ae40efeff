/*
 * Drives tutorial steps that wait for the player to place, move, repair or finish a building. Each
 * action is injected, configured, checked for being already done, then activated. Activate runs
 * the base activation and subscribes to game signals only if that left the action uncompleted. The
 * handlers compare the reported building with the configured type, sector, id or cell, and end the
 * step through DoCompleteAction. Deactivate drops the subscriptions, so a step that was left
 * reacts to nothing more. The cell helpers at the top are shared by the actions that care about a
 * position.
 */
#include "tutorial/guide/actions/BuildingActions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <typeinfo>

#include "city/map/BuildingConstructor.h"
#include "city/map/BusinessSectorExtensions.h"
#include "city/map/ICitySectorService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/ui/hud/IBuildConfirmPanelView.h"
#include "contracts/ui/hud/IConstructionProgressBar.h"
#include "contracts/ui/panels/IDialogPanelView.h"
#include "contracts/ui/popups/PopupSignals.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/Button.h"
#include "tutorial/guide/core/TutorialMapObjects.h"
#include "ui/framework/UIPanelView.h"
#include "ui/hud/buildconfirm/BuildConfirmPanelView.h"
#include "ui/hud/worldspace/ConstructionProgressBar.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/PurchaseByPremiumPopupView.h"
#include "views/map/MapViewSignals.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/MapObjectProgressBarComponent.h"
#include "views/mapobjects/components/PlacementIndicatorComponents.h"

namespace fd {
namespace {

// The limit applies to the squared distance, which spares a square root. A gap of 0.000005 gives
// 2.5e-11 and counts as equal, while neighbouring cells give 1 and do not.
constexpr float kCellEpsilonSquared = 9.9999994e-11f;

// Brings integer grid cells into the float form that SameCell takes. A float holds whole numbers
// exactly up to 16,777,216, so the conversion adds no error for cells in that range.
Vector2F CellOf(engine::Vector2Int cell) {
    return Vector2F(static_cast<float>(cell.x), static_cast<float>(cell.y));
}

}  // namespace

bool SameCell(Vector2F a, Vector2F b) {
    const float dx = a.X - b.X;
    const float dy = a.Y - b.Y;
    return dx * dx + dy * dy < kCellEpsilonSquared;
}

// Because (0, 0) means that no cell was asked for, an action can't use that cell as its target.
bool IsNoCell(Vector2F cell) {
    return SameCell(cell, Vector2F(0.0f, 0.0f));
}

// --- PlaceAndConstructBuildingTutorialAction ---

void PlaceAndConstructBuildingTutorialAction::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jCitySectorService)(jConstructionController)(jSignalMoveMapObjectView)(jBuildingConstructor)(jSignalOnMapObjectChangeSelect);
}

// The sector is turned into its id here because models report ids, not enum values. Set also
// switches the cancel button off, so a caller that wants it enabled must call
// IsCancelButtonEnabled(true) after Set, not before.
PlaceAndConstructBuildingTutorialAction& PlaceAndConstructBuildingTutorialAction::Set(
    BusinessSectorsTypes sectorType, int buildingTypeId, Vector2F mapPosition) {
    _sectorType = BusinessSectorExtensions::GetBusinessSectorId(sectorType);
    _buildingTypeId = buildingTypeId;
    _position = mapPosition;
    _isCancelButtonEnabled = false;
    return *this;
}

// The base check runs first in every case, and its result is combined with the test of the
// selected building. Only type and cell are compared here, not the sector or whether construction
// is allowed.
bool PlaceAndConstructBuildingTutorialAction::PreActivateIsCompletedCheck() {
    const bool parent = TutorialAction::PreActivateIsCompletedCheck();
    const std::shared_ptr<IMapObject> selected = jBuildingConstructor->SelectedModel();
    if (selected != nullptr && selected->ObjectTypeID().Value() == _buildingTypeId) {
        const Vector2F at = selected->MapPosition();
        // The fractional part is cut towards zero before comparing: a building at (4.7, 9.2)
        // counts as standing on (4, 9), which matches a _position of (4, 9).
        const Vector2F cell(std::trunc(at.X), std::trunc(at.Y));
        return parent || SameCell(_position, cell);
    }
    return parent;
}

// The base activation may complete the action by itself. The early return then keeps the drag
// limits, the panel state and the move listener from being set up for a step that is already over.
void PlaceAndConstructBuildingTutorialAction::Activate() {
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    jSignalOnMapObjectChangeSelect->Dispatch(false);
    HideLookers();
    jCitySectorService->SetDragLimits(DragLimits);
    jBuildConfirmPanelModel->CancelButtonEnabled().SetValue(_isCancelButtonEnabled);
    m_move = jSignalMoveMapObjectView->AddListener(this,
                                                   &PlaceAndConstructBuildingTutorialAction::OnMapObjectMove);
    jBuildConfirmPanelModel->IsInBuildingTutorial(true);
    // A position already found valid needs no further move. Without a target cell this test stays
    // false, so the step is not ended here.
    if (_isValidPosition && NeedCheckBuildingPosition()) {
        DoCompleteAction(false);
    }
}

// Every move hides the pointers and refreshes _isValidPosition, including moves of other
// buildings, which set it to false. OnReleaseTouch later relies on that stored result.
void PlaceAndConstructBuildingTutorialAction::OnMapObjectMove(engine::Vector2Int cell,
                                                              const std::shared_ptr<IMapObject>& model,
                                                              const std::function<void()>& /*done*/) {
    if (IsCompleted) {
        return;
    }
    HideLookers();
    _isValidPosition = CheckValidPosition(cell, model);
    if (_isValidPosition && NeedCheckBuildingPosition()) {
        // The listener goes before completion, so moves reported while the step is finishing can't
        // enter this handler again.
        m_move.Disconnect();
        DoCompleteAction(false);
    }
}

// The null test must stay first, since the later tests read the model. With a target of (12, 7), a
// matching building on (12, 8) fails on the cell, and on (12, 7) the construction controller
// decides. Without a target cell the controller alone decides once sector and type match.
bool PlaceAndConstructBuildingTutorialAction::CheckValidPosition(engine::Vector2Int cell,
                                                                 const std::shared_ptr<IMapObject>& model) {
    if (model == nullptr || model->SectorId() != _sectorType ||
        model->ObjectTypeID().Value() != _buildingTypeId) {
        return false;
    }
    if (!NeedCheckBuildingPosition()) {
        return jConstructionController->IsConstructionAvailable();
    }
    return SameCell(CellOf(cell), _position) && jConstructionController->IsConstructionAvailable();
}

// Uses the result of the last move check and does not ask the construction controller again. The
// IsCompleted test prevents a second completion when the drag has already ended the step.
void PlaceAndConstructBuildingTutorialAction::OnReleaseTouch() {
    if (_isValidPosition && NeedCheckBuildingPosition() && !IsCompleted) {
        DoCompleteAction(false);
    }
}

// Takes back the drag limits and the tutorial mark on the confirm panel. Left in place, they would
// go on restricting ordinary building after the step.
void PlaceAndConstructBuildingTutorialAction::Deactivate() {
    TutorialAction::Deactivate();
    jCitySectorService->SetDragLimits(std::nullopt);
    m_move.Disconnect();
    jBuildConfirmPanelModel->IsInBuildingTutorial(false);
}

// --- ReplaceBuildingTutorialAction ---

void ReplaceBuildingTutorialAction::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jCitySectorService)(jConstructionController)(jUIManager)(jHideWindowSignal)(jSignalOnMapObjectChangedSelect)(jSignalOnMapObjectViewMoved)(jSignalOnConfirmConstructSucceed)(jSignalOnReleaseTouch);
    // This binding is optional: the pointer can stay null, and OnMapObjectSelected then skips the
    // build place marker.
    in.IfBound(jTutorialMapObjects);
}

// Must run before Activate, which passes on the drag limits; the handlers compare against the id
// and cell stored here. The sector stays an enum value because ShowBuildPlace is given it in that
// form.
void ReplaceBuildingTutorialAction::Initialize(Id<IMapObject> buildingId, Vector2F replacePosition,
                                               BusinessSectorsTypes sector,
                                               std::optional<DragAreaLimits> dragLimits) {
    _buildingId = buildingId;
    _replacePosition = replacePosition;
    SectorID = sector;
    _dragLimits = dragLimits;
}

// Starts a chain of stages. A long tap is allowed first; selecting the right building switches
// input to drag; releasing it on the target cell highlights the accept button; the confirm signal
// completes the step.
void ReplaceBuildingTutorialAction::Activate() {
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    jCitySectorService->SetDragLimits(_dragLimits);
    SetInputState(InputActionType::LongTap);
    ApplyInputState();
    m_listeners +=
        jSignalOnMapObjectViewMoved->AddListener(this, &ReplaceBuildingTutorialAction::OnMapObjectMoved);
    m_listeners += jSignalOnMapObjectChangedSelect->AddListener(
        this, &ReplaceBuildingTutorialAction::OnMapObjectSelected);
    m_listeners += jSignalOnConfirmConstructSucceed->AddListener(
        this, &ReplaceBuildingTutorialAction::OnConstructConfirmed);
    // Kept outside the group so that the first valid release can drop this listener alone while
    // the selection, move and confirm listeners stay connected.
    m_release = jSignalOnReleaseTouch->AddListener(this, &ReplaceBuildingTutorialAction::OnReleaseTouch);
}

// The flag is recomputed on every selection change, so deselecting the building or selecting
// another one clears it. In those cases the method returns before touching the input state, which
// stays as the last stage left it.
void ReplaceBuildingTutorialAction::OnMapObjectSelected(fd::MapObjectView* view, bool isSelected) {
    _isSelectedValidBuilding = isSelected && view != nullptr && view->MapId() == _buildingId;
    if (!_isSelectedValidBuilding) {
        return;
    }
    if (IsCameraSetFly || IsCameraSetJump) {
        FlyCameraToTarget();
    }
    HideLookers();
    SetInputState(InputActionType::Drag);
    ApplyInputState();
    jBuildConfirmPanelModel->CancelButtonEnabled().SetValue(false);
    if (jTutorialMapObjects != nullptr) {
        // The marker covers the building's own footprint: a grid size of 3 by 2 is passed on as
        // (3.0, 2.0) at the target position.
        const engine::Vector2Int size = view->GridDimensions();
        jTutorialMapObjects->ShowBuildPlace(
            SectorID, engine::Vector2(_replacePosition.X, _replacePosition.Y),
            engine::Vector2(static_cast<float>(size.x), static_cast<float>(size.y)));
    }
}

// The position flag follows whichever view moved last, which is why the release handler also
// requires the right building to be selected. Pointers stay visible only while the selected target
// building is on its cell.
void ReplaceBuildingTutorialAction::OnMapObjectMoved(fd::MapObjectView* view) {
    if (view == nullptr) {
        return;
    }
    _isValidPosition = SameCell(CellOf(view->GridPosition()), _replacePosition);
    if (!(_isValidPosition && _isSelectedValidBuilding && view->MapId() == _buildingId)) {
        HideLookers();
    }
}

// A release elsewhere changes nothing, and the player can go on dragging and try again.
void ReplaceBuildingTutorialAction::OnReleaseTouch() {
    if (!_isValidPosition || !_isSelectedValidBuilding) {
        return;
    }
    // Dropped before the panel is looked up, so the accept button is highlighted at most once per
    // activation. If no panel is found, only the highlight is lost: the step still completes
    // through OnConstructConfirmed.
    m_release.Disconnect();
    ui::Button* accept = MoveAcceptButton();
    if (accept == nullptr) {
        Logging::LogWarning(LoggingChannel::Tutorial, "[Tutorial] No confirm panel to point at for the move");
        return;
    }
    SwitchHighlight(&accept->GetGameObject(), true, fd::VeilParams());
}

// Casting a null view gives null, so a panel that isn't active and a view of another class both
// end as a null result. Callers must test for it.
ui::Button* ReplaceBuildingTutorialAction::MoveAcceptButton() const {
    // The build confirm panel confirms a move for now.
    auto* panel =
        dynamic_cast<BuildConfirmPanelView*>(jUIManager->GetActiveView(typeid(IBuildConfirmPanelView)));
    return panel != nullptr ? panel->AcceptButton() : nullptr;
}

// The confirm signal alone ends the step; the selection and position flags serve the pointers and
// the highlight. The dialog panel is asked to hide before completion.
void ReplaceBuildingTutorialAction::OnConstructConfirmed() {
    if (IsCompleted) {
        return;
    }
    jHideWindowSignal->Dispatch(typeid(IDialogPanelView));
    HideLookers();
    DoCompleteAction(false);
}

void ReplaceBuildingTutorialAction::Deactivate() {
    TutorialAction::Deactivate();
    jCitySectorService->SetDragLimits(std::nullopt);
    // Assigning an empty group releases the selection, move and confirm connections together. The
    // release connection lives outside the group and needs its own call.
    m_listeners = signals::ConnectionGroup();
    m_release.Disconnect();
}

// --- RepairBuildingTutorialAction ---

void RepairBuildingTutorialAction::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jSignalOnBuildingRepaired);
}

bool RepairBuildingTutorialAction::PreActivateIsCompletedCheck() {
    if (TutorialAction::PreActivateIsCompletedCheck()) {
        return true;
    }
    const auto building = jGameManager->FindMapObjectByTypeId<IMapBuilding>(MapObjectTypeToRepair.Value());
    // An unlocked building counts as repaired. If no building of the type is found, the result is
    // false and the action waits for the signal.
    return building != nullptr && !building->IsLocked();
}

void RepairBuildingTutorialAction::Activate() {
    TutorialAction::Activate();
    if (!IsCompleted) {
        m_repaired =
            jSignalOnBuildingRepaired->AddListener(this, &RepairBuildingTutorialAction::OnRepairBuilding);
    }
}

// Only the type is compared and the map id is ignored, so repairing any building of that type
// completes the step.
void RepairBuildingTutorialAction::OnRepairBuilding(Id<IMapObjectType> type, Id<IMapObject> /*mapId*/) {
    if (type == MapObjectTypeToRepair && !IsCompleted) {
        m_repaired.Disconnect();
        DoCompleteAction(false);
    }
}

void RepairBuildingTutorialAction::Deactivate() {
    TutorialAction::Deactivate();
    m_repaired.Disconnect();
}

// --- TutorialActionPlaceBuilding ---

void TutorialActionPlaceBuilding::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jConstructionController)(jSignalMoveMapObjectView);
}

// The question goes to the construction controller and concerns whatever is being placed now. No
// type, sector or cell is compared in this action.
bool TutorialActionPlaceBuilding::PreActivateIsCompletedCheck() {
    return TutorialAction::PreActivateIsCompletedCheck() ||
           jConstructionController->IsConstructionAvailable();
}

void TutorialActionPlaceBuilding::Activate() {
    TutorialAction::Activate();
    if (!IsCompleted) {
        m_move = jSignalMoveMapObjectView->AddListener(this, &TutorialActionPlaceBuilding::OnMapObjectMove);
    }
}

// The move signal serves only as a prompt to ask the controller again, which is why its arguments
// are unused.
void TutorialActionPlaceBuilding::OnMapObjectMove(engine::Vector2Int /*cell*/,
                                                  const std::shared_ptr<IMapObject>& /*model*/,
                                                  const std::function<void()>& /*done*/) {
    if (!IsCompleted && jConstructionController->IsConstructionAvailable()) {
        DoCompleteAction(false);
    }
}

// Overridden so that the move listener is gone before the base completion runs, whether the step
// is completed or cancelled, and whoever makes the call.
void TutorialActionPlaceBuilding::DoCompleteAction(bool isCancel) {
    m_move.Disconnect();
    TutorialAction::DoCompleteAction(isCancel);
}

void TutorialActionPlaceBuilding::Deactivate() {
    TutorialAction::Deactivate();
    m_move.Disconnect();
}

// --- TutorialActionStartPlaceBuilding ---

void TutorialActionStartPlaceBuilding::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jSignalMoveMapObjectView)(jSignalOnReleaseTouch);
}

// The sector arrives as a plain number and is cast without a range check, so callers must pass a
// value of BusinessSectorsTypes. A mapPosition of (0, 0) accepts any cell.
TutorialActionStartPlaceBuilding& TutorialActionStartPlaceBuilding::Set(int sectorType, int buildingTypeId,
                                                                        Vector2F mapPosition) {
    _sectorType =
        BusinessSectorExtensions::GetBusinessSectorId(static_cast<BusinessSectorsTypes>(sectorType));
    _buildingTypeId = buildingTypeId;
    _position = mapPosition;
    return *this;
}

void TutorialActionStartPlaceBuilding::Activate() {
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    m_listeners +=
        jSignalMoveMapObjectView->AddListener(this, &TutorialActionStartPlaceBuilding::OnMapObjectMove);
    m_listeners +=
        jSignalOnReleaseTouch->AddListener(this, &TutorialActionStartPlaceBuilding::OnTouchReleased);
}

// Pointers are hidden before any filtering, so even a drag of the wrong building removes them. The
// null test precedes the reads of the model.
void TutorialActionStartPlaceBuilding::OnMapObjectMove(engine::Vector2Int cell,
                                                       const std::shared_ptr<IMapObject>& model,
                                                       const std::function<void()>& /*done*/) {
    HideLookers();
    if (IsCompleted || model == nullptr || model->SectorId() != _sectorType ||
        model->ObjectTypeID().Value() != _buildingTypeId) {
        return;
    }
    // With a target of (5, 3), a drag over (5, 4) has a squared distance of 1 and the wait goes
    // on. Whether building is allowed there is not asked, since this step only needs the drag to
    // reach the cell.
    if (NeedCheckBuildingPosition() && !SameCell(CellOf(cell), _position)) {
        return;
    }
    m_listeners = signals::ConnectionGroup();
    DoCompleteAction(false);
}

void TutorialActionStartPlaceBuilding::Deactivate() {
    TutorialAction::Deactivate();
    m_listeners = signals::ConnectionGroup();
}

// --- TutorialActionStartBuildBuilding ---

void TutorialActionStartBuildBuilding::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jSignalOnBuildStartedVerified);
}

// One existing building of one listed type is enough. With an empty list neither this test nor
// OnBuildStarted can match, so fill MapObjectTypesNeedToBuild before the check.
bool TutorialActionStartBuildBuilding::PreActivateIsCompletedCheck() {
    if (TutorialAction::PreActivateIsCompletedCheck()) {
        return true;
    }
    return std::any_of(MapObjectTypesNeedToBuild.begin(), MapObjectTypesNeedToBuild.end(),
                       [this](Id<IMapObjectType> type) {
                           return jGameManager->FindMapObjectByTypeId<IMapObject>(type.Value()) != nullptr;
                       });
}

void TutorialActionStartBuildBuilding::Activate() {
    TutorialAction::Activate();
    if (!IsCompleted) {
        m_started = jSignalOnBuildStartedVerified->AddListener(
            this, &TutorialActionStartBuildBuilding::OnBuildStarted);
    }
}

// Ignores starts of types outside the list and keeps listening, so several unrelated constructions
// may begin before the step ends.
void TutorialActionStartBuildBuilding::OnBuildStarted(const std::shared_ptr<IMapObject>& mapObject) {
    if (IsCompleted || mapObject == nullptr) {
        return;
    }
    if (std::find(MapObjectTypesNeedToBuild.begin(), MapObjectTypesNeedToBuild.end(),
                  mapObject->ObjectTypeID()) != MapObjectTypesNeedToBuild.end()) {
        DoCompleteAction(false);
    }
}

// Releases the listener ahead of the base completion, so a further build start can't reach the
// handler while the step is closing.
void TutorialActionStartBuildBuilding::DoCompleteAction(bool isCancel) {
    m_started.Disconnect();
    TutorialAction::DoCompleteAction(isCancel);
}

void TutorialActionStartBuildBuilding::Deactivate() {
    TutorialAction::Deactivate();
    m_started.Disconnect();
}

// --- WaitFinishConstructionTutorialAction ---

void WaitFinishConstructionTutorialAction::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jSignalOnMapObjectBuildFinished)(jMapObjectAddedSignal);
}

WaitFinishConstructionTutorialAction& WaitFinishConstructionTutorialAction::InitConstructionData(
    int sectorType, int buildingTypeId, Vector2F constructionPosition) {
    _sectorType = static_cast<BusinessSectorsTypes>(sectorType);
    _buildingTypeId = buildingTypeId;
    _position = constructionPosition;
    return *this;
}

// The sector is stored as an enum value and converted at each comparison, unlike in the placing
// actions. With _position at (0, 0), sector and type alone decide.
bool WaitFinishConstructionTutorialAction::Matches(const IMapObject& mapObject) const {
    if (mapObject.SectorId() != BusinessSectorExtensions::GetBusinessSectorId(_sectorType) ||
        mapObject.ObjectTypeID().Value() != _buildingTypeId) {
        return false;
    }
    return IsNoCell(_position) || mapObject.MapPosition() == _position;
}

bool WaitFinishConstructionTutorialAction::IsMapObjectConstructed(
    const std::shared_ptr<IMapObject>& mapObject) const {
    return mapObject != nullptr && Matches(*mapObject) && mapObject->IsVerificated();
}

// If a building of the type exists, it alone decides the result, and the base check is asked only
// when none is found. A building still under construction therefore gives false here.
bool WaitFinishConstructionTutorialAction::PreActivateIsCompletedCheck() {
    if (const auto first = jGameManager->FindMapObjectByTypeId<IMapObject>(_buildingTypeId)) {
        return IsMapObjectConstructed(first);
    }
    return TutorialAction::PreActivateIsCompletedCheck();
}

void WaitFinishConstructionTutorialAction::Activate() {
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    // Tests again after the base activation, because a building confirmed by now may send no
    // further signal and the step would wait on. A null search result is allowed and counts as not
    // constructed.
    if (IsMapObjectConstructed(jGameManager->FindMapObjectByTypeId<IMapObject>(_buildingTypeId))) {
        DoCompleteAction(false);
        return;
    }
    m_listeners += jSignalOnMapObjectBuildFinished->AddListener(
        this, &WaitFinishConstructionTutorialAction::OnMapObjectBuildFinished);
    m_listeners += jMapObjectAddedSignal->AddListener(
        this, &WaitFinishConstructionTutorialAction::OnMapObjectAddedFinished);
}

// Splits finished buildings in two. A match still lacking confirmation is remembered and polled;
// anything else goes to Check, which itself rejects null, foreign buildings and a completed step.
void WaitFinishConstructionTutorialAction::OnMapObjectBuildFinished(
    const std::shared_ptr<IMapObject>& mapObject) {
    if (mapObject != nullptr && !IsCompleted && Matches(*mapObject) && !mapObject->IsVerificated()) {
        // Finished here, still to be confirmed by the server.
        m_pending = mapObject;
        // A second finish report replaces the remembered building but must not add a second frame
        // listener, so the running poll is reused.
        if (!m_pendingPoll.IsConnected()) {
            m_pendingPoll = jFrameHooks->OnPhase(engine::FramePhase::Update)
                                .AddListener(this, &WaitFinishConstructionTutorialAction::OnPendingFrame);
        }
        return;
    }
    Check(mapObject);
}

// The building is held weakly, so waiting does not keep it alive. If it disappears, only the
// polling stops; the build and add signals stay connected and another matching building can still
// end the step.
void WaitFinishConstructionTutorialAction::OnPendingFrame(const engine::FrameTime& /*time*/) {
    const std::shared_ptr<IMapObject> pending = m_pending.lock();
    if (pending == nullptr) {
        m_pendingPoll.Disconnect();
        return;
    }
    if (pending->IsVerificated()) {
        m_pendingPoll.Disconnect();
        // Check repeats the full match. For example, a building reported unconfirmed is polled
        // each update, and on the first one where IsVerificated is true it passes here and
        // completes the step.
        Check(pending);
    }
}

void WaitFinishConstructionTutorialAction::OnMapObjectAddedFinished(
    engine::Vector2Int /*cell*/, const std::shared_ptr<IMapObject>& mapObject,
    const std::function<void()>& /*done*/) {
    Check(mapObject);
}

// The build signal, the add signal and the frame poll all end here. Both kinds of connection are
// released before completion, so no other source can report the same building during it.
void WaitFinishConstructionTutorialAction::Check(const std::shared_ptr<IMapObject>& mapObject) {
    if (IsCompleted || !IsMapObjectConstructed(mapObject)) {
        return;
    }
    m_listeners = signals::ConnectionGroup();
    m_pendingPoll.Disconnect();
    DoCompleteAction(false);
}

void WaitFinishConstructionTutorialAction::Deactivate() {
    TutorialAction::Deactivate();
    // A wait left before its building was built hears nothing more.
    m_listeners = signals::ConnectionGroup();
    m_pendingPoll.Disconnect();
}

// --- TutorialActionSkipConstructionTime ---

void TutorialActionSkipConstructionTime::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jSignalOnMapObjectViewTap)(jSignalOnFastFinishButtonActivated)(jSignalOnShownPanel)(jSignalOnMapObjectBuildFinished)(jPopupOpenedSignal)(jHideWindowSignal);
}

// The null pointer is cast so that the call names a GameObject overload of the base Init. No
// target is known yet; Activate highlights the building once its view has been found.
void TutorialActionSkipConstructionTime::Init(int buildingTypeId, bool needArrow) {
    _buildingTypeId = buildingTypeId;
    _needArrow = needArrow;
    TutorialAction::Init(static_cast<engine::GameObject*>(nullptr), true, fd::VeilParams());
    IsBuildingsNotInteractable = true;
}

// Besides answering, this fills _model and _mapObjectView, which Activate reads before it calls
// the base activation, so the check has to run first. A missing model or view is logged and
// reported as done, so the tutorial moves on instead of waiting for a building that can't be
// tapped.
bool TutorialActionSkipConstructionTime::PreActivateIsCompletedCheck() {
    if (TutorialAction::PreActivateIsCompletedCheck()) {
        return true;
    }
    _model = jGameManager->FindMapObjectByTypeId<IMapBuilding>(_buildingTypeId);
    if (_model == nullptr) {
        Logging::LogWarning(LoggingChannel::Tutorial, "There is no map object model with building type id: " +
                                                          std::to_string(_buildingTypeId));
        return true;
    }
    if (_model->IsConstructed()) {
        return true;
    }
    _mapObjectView = jGameManager->GetMapObjectView(std::static_pointer_cast<IMapObject>(_model));
    if (_mapObjectView.Get() == nullptr) {
        Logging::LogWarning(LoggingChannel::Tutorial, "There is not map object view with building type id: " +
                                                          std::to_string(_buildingTypeId));
        return true;
    }
    return false;
}

// The stored model or view can be absent, for instance when the base check returned true before
// the lookup. The base activation still runs then, and the step is completed unless that has
// already happened.
void TutorialActionSkipConstructionTime::Activate() {
    fd::MapObjectView* view = _mapObjectView.Get();
    if (_model == nullptr || view == nullptr) {
        Logging::LogWarning(LoggingChannel::Tutorial, "There is no map object model with building type id: " +
                                                          std::to_string(_buildingTypeId));
        TutorialAction::Activate();
        if (!IsCompleted) {
            DoCompleteAction(false);
        }
        return;
    }
    // The camera target and InteractableBuilding are in place before the base activation runs;
    // keep this order.
    SetCamera(std::static_pointer_cast<IMapObject>(_model), true);
    InteractableBuilding = view;
    TutorialAction::Activate();
    if (IsCompleted) {
        return;
    }
    // The settings are kept in a field because the speed-up button is later highlighted with the
    // same pointer mode as the building.
    _veilParams = fd::VeilParams();
    _veilParams.PointerMode = _needArrow ? PointerMode::Tap : PointerMode::Invisible;
    SwitchHighlight(&view->GetGameObject(), true, _veilParams);
    m_listeners +=
        jSignalOnMapObjectViewTap->AddListener(this, &TutorialActionSkipConstructionTime::OnMapObjectViewTap);
    m_listeners += jSignalOnFastFinishButtonActivated->AddListener(
        this, &TutorialActionSkipConstructionTime::OnFastFinishButtonActivated);
    // Listens to shown panels for the whole activation, whereas the popup signal is joined only
    // after the building has been tapped. Both lead to OnPopupOpened.
    m_listeners += jSignalOnShownPanel->AddListener(this, &TutorialActionSkipConstructionTime::OnPopupOpened);
    m_listeners += jSignalOnMapObjectBuildFinished->AddListener(
        this, &TutorialActionSkipConstructionTime::OnMapObjectBuildFinished);
}

void TutorialActionSkipConstructionTime::OnMapObjectViewTap(fd::MapObjectView* view) {
    fd::MapObjectView* target = _mapObjectView.Get();
    if (target == nullptr || view != target) {
        return;
    }
    jHideWindowSignal->Dispatch(typeid(IDialogPanelView));
    // Repeated taps must not stack listeners, so a new one is added only when none is connected.
    // The lambda passes the popup on as the UIPanelView that the handler expects.
    if (!m_popupOpened.IsConnected()) {
        m_popupOpened =
            jPopupOpenedSignal->AddListener([this](BasePopupView* popup) { OnPopupOpened(popup); });
    }
    target->Interactable = false;
    SetInputState(InputActionType::None);
    ApplyInputState();
}

void TutorialActionSkipConstructionTime::OnFastFinishButtonActivated(IMapObjectView* view) {
    fd::MapObjectView* target = _mapObjectView.Get();
    // Both pointers are compared as IMapObjectView, so the view is converted to that base first.
    // Buttons on other buildings are ignored.
    if (target == nullptr || view != static_cast<IMapObjectView*>(target)) {
        return;
    }
    // The button is reached through the view's progress bar component and its bar. Any link may be
    // null, and all such cases end in the one warning below, leaving the current highlight as it
    // is.
    auto* component = target->FindComponent<MapObjectProgressBarComponent>();
    auto* bar = component != nullptr
                    ? dynamic_cast<ConstructionProgressBar*>(component->ConstructionProgressBar())
                    : nullptr;
    engine::GameObject* button = bar != nullptr ? bar->SpeedUpButton() : nullptr;
    if (button == nullptr) {
        Logging::LogWarning(LoggingChannel::Tutorial,
                            "[Tutorial] The construction bar shows no speed-up button");
        return;
    }
    SwitchHighlight(button, true, _veilParams);
}

// The cast filters out a null panel and any other kind of panel. For a purchase popup the click is
// dispatched on its yes button, so that button's own listeners carry out the purchase.
void TutorialActionSkipConstructionTime::OnPopupOpened(UIPanelView* panel) {
    auto* popup = dynamic_cast<PurchaseByPremiumPopupView*>(panel);
    if (popup == nullptr) {
        return;
    }
    if (ui::Button* yes = popup->YesButton()) {
        yes->OnClick().Dispatch();
    }
    // Drops only the listener added by the tap. The one on shown panels stays until Deactivate.
    m_popupOpened.Disconnect();
}

// Compares object identity, not type: only the very model stored by the check before activation
// ends the step, and another building of the same type does not. Server confirmation is not
// awaited here.
void TutorialActionSkipConstructionTime::OnMapObjectBuildFinished(
    const std::shared_ptr<IMapObject>& mapObject) {
    if (IsCompleted || mapObject == nullptr || mapObject.get() != static_cast<IMapObject*>(_model.get())) {
        return;
    }
    DoCompleteAction(false);
}

void TutorialActionSkipConstructionTime::Deactivate() {
    TutorialAction::Deactivate();
    m_listeners = signals::ConnectionGroup();
    // This connection is outside the group and must be released too; otherwise a purchase popup
    // opened after the step could still be confirmed on the player's behalf.
    m_popupOpened.Disconnect();
}

}  // namespace fd
