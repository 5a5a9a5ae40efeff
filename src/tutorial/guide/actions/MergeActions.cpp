/*
 * Runs three drag lessons of the tutorial: merging one placed building into another, merging a
 * building dragged out of the shop tooltip, and dropping an object on a target. Activation runs
 * the shared step first and goes no further if that completed the action or the action is not
 * guiding. After that it narrows input, locks the buildings, puts up a drag pointer and connects
 * signals. The two lessons that start from a placed object first wait until it has a normal map
 * id, then choose between a hold stage and a direct drag. The signals that end a lesson lead to
 * its Finish, which disconnects, restores the HUD buttons and completes the action. Deactivate
 * clears the flags set on shared services, including some that Finish leaves set.
 */
#include "tutorial/guide/actions/MergeActions.h"

#include <typeinfo>

#include "city/mapobjects/MapBuilding.h"
#include "city/merge/IDragAndDropService.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalDragRuinRequirement.h"
#include "contracts/camera/SignalOnRestartToOriginalPosition.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/TimersData.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/ui/hud/IBuildConfirmPanelView.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "contracts/ui/popups/PopupSignals.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "player/RewardSignals.h"
#include "trade/DraggableBuyBuilding.h"
#include "tutorial/guide/actions/AttentionActions.h"
#include "tutorial/guide/core/TutorialLookAtPanels.h"
#include "tutorial/guide/core/TutorialPanelsProvider.h"
#include "ui/framework/PanelOpenedSignals.h"
#include "ui/framework/widgets/ConstructionTimeBar.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "ui/panels/BuyBuildingTooltip.h"
#include "ui/popups/NotEnoughMoneyPopupView.h"
#include "ui/popups/NotEnoughResourcesPopupView.h"
#include "views/map/MapViewSignals.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {
namespace {

// The two merge lines and the two deposit lines are handed over as plain pointers, and the second
// of each pair is kept by a per-frame listener. They must therefore stay string literals or other
// storage that outlives the wait.
constexpr const char* kMergeWaitsForId =
    "-------ConstructMapObject-> OnMergeCompleted Map Id < 0. Listening for a normal id...";
constexpr const char* kMergeGotId = "-------ConstructMapObject-> OnMergeCompleted Normal id obtained!";
constexpr const char* kDepositWaitsForId =
    "-------ConstructMapObject-> OnDepositCompleted Map Id < 0. Listening for a normal id...";
constexpr const char* kDepositGotId = "-------ConstructMapObject-> OnDeposit Normal id obtained!";

// Missing resources and missing money are treated alike by both merge lessons. A null popup, or
// one of another kind, is not a shortage and leaves the lesson running.
bool IsShortagePopup(const BasePopupView* popup) {
    return popup != nullptr && (dynamic_cast<const NotEnoughResourcesPopupView*>(popup) != nullptr ||
                                dynamic_cast<const NotEnoughMoneyPopupView*>(popup) != nullptr);
}

// The timer bar of a building's shown attention; null when it shows none.
ConstructionTimeBar* MergeTimeBarOf(const fd::MapObjectView* view) {
    BuildingStatesAttentionView* attention = view != nullptr ? ShownAttentionOf(*view) : nullptr;
    return attention != nullptr ? attention->FindTimeBar() : nullptr;
}

// The general tutorial may be absent, so the null check lives here rather than at the callers.
// They pass the building that takes part in the merge while a lesson runs, and null when it is
// deactivated.
void SetMergeExceptView(IGeneralTutorial* tutorial, fd::MapObjectView* view) {
    if (tutorial != nullptr) {
        tutorial->IsMergeAbilityDeactivatedExceptView(view);
    }
}

// Resolves the reference at the moment of the call and gives null once the view is gone. The
// result is a plain pointer, so callers ask again whenever they set up a pointer instead of
// keeping an old one.
engine::GameObject* SceneObjectOf(const engine::ObjectRef<fd::MapObjectView>& view) {
    fd::MapObjectView* live = view.Get();
    return live != nullptr ? &live->GetGameObject() : nullptr;
}

}  // namespace

// An id counts as normal when it is not negative and differs from the object's type id. With type
// id 120, map ids -5 and 120 are both refused, while 37 is accepted. A view without a model or
// without an id is refused too, so the lessons wait instead of starting on it.
bool HasNormalMapId(const fd::MapObjectView& view) {
    const std::shared_ptr<IMapObject> model = view.MapObjectModel();
    const std::optional<Id_IMapObject> mapId = view.MapId();
    if (model == nullptr || !mapId) {
        return false;
    }
    return mapId->Value() >= 0 && mapId->Value() != model->ObjectTypeID().Value();
}

// --- MapObjectDragLessonAction ---

void MapObjectDragLessonAction::HideLookersAndWaitForNormalMapID(const char* waitLine, const char* gotLine) {
    // Input is switched off, the buildings are locked and the pointer is hidden before the wait
    // begins, so the player is not led into a drag while the object still lacks its id.
    SetInputState(InputActionType::None);
    ApplyInputState();
    SetAllBuildingsInteractable(false);
    HideLookers();
    Logging::LogWarning(LoggingChannel::Debug, waitLine);
    // Checks the object again on each Update phase. While it exists without a normal id the
    // listener returns and stays connected; otherwise it disconnects itself before going on, so
    // OnNormalMapId is called once per wait. StopWaitingForNormalId is called from Finish and
    // Deactivate to end the wait early.
    m_normalIdWait = jFrameHooks->OnPhase(engine::FramePhase::Update)
                         .AddListener([this, gotLine](const engine::FrameTime&) {
                             const fd::MapObjectView* dragged = MapObjectView.Get();
                             if (dragged != nullptr && !HasNormalMapId(*dragged)) {
                                 return;
                             }
                             // Once the object is gone the activation goes no further.
                             m_normalIdWait.Disconnect();
                             if (dragged != nullptr) {
                                 Logging::LogWarning(LoggingChannel::Debug, gotLine);
                                 OnNormalMapId();
                             }
                         });
}

// An instance index above 0 starts with the hold stage; 0, a negative index or a missing model
// goes straight to the drag. For example, index 2 asks for a long tap first and index 0 does not.
// ActivateHold puts up the pointer itself, but ActivateDragFromObjectToObject does not, hence the
// extra UpdateLookController call on the direct path.
void MapObjectDragLessonAction::ContinueActivation() {
    const fd::MapObjectView* dragged = MapObjectView.Get();
    const std::shared_ptr<IMapObject> model = dragged != nullptr ? dragged->MapObjectModel() : nullptr;
    if (model != nullptr && model->InstanceIndex() > 0) {
        ActivateHold();
        return;
    }
    ActivateDragFromObjectToObject();
    UpdateLookController();
}

// --- MergeMapObjectsTutorialAction ---

void MergeMapObjectsTutorialAction::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jMergeService)(jTimerService)(jSignalMergeCompleted)(jOnHudButtonsIsClickableSignal)(jSignalSetActiveConstructConfirmUI)(jPopupOpenedSignal)(jSignalOnRestartToOriginalPosition)(jSignalAttentionButtonClearActive)(jSignalOnLongTapMapObjectView)(jSignalOnCloseConstractInView)(jSignalSwitchVisibleCharacter);
}

void MergeMapObjectsTutorialAction::Activate() {
    TutorialAction::Activate();
    if (IsCompleted || !IsGuiding()) {
        return;
    }
    // The property may be absent. In free play the swipe lock is released, otherwise it is set;
    // Finish sets it to true in both cases, which ends the freedom given here.
    if (rx::ReactiveProperty<bool>* lock = jGameCameraModel->IsNeedToLockSwipeProperty()) {
        lock->SetValue(!FreePlay);
    }
    if (FreePlay) {
        jTutorialPanelsProvider->SetLockRayCast(false, true);
    }
    // Locked step data makes the start of the merge timer enough to complete the lesson; see
    // Timerstarted. Without data the flag is false and the lesson waits for a later sign of the
    // merge.
    _skipWaitTimer = Data && Data->Locked;
    jSignalSetActiveConstructConfirmUI->Dispatch(false);
    fd::MapObjectView* source = MapObjectView.Get();
    if (source == nullptr) {
        Logging::LogWarning(LoggingChannel::Tutorial,
                            "[Tutorial] The building to merge is gone: the merge lesson waits for its step");
        return;
    }
    if (!HasNormalMapId(*source)) {
        HideLookersAndWaitForNormalMapID(kMergeWaitsForId, kMergeGotId);
        return;
    }
    ContinueActivation();
    // These listeners have a group of their own because they must survive the change from hold to
    // drag and back, while ListenToStage empties the stage group at each change.
    m_activationListeners +=
        jPopupOpenedSignal->AddListener(this, &MergeMapObjectsTutorialAction::OnNotEnoughPopup);
    m_activationListeners += jSignalOnRestartToOriginalPosition->AddListener(
        this, &MergeMapObjectsTutorialAction::OnRestartToOriginalPosition);
    m_activationListeners += jSignalSwitchVisibleCharacter->AddListener(
        this, &MergeMapObjectsTutorialAction::OnCharacterDiscovered);
}

// Emptying the group first keeps a handler from being connected twice when the lesson moves from
// hold to drag or is sent back to hold. It also drops the long tap listener on entering the drag.
// The timer event may be null, and then the lesson relies on the other signals.
void MergeMapObjectsTutorialAction::ListenToStage() {
    m_stageListeners.DisconnectAll();
    if (ITimerService::NewTimerStartedEvent* started = jTimerService->NewTimerStarted()) {
        m_stageListeners += started->AddListener(this, &MergeMapObjectsTutorialAction::Timerstarted);
    }
    m_stageListeners += jSignalAttentionButtonClearActive->AddListener(
        this, &MergeMapObjectsTutorialAction::OnActiveButtonMerge);
    m_stageListeners +=
        jSignalMergeCompleted->AddListener(this, &MergeMapObjectsTutorialAction::OnMergeCompleted);
}

void MergeMapObjectsTutorialAction::ActivateHold() {
    m_stage = Stage::Hold;
    SetInputState(InputActionType::LongTap | InputActionType::Drag);
    ApplyInputState();
    SetAllBuildingsInteractable(false);
    // Comes after the call that locks all buildings, which would otherwise undo it. The source is
    // thus the building the player can hold and drag.
    if (fd::MapObjectView* source = MapObjectView.Get()) {
        source->Interactable = true;
    }
    SetMergeExceptView(jGeneralTutorial, MapObjectViewToMerge.Get());
    ListenToStage();
    // Must follow ListenToStage, which would disconnect it again. It belongs to the hold stage
    // alone.
    m_stageListeners +=
        jSignalOnLongTapMapObjectView->AddListener(this, &MergeMapObjectsTutorialAction::OnMapObjectViewHold);
    UpdateLookController();
}

void MergeMapObjectsTutorialAction::OnMapObjectViewHold(int /*time*/, engine::Vector3 /*position*/,
                                                        fd::MapObjectView* view) {
    // A long tap on another building, or one reported after the drag stage has begun, is ignored.
    // Without the stage check a repeated report would set up the drag again.
    if (IsCompleted || m_stage != Stage::Hold || view == nullptr || view != MapObjectView.Get()) {
        return;
    }
    view->Interactable = true;
    ActivateDragFromObjectToObject();
}

// Reached from a long tap or directly from ContinueActivation. Input is narrowed from long tap and
// drag to drag alone, and merging is allowed again before the merge service is told that a drag
// begins. After a long tap the pointer from the hold stage stays as it was, since this method does
// not set it.
void MergeMapObjectsTutorialAction::ActivateDragFromObjectToObject() {
    m_stage = Stage::Drag;
    if (jGeneralTutorial != nullptr) {
        jGeneralTutorial->IsMergeAbilityDeactivated(false);
    }
    SetInputState(InputActionType::Drag);
    ApplyInputState();
    SetAllBuildingsInteractable(false);
    if (fd::MapObjectView* source = MapObjectView.Get()) {
        source->Interactable = true;
    }
    ListenToStage();
    IsLookerCollidersActive = true;
    jOnHudButtonsIsClickableSignal->Dispatch(false);
    jMergeService->OnDragBegin();
    jBuildConfirmPanelModel->IsInBuildingTutorial(true);
    // A lesson that started with a dummy object leaves the confirm panel's view flag untouched;
    // otherwise the view is disabled for the drag. Deactivate resets the flag either way.
    if (!DidStartWithDummyObject) {
        jBuildConfirmPanelModel->DisableView(true);
    }
}

// Serves both the hold and the drag stage, so the player sees the same hand moving towards the
// second building. If that building is gone, the drag target is null.
void MergeMapObjectsTutorialAction::UpdateLookController() {
    VeilParams.PointerMode = fd::PointerMode::Drag;
    VeilParams.PointerType = TutorialPointerType::Hand;
    VeilParams.DragTargetObject = SceneObjectOf(MapObjectViewToMerge);
    SetLookController();
}

// Timers of other types are ignored. When a merge timer starts, a lesson with _skipWaitTimer
// completes at once; otherwise just the pointer goes away and the listeners stay connected, so the
// finished merge or an active clear button can still complete it.
void MergeMapObjectsTutorialAction::Timerstarted(const TimersData& data,
                                                 const std::shared_ptr<ITimer>& /*timer*/, int /*mapId*/) {
    if (IsCompleted || data.TimerType != TimerType::MergeTimer) {
        return;
    }
    if (_skipWaitTimer) {
        Finish();
        return;
    }
    HideLookers();
}

void MergeMapObjectsTutorialAction::OnMergeCompleted(const std::shared_ptr<MapBuilding>& /*building*/) {
    if (!IsCompleted) {
        Finish();
    }
}

// The time bar may belong to either building of the pair, so the source is asked first and the
// second building next. A bar whose clear button is missing or not interactable changes nothing,
// and the lesson goes on waiting for another signal.
void MergeMapObjectsTutorialAction::OnActiveButtonMerge() {
    if (IsCompleted) {
        return;
    }
    ConstructionTimeBar* bar = MergeTimeBarOf(MapObjectView.Get());
    if (bar == nullptr) {
        bar = MergeTimeBarOf(MapObjectViewToMerge.Get());
    }
    if (bar == nullptr) {
        Logging::LogError(LoggingChannel::Tutorial, "Some strange behaviour while merge in tutorial");
        return;
    }
    const ui::Button* clear = bar->ButtonClear();
    if (clear != nullptr && clear->IsInteractable()) {
        Finish();
    }
}

void MergeMapObjectsTutorialAction::OnCharacterDiscovered(int characterId) {
    if (IsCompleted) {
        return;
    }
    const fd::MapObjectView* source = MapObjectView.Get();
    // The cast gives null for a source that is not a building, and such a source cannot match. A
    // character of another building does not end the lesson.
    const auto building =
        source != nullptr ? std::dynamic_pointer_cast<IMapBuilding>(source->MapObjectModel()) : nullptr;
    if (building != nullptr && building->CharacterId() == characterId) {
        Finish();
    }
}

void MergeMapObjectsTutorialAction::OnNotEnoughPopup(BasePopupView* popup) {
    // The lesson counts the merge as done: the player is not made to pay.
    if (!IsCompleted && IsShortagePopup(popup)) {
        Finish();
    }
}

// A drag that was broken off sends the lesson back to the hold stage, even if it had started with
// a direct drag. ActivateHold replaces the stage listeners and puts the pointer up again, while
// the activation listeners stay, so this can happen repeatedly.
void MergeMapObjectsTutorialAction::OnRestartToOriginalPosition() {
    if (IsCompleted) {
        return;
    }
    jSignalOnCloseConstractInView->Dispatch();
    ActivateHold();
}

// Listeners go first, so signals raised by the calls below cannot lead back into the handlers. The
// action is completed last, when the HUD buttons, the swipe lock and the ray cast lock already
// have their final values.
void MergeMapObjectsTutorialAction::Finish() {
    StopWaitingForNormalId();
    m_stageListeners.DisconnectAll();
    m_activationListeners.DisconnectAll();
    m_stage = Stage::None;
    jOnHudButtonsIsClickableSignal->Dispatch(true);
    if (rx::ReactiveProperty<bool>* lock = jGameCameraModel->IsNeedToLockSwipeProperty()) {
        lock->SetValue(true);
    }
    jTutorialPanelsProvider->SetLockRayCast(true, false);
    DoCompleteAction(false);
}

void MergeMapObjectsTutorialAction::Deactivate() {
    TutorialAction::Deactivate();
    // Finish does not touch the merge exception or the confirm panel flags, so they are cleared
    // here, also when the lesson ends without having been finished.
    SetMergeExceptView(jGeneralTutorial, nullptr);
    // A wait for the source's id that has not ended does nothing from now on.
    StopWaitingForNormalId();
    m_stageListeners.DisconnectAll();
    m_activationListeners.DisconnectAll();
    m_stage = Stage::None;
    jBuildConfirmPanelModel->IsInBuildingTutorial(false);
    jBuildConfirmPanelModel->DisableView(false);
    _skipWaitTimer = false;
}

// --- MergeFromMinishopTutorialAction ---

void MergeFromMinishopTutorialAction::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jMergeService)(jTimerService)(jConstructionController)(jSignalMergeCompleted)(jOnHudButtonsIsClickableSignal)(jSignalSetActiveConstructConfirmUI)(jPopupOpenedSignal)(jSignalOnRestartToOriginalPosition)(jSignalAttentionButtonClearActive)(jSignalOnResetMergeFromMinishop)(jSignalCloseBuildingConfirmPanel)(jSignalOnConstructControllerChangeState)(jWindowOpenedSignal);
}

// Finds the object the pointer starts from: the draggable card of a tooltip or, when it has none,
// its buy button. A tooltip active in the scene wins. If there is none, the method changes state:
// it stores the target and has it tapped through FocusOnMapObjectSwipe, then searches again with
// the flag set to true. The result is null if that search finds nothing.
engine::GameObject* MergeFromMinishopTutorialAction::FindDragOrigin(fd::MapObjectView* target) {
    const auto originOf = [](const BuyBuildingTooltip& tooltip) -> engine::GameObject* {
        if (auto* card = tooltip.GetGameObject().GetComponentInChildren<DraggableBuyBuilding>(true)) {
            return &card->GetGameObject();
        }
        return tooltip.GetGameObject().FindChild(BuyBuildingTooltip::kBuyButton);
    };
    for (BuyBuildingTooltip* tooltip : jEngine->FindObjectsOfType<BuyBuildingTooltip>(false)) {
        if (tooltip != nullptr && tooltip->GetGameObject().ActiveInHierarchy()) {
            return originOf(*tooltip);
        }
    }
    // FocusOnMapObjectSwipe reads its target from this field, so the assignment must come before
    // the call.
    MapObjectView = target;
    FocusOnMapObjectSwipe();
    const std::vector<BuyBuildingTooltip*> all = jEngine->FindObjectsOfType<BuyBuildingTooltip>(true);
    return !all.empty() && all.front() != nullptr ? originOf(*all.front()) : nullptr;
}

void MergeFromMinishopTutorialAction::Activate() {
    TutorialAction::Activate();
    if (IsCompleted || !IsGuiding()) {
        return;
    }
    _skipWaitTimer = Data && Data->Locked;
    // Timerstarted sets this flag to keep the pointer away. It is cleared here so that an earlier
    // run does not suppress the pointer of this one.
    _hideLookers = false;
    jSignalSetActiveConstructConfirmUI->Dispatch(false);
    m_listeners += jPopupOpenedSignal->AddListener(this, &MergeFromMinishopTutorialAction::OnNotEnoughPopup);
    VeilParams.PointerMode = fd::PointerMode::Drag;
    VeilParams.PointerType = TutorialPointerType::Hand;
    // In this lesson MapObjectView is the building to drop on, not the one being dragged as in
    // MergeMapObjectsTutorialAction.
    VeilParams.DragTargetObject = SceneObjectOf(MapObjectView);
    SetLookController();
    ActivateDragFromButtonToObject();
}

void MergeFromMinishopTutorialAction::ActivateDragFromButtonToObject() {
    if (jGeneralTutorial != nullptr) {
        jGeneralTutorial->IsMergeAbilityDeactivated(false);
    }
    SetInputState(InputActionType::Drag);
    ApplyInputState();
    SetAllBuildingsInteractable(false);
    if (ITimerService::NewTimerStartedEvent* started = jTimerService->NewTimerStarted()) {
        m_listeners += started->AddListener(this, &MergeFromMinishopTutorialAction::Timerstarted);
    }
    m_listeners += jSignalAttentionButtonClearActive->AddListener(
        this, &MergeFromMinishopTutorialAction::OnActiveButtonMerge);
    m_listeners +=
        jSignalMergeCompleted->AddListener(this, &MergeFromMinishopTutorialAction::OnMergeCompleted);
    // Held apart from the group because FocusOnMapObjectSwipe assigns this connection anew. Finish
    // and Deactivate must therefore disconnect it separately.
    m_constructState = jSignalOnConstructControllerChangeState->AddListener(
        this, &MergeFromMinishopTutorialAction::OnConstructControllerChangeState);
    IsLookerCollidersActive = true;
    SetMergeExceptView(jGeneralTutorial, MapObjectView.Get());
    jOnHudButtonsIsClickableSignal->Dispatch(false);
    jMergeService->OnDragBegin();
    jBuildConfirmPanelModel->IsInBuildingTutorial(true);
    jBuildConfirmPanelModel->DisableView(true);
    m_listeners += jWindowOpenedSignal->AddListener(this, &MergeFromMinishopTutorialAction::OnShownWindow);
    m_listeners += jSignalOnRestartToOriginalPosition->AddListener(
        this, &MergeFromMinishopTutorialAction::FocusOnMapObjectSwipe);
    // Has its own connection so that OnShownWindow can drop it while the other listeners go on.
    m_reset = jSignalOnResetMergeFromMinishop->AddListener(
        this, &MergeFromMinishopTutorialAction::OnResetMergeFromMinishop);
}

void MergeFromMinishopTutorialAction::OnConstructControllerChangeState(bool selected) {
    if (!IsCompleted && selected) {
        MoveLookerToMapObjectView(jConstructionController->SelectedObjectView());
    }
}

// Moves the start of the pointer from the shop to the object now being placed. The old pointer is
// hidden even when no new one follows, which is the case for a null view or once the merge timer
// has started.
void MergeFromMinishopTutorialAction::MoveLookerToMapObjectView(fd::MapObjectView* view) {
    HideLookers();
    if (view == nullptr || _hideLookers) {
        return;
    }
    // Uses local parameters instead of the action's VeilParams, which keep the pointer from the
    // shop. SetLookController can then bring that pointer back after a reset.
    TutorialLookAtParameters parameters;
    parameters.Target = &view->GetGameObject();
    parameters.VeilParams.PointerMode = fd::PointerMode::Drag;
    parameters.VeilParams.PointerType = TutorialPointerType::Default;
    parameters.VeilParams.DragTargetObject = SceneObjectOf(MapObjectView);
    parameters.IsLookerCollidersActive = false;
    parameters.Delay = 0.0f;
    jTutorialPanelsProvider->Show(typeid(TutorialLookAtMapObject), parameters, false);
}

void MergeFromMinishopTutorialAction::OnShownWindow(std::type_index type) {
    if (!IsCompleted && type == std::type_index(typeid(IBuildConfirmPanelView))) {
        jBuildConfirmPanelModel->DisableView(true);
        // Once the confirm panel is open, a reset no longer brings back the pointer that starts at
        // the shop.
        m_reset.Disconnect();
    }
}

void MergeFromMinishopTutorialAction::OnResetMergeFromMinishop() {
    if (!IsCompleted && !_hideLookers) {
        SetLookController();
    }
}

// Called when the dragged object returns to its start and from FindDragOrigin, where the action
// may not be guiding yet. The camera move and the tap happen in both cases, but cancelling the
// placement, closing the panels and restoring the pointer happen just while guiding. A missing
// target ends the method without any effect.
void MergeFromMinishopTutorialAction::FocusOnMapObjectSwipe() {
    if (IsCompleted) {
        return;
    }
    fd::MapObjectView* target = MapObjectView.Get();
    if (target == nullptr) {
        return;
    }
    jGameCamera->FocusOnMapObject(target, std::nullopt);
    SetMergeExceptView(jGeneralTutorial, target);
    if (IsGuiding()) {
        jConstructionController->CancelChangeObject();
        jSignalCloseBuildingConfirmPanel->Dispatch();
        jOnHudBottomPanelIsVisibleSignal->Dispatch(false);
    }
    // Activation locks all buildings, so the target is made interactable again before it is tapped
    // from code.
    target->Interactable = true;
    target->OnMapObjectViewTap();
    if (IsGuiding()) {
        if (!_hideLookers) {
            SetLookController();
        }
        m_constructState = jSignalOnConstructControllerChangeState->AddListener(
            this, &MergeFromMinishopTutorialAction::OnConstructControllerChangeState);
    }
}

void MergeFromMinishopTutorialAction::Timerstarted(const TimersData& data,
                                                   const std::shared_ptr<ITimer>& /*timer*/, int /*mapId*/) {
    if (IsCompleted || data.TimerType != TimerType::MergeTimer) {
        return;
    }
    if (_skipWaitTimer) {
        Finish();
        return;
    }
    // The flag must outlast this call: later selections, resets and refocusing check it and would
    // otherwise show the pointer again while the merge timer runs.
    _hideLookers = true;
    HideLookers();
}

void MergeFromMinishopTutorialAction::OnMergeCompleted(const std::shared_ptr<MapBuilding>& /*building*/) {
    if (!IsCompleted) {
        Finish();
    }
}

void MergeFromMinishopTutorialAction::OnActiveButtonMerge() {
    // Just the drop target is asked, as it is the one placed building this lesson keeps. A missing
    // bar is ignored without a log line, unlike in the other merge lesson.
    ConstructionTimeBar* bar = MergeTimeBarOf(MapObjectView.Get());
    const ui::Button* clear = bar != nullptr ? bar->ButtonClear() : nullptr;
    if (!IsCompleted && clear != nullptr && clear->IsInteractable()) {
        Finish();
    }
}

void MergeFromMinishopTutorialAction::OnNotEnoughPopup(BasePopupView* popup) {
    // The log line names the resources popup, but the money popup completes the lesson here as
    // well.
    if (!IsCompleted && IsShortagePopup(popup)) {
        Logging::Log(LoggingChannel::Tutorial, "Skip merge action because of NotEnoughResourcesPopupView");
        Finish();
    }
}

// The group and the two separate connections must all be dropped before the action completes. The
// confirm panel flags and the merge exception stay as they are until Deactivate.
void MergeFromMinishopTutorialAction::Finish() {
    m_listeners.DisconnectAll();
    m_constructState.Disconnect();
    m_reset.Disconnect();
    jOnHudButtonsIsClickableSignal->Dispatch(true);
    if (rx::ReactiveProperty<bool>* lock = jGameCameraModel->IsNeedToLockSwipeProperty()) {
        lock->SetValue(true);
    }
    DoCompleteAction(false);
}

void MergeFromMinishopTutorialAction::Deactivate() {
    TutorialAction::Deactivate();
    SetMergeExceptView(jGeneralTutorial, nullptr);
    m_listeners.DisconnectAll();
    m_constructState.Disconnect();
    m_reset.Disconnect();
    jBuildConfirmPanelModel->IsInBuildingTutorial(false);
    jBuildConfirmPanelModel->DisableView(false);
}

// --- DragAndDropMapObjectViewTutorialAction ---

void DragAndDropMapObjectViewTutorialAction::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jDragAndDropService)(jOnHudButtonsIsClickableSignal)(jSignalSetActiveConstructConfirmUI)(jSignalOnDepositAdded)(jSignalDragRuinRequirement)(jSignalOnCloseConstractInView);
}

void DragAndDropMapObjectViewTutorialAction::Activate() {
    TutorialAction::Activate();
    if (IsCompleted || !IsGuiding()) {
        return;
    }
    jSignalSetActiveConstructConfirmUI->Dispatch(false);
    const fd::MapObjectView* dragged = MapObjectView.Get();
    if (dragged == nullptr) {
        Logging::LogWarning(LoggingChannel::Tutorial,
                            "[Tutorial] The object to drag is gone: the drag lesson waits for its step");
        return;
    }
    if (!HasNormalMapId(*dragged)) {
        HideLookersAndWaitForNormalMapID(kDepositWaitsForId, kDepositGotId);
        return;
    }
    StartGuiding();
}

void DragAndDropMapObjectViewTutorialAction::StartGuiding() {
    if (jGeneralTutorial != nullptr) {
        jGeneralTutorial->IsTargetObjectView(TargetObjectView.Get());
    }
    // The position is stored before ContinueActivation opens the drag input, so it is the place
    // the object had before the player moved it. OnRestartToOriginalPositionCamera returns the
    // camera there.
    if (const fd::MapObjectView* dragged = MapObjectView.Get()) {
        _modelPositions = jGameCamera->GetMapObjectPosition(dragged->MapObjectModel());
    }
    ContinueActivation();
    jDragAndDropService->IsTutorialActive(true);
}

// Unlike the merge lesson, this one has no listener that turns a long tap into a separate drag
// stage. Long tap and drag are both allowed from the start, and the drop itself completes the
// lesson.
void DragAndDropMapObjectViewTutorialAction::ActivateHold() {
    SetInputState(InputActionType::LongTap | InputActionType::Drag);
    ApplyInputState();
    SetAllBuildingsInteractable(false);
    if (fd::MapObjectView* dragged = MapObjectView.Get()) {
        dragged->Interactable = true;
    }
    m_listeners.DisconnectAll();
    m_listeners += jSignalOnDepositAdded->AddListener(
        this, &DragAndDropMapObjectViewTutorialAction::OnDragCompletedDeposit);
    m_listeners += jSignalDragRuinRequirement->AddListener(
        this, &DragAndDropMapObjectViewTutorialAction::OnDragCompletedRuin);
    // Connected in the hold variant only. After a direct drag start the camera is not brought back
    // by this action.
    m_listeners += jSignalOnCloseConstractInView->AddListener(
        this, &DragAndDropMapObjectViewTutorialAction::OnRestartToOriginalPositionCamera);
    jOnHudButtonsIsClickableSignal->Dispatch(false);
    UpdateLookController();
}

void DragAndDropMapObjectViewTutorialAction::ActivateDragFromObjectToObject() {
    SetInputState(InputActionType::Drag);
    ApplyInputState();
    SetAllBuildingsInteractable(false);
    if (fd::MapObjectView* dragged = MapObjectView.Get()) {
        dragged->Interactable = true;
    }
    // Clearing the group first prevents double connections if the drag is set up again. The
    // pointer is not set here; ContinueActivation does that afterwards.
    m_listeners.DisconnectAll();
    m_listeners += jSignalOnDepositAdded->AddListener(
        this, &DragAndDropMapObjectViewTutorialAction::OnDragCompletedDeposit);
    m_listeners += jSignalDragRuinRequirement->AddListener(
        this, &DragAndDropMapObjectViewTutorialAction::OnDragCompletedRuin);
    IsLookerCollidersActive = true;
    jOnHudButtonsIsClickableSignal->Dispatch(false);
}

void DragAndDropMapObjectViewTutorialAction::UpdateLookController() {
    VeilParams.PointerMode = fd::PointerMode::Drag;
    VeilParams.PointerType = TutorialPointerType::Hand;
    VeilParams.DragTargetObject = SceneObjectOf(TargetObjectView);
    SetLookController();
}

// The reported view is not compared with the dragged object, so the first deposit signalled while
// the lesson listens completes it. OnDragCompletedRuin treats its type id and level the same way.
void DragAndDropMapObjectViewTutorialAction::OnDragCompletedDeposit(IMapObjectView* /*view*/) {
    if (!IsCompleted) {
        Finish();
    }
}

void DragAndDropMapObjectViewTutorialAction::OnDragCompletedRuin(int /*objectTypeId*/, int /*level*/) {
    if (!IsCompleted) {
        Finish();
    }
}

void DragAndDropMapObjectViewTutorialAction::OnRestartToOriginalPositionCamera() {
    if (IsCompleted) {
        return;
    }
    // The camera goes back when the swipe lock is absent or false. With the lock set to true it
    // stays where it is.
    const rx::ReactiveProperty<bool>* lock = jGameCameraModel->IsNeedToLockSwipeProperty();
    if (lock == nullptr || !lock->Value()) {
        jGameCamera->FocusOnMapObject(_modelPositions, std::nullopt, true);
    }
}

void DragAndDropMapObjectViewTutorialAction::Finish() {
    StopWaitingForNormalId();
    m_listeners.DisconnectAll();
    jOnHudButtonsIsClickableSignal->Dispatch(true);
    if (rx::ReactiveProperty<bool>* lock = jGameCameraModel->IsNeedToLockSwipeProperty()) {
        lock->SetValue(true);
    }
    // The target is released before completion, and again in Deactivate for a lesson that ends
    // without reaching this point. The drag service's tutorial mode is switched off in Deactivate
    // alone.
    if (jGeneralTutorial != nullptr) {
        jGeneralTutorial->IsTargetObjectView(nullptr);
    }
    DoCompleteAction(false);
}

void DragAndDropMapObjectViewTutorialAction::Deactivate() {
    TutorialAction::Deactivate();
    if (jGeneralTutorial != nullptr) {
        jGeneralTutorial->IsTargetObjectView(nullptr);
    }
    StopWaitingForNormalId();
    m_listeners.DisconnectAll();
    jDragAndDropService->IsTutorialActive(false);
}

}  // namespace fd
