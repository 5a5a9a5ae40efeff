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
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/TimersData.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "contracts/ui/popups/PopupSignals.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "player/RewardSignals.h"
#include "tutorial/guide/actions/AttentionActions.h"
#include "tutorial/guide/core/TutorialPanelsProvider.h"
#include "ui/framework/widgets/ConstructionTimeBar.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "ui/popups/NotEnoughMoneyPopupView.h"
#include "ui/popups/NotEnoughResourcesPopupView.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {
namespace {

constexpr const char* kMergeWaitsForId =
    "-------ConstructMapObject-> OnMergeCompleted Map Id < 0. Listening for a normal id...";
constexpr const char* kMergeGotId = "-------ConstructMapObject-> OnMergeCompleted Normal id obtained!";
constexpr const char* kDepositWaitsForId =
    "-------ConstructMapObject-> OnDepositCompleted Map Id < 0. Listening for a normal id...";
constexpr const char* kDepositGotId = "-------ConstructMapObject-> OnDeposit Normal id obtained!";

bool IsShortagePopup(const BasePopupView* popup) {
    return popup != nullptr && (dynamic_cast<const NotEnoughResourcesPopupView*>(popup) != nullptr ||
                                dynamic_cast<const NotEnoughMoneyPopupView*>(popup) != nullptr);
}

// The timer bar of a building's shown attention; null when it shows none.
ConstructionTimeBar* MergeTimeBarOf(const fd::MapObjectView* view) {
    BuildingStatesAttentionView* attention = view != nullptr ? ShownAttentionOf(*view) : nullptr;
    return attention != nullptr ? attention->FindTimeBar() : nullptr;
}

void SetMergeExceptView(IGeneralTutorial* tutorial, fd::MapObjectView* view) {
    if (tutorial != nullptr) {
        tutorial->IsMergeAbilityDeactivatedExceptView(view);
    }
}

engine::GameObject* SceneObjectOf(const engine::ObjectRef<fd::MapObjectView>& view) {
    fd::MapObjectView* live = view.Get();
    return live != nullptr ? &live->GetGameObject() : nullptr;
}

}  // namespace

bool HasNormalMapId(const fd::MapObjectView& view) {
    const std::shared_ptr<IMapObject> model = view.MapObjectModel();
    const std::optional<Id_IMapObject> mapId = view.MapId();
    if (model == nullptr || !mapId) {
        return false;
    }
    return mapId->Value() >= 0 && mapId->Value() != model->ObjectTypeID().Value();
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
    if (rx::ReactiveProperty<bool>* lock = jGameCameraModel->IsNeedToLockSwipeProperty()) {
        lock->SetValue(!FreePlay);
    }
    if (FreePlay) {
        jTutorialPanelsProvider->SetLockRayCast(false, true);
    }
    _skipWaitTimer = Data && Data->Locked;
    jSignalSetActiveConstructConfirmUI->Dispatch(false);
    fd::MapObjectView* source = MapObjectView.Get();
    if (source == nullptr) {
        Logging::LogWarning(LoggingChannel::Tutorial,
                            "[Tutorial] The building to merge is gone: the merge lesson waits for its step");
        return;
    }
    if (!HasNormalMapId(*source)) {
        HideLookersAndWaitForNormalMapID();
        return;
    }
    ContinueActivation();
    m_activationListeners +=
        jPopupOpenedSignal->AddListener(this, &MergeMapObjectsTutorialAction::OnNotEnoughPopup);
    m_activationListeners += jSignalOnRestartToOriginalPosition->AddListener(
        this, &MergeMapObjectsTutorialAction::OnRestartToOriginalPosition);
    m_activationListeners += jSignalSwitchVisibleCharacter->AddListener(
        this, &MergeMapObjectsTutorialAction::OnCharacterDiscovered);
}

void MergeMapObjectsTutorialAction::HideLookersAndWaitForNormalMapID() {
    SetInputState(InputActionType::None);
    ApplyInputState();
    SetAllBuildingsInteractable(false);
    HideLookers();
    Logging::LogWarning(LoggingChannel::Debug, kMergeWaitsForId);
    m_normalIdWait =
        jFrameHooks->OnPhase(engine::FramePhase::Update).AddListener([this](const engine::FrameTime&) {
            WaitForNormalMapId();
        });
}

void MergeMapObjectsTutorialAction::WaitForNormalMapId() {
    const fd::MapObjectView* source = MapObjectView.Get();
    if (source == nullptr) {
        // The source went away: activation goes no further.
        m_normalIdWait.Disconnect();
        return;
    }
    if (!HasNormalMapId(*source)) {
        return;
    }
    m_normalIdWait.Disconnect();
    Logging::LogWarning(LoggingChannel::Debug, kMergeGotId);
    ContinueActivation();
}

void MergeMapObjectsTutorialAction::ContinueActivation() {
    const fd::MapObjectView* source = MapObjectView.Get();
    const std::shared_ptr<IMapObject> model = source != nullptr ? source->MapObjectModel() : nullptr;
    if (model != nullptr && model->InstanceIndex() > 0) {
        ActivateHold();
        return;
    }
    ActivateDragFromObjectToObject();
    UpdateLookController();
}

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
    if (fd::MapObjectView* source = MapObjectView.Get()) {
        source->Interactable = true;
    }
    SetMergeExceptView(jGeneralTutorial, MapObjectViewToMerge.Get());
    ListenToStage();
    m_stageListeners +=
        jSignalOnLongTapMapObjectView->AddListener(this, &MergeMapObjectsTutorialAction::OnMapObjectViewHold);
    UpdateLookController();
}

void MergeMapObjectsTutorialAction::OnMapObjectViewHold(int /*time*/, engine::Vector3 /*position*/,
                                                        fd::MapObjectView* view) {
    if (IsCompleted || m_stage != Stage::Hold || view == nullptr || view != MapObjectView.Get()) {
        return;
    }
    view->Interactable = true;
    ActivateDragFromObjectToObject();
}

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
    if (!DidStartWithDummyObject) {
        jBuildConfirmPanelModel->DisableView(true);
    }
}

void MergeMapObjectsTutorialAction::UpdateLookController() {
    VeilParams.PointerMode = fd::PointerMode::Drag;
    VeilParams.PointerType = TutorialPointerType::Hand;
    VeilParams.DragTargetObject = SceneObjectOf(MapObjectViewToMerge);
    SetLookController();
}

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

void MergeMapObjectsTutorialAction::OnRestartToOriginalPosition() {
    if (IsCompleted) {
        return;
    }
    jSignalOnCloseConstractInView->Dispatch();
    ActivateHold();
}

void MergeMapObjectsTutorialAction::Finish() {
    m_normalIdWait.Disconnect();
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
    SetMergeExceptView(jGeneralTutorial, nullptr);
    // A wait for the source's id that has not ended does nothing from now on.
    m_normalIdWait.Disconnect();
    m_stageListeners.DisconnectAll();
    m_activationListeners.DisconnectAll();
    m_stage = Stage::None;
    jBuildConfirmPanelModel->IsInBuildingTutorial(false);
    jBuildConfirmPanelModel->DisableView(false);
    _skipWaitTimer = false;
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
        HideLookersAndWaitForNormalMapID();
        return;
    }
    StartGuiding();
}

void DragAndDropMapObjectViewTutorialAction::StartGuiding() {
    if (jGeneralTutorial != nullptr) {
        jGeneralTutorial->IsTargetObjectView(TargetObjectView.Get());
    }
    if (const fd::MapObjectView* dragged = MapObjectView.Get()) {
        _modelPositions = jGameCamera->GetMapObjectPosition(dragged->MapObjectModel());
    }
    ContinueActivation();
    jDragAndDropService->IsTutorialActive(true);
}

void DragAndDropMapObjectViewTutorialAction::HideLookersAndWaitForNormalMapID() {
    SetInputState(InputActionType::None);
    ApplyInputState();
    SetAllBuildingsInteractable(false);
    HideLookers();
    Logging::LogWarning(LoggingChannel::Debug, kDepositWaitsForId);
    m_normalIdWait =
        jFrameHooks->OnPhase(engine::FramePhase::Update).AddListener([this](const engine::FrameTime&) {
            WaitForNormalMapId();
        });
}

void DragAndDropMapObjectViewTutorialAction::WaitForNormalMapId() {
    const fd::MapObjectView* dragged = MapObjectView.Get();
    if (dragged == nullptr) {
        m_normalIdWait.Disconnect();
        return;
    }
    if (!HasNormalMapId(*dragged)) {
        return;
    }
    m_normalIdWait.Disconnect();
    Logging::LogWarning(LoggingChannel::Debug, kDepositGotId);
    StartGuiding();
}

void DragAndDropMapObjectViewTutorialAction::ContinueActivation() {
    const fd::MapObjectView* dragged = MapObjectView.Get();
    const std::shared_ptr<IMapObject> model = dragged != nullptr ? dragged->MapObjectModel() : nullptr;
    if (model != nullptr && model->InstanceIndex() > 0) {
        ActivateHold();
        return;
    }
    ActivateDragFromObjectToObject();
    UpdateLookController();
}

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
    const rx::ReactiveProperty<bool>* lock = jGameCameraModel->IsNeedToLockSwipeProperty();
    if (lock == nullptr || !lock->Value()) {
        jGameCamera->FocusOnMapObject(_modelPositions, std::nullopt, true);
    }
}

void DragAndDropMapObjectViewTutorialAction::Finish() {
    m_normalIdWait.Disconnect();
    m_listeners.DisconnectAll();
    jOnHudButtonsIsClickableSignal->Dispatch(true);
    if (rx::ReactiveProperty<bool>* lock = jGameCameraModel->IsNeedToLockSwipeProperty()) {
        lock->SetValue(true);
    }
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
    m_normalIdWait.Disconnect();
    m_listeners.DisconnectAll();
    jDragAndDropService->IsTutorialActive(false);
}

}  // namespace fd
