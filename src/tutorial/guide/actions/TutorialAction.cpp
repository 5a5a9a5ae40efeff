/*
 * Carries one guided tutorial step from setup to clean-up. Builder methods only store the wanted
 * highlight, camera, input and dialog settings; Activate puts the highlight, camera and input into
 * effect, at once or after a delay, through RunActivation. While the step runs it can hold shared
 * state: tutorial locks, the camera, the veil panel, the input state and building interactivity.
 * DoCompleteAction marks the end and tells listeners but releases none of this, which is the work
 * of Deactivate. The camera builders and the text lookup use injected services, so Inject has to
 * come before them.
 */
#include "tutorial/guide/actions/TutorialAction.h"

#include <algorithm>
#include <limits>
#include <typeinfo>
#include <utility>

#include "camera/CameraSignals.h"
#include "camera/GameCameraSettings.h"
#include "camera/input/InputLayerChecker.h"
#include "citylife/dialogs/IDialogService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/CameraDuration.h"
#include "contracts/camera/CameraSwipeMode.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/tutorial/TutorialSignals.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/panels/IDialogPanelView.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Canvas.h"
#include "tutorial/guide/core/TutorialGuideSignals.h"
#include "tutorial/guide/core/TutorialLookAtPanels.h"
#include "tutorial/guide/core/TutorialPanelsProvider.h"
#include "ui/framework/UIView.h"
#include "views/map/CityMapView.h"
#include "views/map/GlobalCityMapView.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {
namespace {

// The log text in TryToGetObject spells out the same number, so the two must change together.
constexpr float kRetrySeconds = 0.5f;

}  // namespace

TutorialAction::TutorialAction() = default;

// The retry timer's callback holds a raw `this`. Clearing the shared flag and cancelling the timer
// keep a late callback from touching a destroyed action.
TutorialAction::~TutorialAction() {
    *m_alive = false;
    if (m_callFuncTimer != nullptr) {
        m_callFuncTimer->CancelTimer(false);
    }
}

void TutorialAction::Inject(ioc::Injector& in) {
    in(jGameCamera)(jGameCameraModel)(jGameCameraSettings)(jSignalOnCameraAutoSwipeEnded)(jGameManager)(jTimerManager)(jTutorialPanelsProvider)(jTutorialActionCompleteSignal)(jSignalGeneralTutorialActionStarted)(jInteractBuildingAttentionsSignal)(jSignalHideDialogPanel)(jOnHudBottomPanelIsVisibleSignal)(jEngine)(jFrameHooks)(jTranslationTable)(jCityMapSettings)(jBuildConfirmPanelModel);
    // These two may stay null when unbound, so each use of them is guarded by a null test.
    in.IfBound(jGeneralTutorial).IfBound(jDialogService);
}

// --- Builders ---

void TutorialAction::Init(engine::GameObject* objectToHighlight, bool blockOtherElements,
                          std::optional<fd::VeilParams> veilParams) {
    InitExplicit(objectToHighlight, blockOtherElements, std::move(veilParams), {});
}

void TutorialAction::Init(std::function<engine::GameObject*()> getObjectToHighlight, bool blockOtherElements,
                          std::optional<fd::VeilParams> veilParams) {
    // The target stays null here and is looked up through the function when the action runs, for
    // objects that do not exist yet at setup.
    InitExplicit(nullptr, blockOtherElements, std::move(veilParams), std::move(getObjectToHighlight));
}

// Makes the action ready to run again. The old camera position, zoom and speed remain, but with
// both camera flags false RunActivation does not move the camera.
void TutorialAction::InitExplicit(engine::GameObject* objectToHighlight, bool blockOtherElements,
                                  std::optional<fd::VeilParams> veilParams,
                                  std::function<engine::GameObject*()> getObjectToHighlight) {
    SetHighlight(objectToHighlight, blockOtherElements, std::move(veilParams),
                 std::move(getObjectToHighlight));
    IsCompleted = false;
    IsCameraSetFly = false;
    IsCameraSetJump = false;
    IsDialogEnabled = false;
    DialogText.clear();
}

TutorialAction& TutorialAction::SetHighlight(engine::GameObject* objectToHighlight, bool blockOtherElements,
                                             std::optional<fd::VeilParams> veilParams,
                                             std::function<engine::GameObject*()> getObjectToHighlight) {
    ObjectToHighlight = objectToHighlight;
    m_blockOtherElements = blockOtherElements;
    // Without given parameters the veil falls back to default ones, so nothing is carried over
    // from an earlier highlight.
    VeilParams = veilParams ? std::move(*veilParams) : fd::VeilParams();
    GetObjectToHighlight = std::move(getObjectToHighlight);
    return *this;
}

TutorialAction& TutorialAction::SetInputState(InputActionType input) {
    // Only stored here; ApplyInputState hands it to the input checker when the action runs.
    fd::InputState state;
    state.CurrentState = input;
    InputState = state;
    return *this;
}

TutorialAction& TutorialAction::SetCamera(Vector2F newCameraPos, float cameraZoom, float speed) {
    TargetCameraPos = newCameraPos;
    // The zoom is settled at this call: a negative value takes the camera's zoom as it is now, not
    // as it will be at activation.
    TargetCameraZoom = GetNeededZoom(cameraZoom);
    TargetCameraSpeed = speed > 0.0f ? speed : jGameCameraSettings->DefaultTutorialCameraSpeed();
    IsCameraSetFly = true;
    return *this;
}

TutorialAction& TutorialAction::SetCamera(Vector2F newCameraPos) {
    TargetCameraPos = newCameraPos;
    TargetCameraZoom = CurrentZoom();
    TargetCameraSpeed = jGameCameraSettings->DefaultTutorialCameraSpeed();
    IsCameraSetFly = true;
    return *this;
}

TutorialAction& TutorialAction::SetCamera(const std::shared_ptr<IMapObject>& mapObject, float cameraZoom,
                                          float speed, bool fly) {
    TargetCameraPos = jGameCamera->GetMapObjectPosition(mapObject);
    TargetCameraZoom = GetNeededZoom(cameraZoom);
    TargetCameraSpeed = speed > 0.0f ? speed : jGameCameraSettings->DefaultTutorialCameraSpeed();
    // Both flags may end up true. RunActivation tests the fly flag first, so `fly` decides and the
    // jump is what remains without it.
    IsCameraSetFly = fly;
    IsCameraSetJump = true;
    return *this;
}

TutorialAction& TutorialAction::SetCamera(const std::shared_ptr<IMapObject>& mapObject, bool fly) {
    TargetCameraPos = jGameCamera->GetMapObjectPosition(mapObject);
    TargetCameraZoom = CurrentZoom();
    TargetCameraSpeed = jGameCameraSettings->DefaultTutorialCameraSpeed();
    IsCameraSetFly = fly;
    IsCameraSetJump = true;
    return *this;
}

TutorialAction& TutorialAction::SetCameraInSector(Vector2F newCameraPos, BusinessSectorsTypes sectorType,
                                                  float cameraZoom, float speed, bool fly) {
    Vector2F target = newCameraPos;
    const bool gridSector = sectorType == BusinessSectorsTypes::Town ||
                            sectorType == BusinessSectorsTypes::HeavyIndustry ||
                            sectorType == BusinessSectorsTypes::Farm;
    // Positions in these sectors are given in grid cells and become world coordinates, with the
    // second one running along z. With a cell scale of 2 and a map origin at x 100, z 50, cell (3,
    // 4) becomes (106, 58). Other sectors, or a sector with no map view, keep the position as
    // given.
    if (gridSector) {
        if (const CityMapView* view = jGameManager->GetMapView(sectorType)) {
            const engine::Vector3 origin = view->GetGameObject().GetTransform().Position();
            const float cell = jCityMapSettings->GridCellScale();
            target = Vector2F(newCameraPos.X * cell + origin.x, newCameraPos.Y * cell + origin.z);
        }
    }
    TargetCameraPos = target;
    TargetCameraZoom = GetNeededZoom(cameraZoom);
    // The limit is the smallest positive normal float, not the most negative one, so zero and
    // negative speeds take the default.
    TargetCameraSpeed =
        speed > std::numeric_limits<float>::min() ? speed : jGameCameraSettings->DefaultTutorialCameraSpeed();
    IsCameraSetFly = fly;
    IsCameraSetJump = true;
    return *this;
}

// The sign picks the source: -1 keeps the current zoom, 0 takes the tutorial default, and 7.5 is
// used as it is, without clamping.
float TutorialAction::GetNeededZoom(float zoomValue) const {
    if (zoomValue < 0.0f) {
        return CurrentZoom();
    }
    if (zoomValue == 0.0f) {
        return jGameCameraSettings->DefaultTutorialZoom();
    }
    return zoomValue;
}

float TutorialAction::CurrentZoom() const {
    return jGameCameraModel->CurrentZoom();
}

TutorialAction& TutorialAction::SetDialog(const fd::DialogData& data) {
    DialogData = data;
    IsDialogEnabled = true;
    // A bubble replaces the dialog panel, so only one of the two enabled flags is set for this
    // data. DoCompleteAction later removes the bubble by its id.
    if (data.Bubble) {
        IsDialogEnabled = false;
        BubbleData = data.Bubble;
        IsBubbleEnabled = true;
    }
    return *this;
}

TutorialAction& TutorialAction::SetDialogAcceptButtons(bool isEnabled, const std::string& acceptText,
                                                       const std::string& declineText,
                                                       std::function<void(bool)> acceptResultAction,
                                                       bool useMessageBoxPopup) {
    ShowAcceptButtons = isEnabled;
    // Texts are translated now and stored as plain strings, so a language change after this call
    // does not reach them.
    AcceptButtonText = GetLocalizedText(acceptText);
    DeclineButtonText = GetLocalizedText(declineText);
    AcceptResult = std::move(acceptResultAction);
    UseMessageBoxPopup = useMessageBoxPopup;
    return *this;
}

TutorialAction& TutorialAction::SetDependencyWithAction(std::function<bool()> parentFunc) {
    ParentFunc = std::move(parentFunc);
    return *this;
}

std::string TutorialAction::GetLocalizedText(const std::string& localizationKey) const {
    std::string text = LocalizationUtils::LocalizeL2(*jTranslationTable, localizationKey);
    // Getting the key back counts as a missing translation, and only then is the second lookup
    // tried.
    if (text != localizationKey) {
        return text;
    }
    return LocalizationUtils::Localize(*jTranslationTable, localizationKey);
}

// --- Running ---

bool TutorialAction::PreActivateIsCompletedCheck() {
    // With no parent function nothing can have completed the action beforehand, so it is run.
    return ParentFunc ? ParentFunc() : false;
}

std::string TutorialAction::ToString() const {
    return ClassName();
}

void TutorialAction::FindInputLayerChecker() {
    // Looked up anew at each activation; the result may be empty, which ApplyInputState allows
    // for.
    m_inputLayerChecker = jEngine->FindObjectOfType<fd::InputLayerChecker>();
}

// Returning does not mean that the step is in effect: with a delay, RunActivation comes in a later
// frame. Code in a derived Activate that follows this call must not count on the veil or camera
// being set.
void TutorialAction::Activate() {
    if (Logging::IsActive(LoggingChannel::Tutorial)) {
        Logging::Log(LoggingChannel::Tutorial,
                     "SmallAction #" + std::to_string(ActionId) + " is started <b>[" + ToString() + "]</b>");
    }
    jSignalGeneralTutorialActionStarted->Dispatch();
    // Listeners of the signal just sent can complete the action. The same test follows
    // OnPreActivate, and leaving here means no lock or veil is ever applied.
    if (IsCompleted) {
        return;
    }
    FindInputLayerChecker();
    if (OnPreActivate.ListenerCount() > 0) {
        OnPreActivate.Dispatch();
        if (IsCompleted) {
            return;
        }
    }
    // Set before the delay or the first lookup, since the retry callback runs only while this is
    // true.
    m_guiding = true;
    if (Data && Data->Delay > 0.0f && AllowDelayedLookers) {
        // At frame time 12.0 with a delay of 1.5, activation runs in the first update that reaches
        // 13.5, less the small frame tolerance.
        m_activationDelayEnd = jFrameHooks->Time().time + Data->Delay;
        m_activation =
            jFrameHooks->OnPhase(engine::FramePhase::Update).AddListener(this, &TutorialAction::OnDelayFrame);
        return;
    }
    RunActivation();
}

void TutorialAction::OnDelayFrame(const engine::FrameTime& time) {
    if (time.time + engine::kFrameTimeTolerance < m_activationDelayEnd) {
        return;
    }
    // Disconnected before the work, so the activation runs once and not again on each later
    // update.
    m_activation.Disconnect();
    RunActivation();
}

void TutorialAction::RunActivation() {
    // Goes out before any setting below is read, so listeners can still change the target, camera
    // or input for this run.
    OnActivate.Dispatch();
    SetGuidedFlags(true);
    // The lookup is needed only if other elements are to be blocked and no target is known yet. If
    // it fails, the steps below go on while the retries continue.
    if (m_blockOtherElements && ObjectToHighlight.Get() == nullptr && GetObjectToHighlight) {
        TryToGetObject();
    }
    if (IsCameraSetFly) {
        MoveCameraToTarget(CameraSwipeMode::Fly);
    } else if (IsCameraSetJump) {
        MoveCameraToTarget(CameraSwipeMode::Jump);
    }
    SetLookController();
    ApplyInputState();
    // Shutting off all buildings has to come first; the other way round, the one allowed building
    // would be shut off too.
    if (IsBuildingsNotInteractable) {
        SetAllBuildingsInteractable(false);
        if (fd::MapObjectView* building = InteractableBuilding.Get()) {
            building->Interactable = true;
        }
    }
    jInteractBuildingAttentionsSignal->Dispatch(IsAttentionsInteractable);
    OnActivateCompleted.Dispatch();
}

// Activation and Deactivate pass opposite values through this one method, so a flag added here is
// both set and released.
void TutorialAction::SetGuidedFlags(bool guided) {
    if (jGeneralTutorial != nullptr) {
        jGeneralTutorial->BlockTapOnLockedSector(guided);
        jGeneralTutorial->BlockTapOnRoadButton(guided);
        jGeneralTutorial->IsMergeAbilityDeactivated(guided);
    }
    if (rx::ReactiveProperty<bool>* lock = jGameCameraModel->IsNeedToLockSwipeProperty()) {
        lock->SetValue(guided);
    }
}

void TutorialAction::TryToGetObject() {
    // Dropping the earlier timer keeps at most one retry pending.
    if (m_callFuncTimer != nullptr) {
        m_callFuncTimer->CancelTimer(false);
        m_callFuncTimer = nullptr;
    }
    engine::GameObject* found = GetObjectToHighlight ? GetObjectToHighlight() : nullptr;
    if (found != nullptr) {
        ObjectToHighlight = found;
        // SetLookController puts up no veil while a lookup is pending, so it has to be called
        // again now that the target is known.
        SetLookController();
        OnFoundObjectToHighlight(found);
        return;
    }
    Logging::Log(LoggingChannel::Tutorial,
                 "Try to get object to focus was failed; Next try after 0.5 seconds");
    const std::weak_ptr<bool> alive = m_alive;
    m_callFuncTimer = jTimerManager->StartRealTimer(
        kRetrySeconds,
        [this, alive] {
            // A retry that falls due after the action was deactivated (or destroyed) does nothing.
            if (const std::shared_ptr<bool> live = alive.lock(); live != nullptr && *live && m_guiding) {
                TryToGetObject();
            }
        },
        {}, kRetrySeconds);
}

void TutorialAction::MoveCameraToTarget(CameraSwipeMode mode) {
    const Vector3F target = jGameCamera->Map2WorldPosition(TargetCameraPos);
    // A negative speed falls back to a factor of 1.
    const float factor = TargetCameraSpeed < 0.0f ? 1.0f : TargetCameraSpeed;
    const Vector3F position = Vector3F::ConverterVect3(jGameCameraModel->Position());
    const CameraDuration distanceTime =
        CameraDuration::TimeByDistance(position, target, factor * jGameCameraSettings->TimeToZoomRatio());
    const float current = CurrentZoom();
    // This goal serves only to time the zoom. With limits of 5 and 20, a target of 30 is timed as
    // a zoom to 20, and a target of 0 or less as no zoom at all.
    const float zoomGoal =
        TargetCameraZoom <= 0.0f
            ? current
            : std::clamp(TargetCameraZoom, jGameCameraSettings->MinZoom(), jGameCameraSettings->MaxZoom());
    const CameraDuration zoomTime =
        CameraDuration::TimeByZoom(current, zoomGoal, factor * jGameCameraSettings->TimeToDistanceRatio());
    // Travel and zoom share one move, so the longer of the two times is used and neither part is
    // rushed.
    const CameraDuration duration = CameraDuration::MaxValue(distanceTime, zoomTime);
    if (jGeneralTutorial != nullptr) {
        jGeneralTutorial->IsCameraControlledByTutorial(true);
    }
    m_controlsCamera = true;
    if (mode == CameraSwipeMode::Fly) {
        // Subscribed before ZoomTo starts the move, so an end reported during that call is not
        // missed.
        m_cameraEnd = jSignalOnCameraAutoSwipeEnded->AddOnce([this] { ReleaseCamera(); });
    }
    jGameCamera->ZoomTo(TargetCameraPos, mode, TargetCameraZoom, duration, true, true);
    if (mode == CameraSwipeMode::Jump) {
        // A jump has arrived when the move returns; the camera may select objects again.
        ReleaseCamera();
    }
}

void TutorialAction::FlyCameraToTarget() {
    MoveCameraToTarget(CameraSwipeMode::Fly);
}

// Can be called repeatedly: from the end signal, after a jump and from Deactivate. The
// `m_controlsCamera` test makes it give back only control that this action took.
void TutorialAction::ReleaseCamera() {
    m_cameraEnd.Disconnect();
    if (!m_controlsCamera) {
        return;
    }
    m_controlsCamera = false;
    if (jGeneralTutorial != nullptr) {
        jGeneralTutorial->IsCameraControlledByTutorial(false);
    }
}

// Picks the panel by what the target is: a map object gets its own, an object on a screen overlay
// canvas gets the overlay one, and anything else gets the world-space one. With neither a target
// nor a lookup function, the overlay panel is shown without a target.
void TutorialAction::SetLookController() {
    if (!m_blockOtherElements) {
        HideLookers();
        return;
    }
    std::type_index panel = typeid(TutorialLookAtControllerOverlay);
    if (engine::GameObject* target = ObjectToHighlight.Get()) {
        // Tested before the canvas, because a map object would otherwise be given the world-space
        // panel or be judged by a parent canvas.
        if (target->GetComponent<fd::MapObjectView>() != nullptr) {
            panel = typeid(TutorialLookAtMapObject);
        } else {
            const ui::Canvas* canvas = target->GetComponentInParent<ui::Canvas>(true);
            if (canvas == nullptr || canvas->EffectiveRenderMode() != ui::RenderMode::ScreenSpaceOverlay) {
                panel = typeid(TutorialLookAtControllerWorldSpace);
            }
        }
    } else if (GetObjectToHighlight) {
        // The veil comes once the target is found.
        HideLookers();
        return;
    }
    // The old panel goes first, so a call during a running step replaces the veil.
    HideLookers();
    TutorialLookAtParameters parameters;
    parameters.Target = ObjectToHighlight;
    parameters.VeilParams = VeilParams;
    parameters.IsLookerCollidersActive = IsLookerCollidersActive;
    jTutorialPanelsProvider->Show(panel, parameters, false);
}

// Changes the target of a running step. Unlike Init it leaves the completion, camera and dialog
// state alone, and it drops the lookup function.
void TutorialAction::SwitchHighlight(engine::GameObject* objectToHighlight, bool blockOtherElements,
                                     std::optional<fd::VeilParams> veilParams) {
    HideLookers();
    SetHighlight(objectToHighlight, blockOtherElements, std::move(veilParams), {});
    SetLookController();
}

void TutorialAction::HideLookers() {
    jTutorialPanelsProvider->Hide();
}

void TutorialAction::ApplyInputState() {
    // An action with no input setting still applies a default-built state, so it does not inherit
    // the one left by an earlier action.
    if (!InputState) {
        InputState = fd::InputState{};
    }
    if (fd::InputLayerChecker* checker = m_inputLayerChecker.Get()) {
        checker->CurrentInputState.CurrentState = InputState->CurrentState;
    }
}

// Overwrites the flag on each building without remembering its old value, so Deactivate turns on
// even those that were off before the step.
void TutorialAction::SetAllBuildingsInteractable(bool isInteractable) {
    for (const auto& [sector, mapView] : jGameManager->CityMapViews()) {
        if (mapView == nullptr) {
            continue;
        }
        for (fd::MapObjectView* view : mapView->Objects()) {
            view->Interactable = isInteractable;
        }
    }
    if (fd::GlobalCityMapView* global = jGameManager->GlobalCityMapView()) {
        for (const engine::ObjectRef<fd::MapObjectView>& view : global->Objects()) {
            // The global map keeps references whose objects may be gone, so each is resolved and
            // tested before use.
            if (fd::MapObjectView* live = view.Get()) {
                live->Interactable = isInteractable;
            }
        }
    }
}

void TutorialAction::EnableHud(bool enable) {
    // When showing, the ban on the HUD is lifted before the signal; when hiding, it is set after.
    // Either way, the ban set here is not yet in force while listeners react.
    if (enable && jGeneralTutorial != nullptr) {
        jGeneralTutorial->DisableHudAppearance(false);
    }
    jOnHudBottomPanelIsVisibleSignal->Dispatch(enable);
    if (jGeneralTutorial != nullptr) {
        jGeneralTutorial->DisableHudAppearance(!enable);
    }
}

void TutorialAction::Deactivate() {
    // Cleared first, so that a retry falling due from here on does nothing.
    m_guiding = false;
    m_activation.Disconnect();
    m_frameListeners = signals::ConnectionGroup();
    if (m_callFuncTimer != nullptr) {
        m_callFuncTimer->CancelTimer(false);
        m_callFuncTimer = nullptr;
    }
    SetAllBuildingsInteractable(true);
    HideLookers();
    // Input goes back to the default state, not to whatever was active before the step.
    InputState = fd::InputState::CreateDefault();
    ApplyInputState();
    ObjectToHighlight = nullptr;
    GetObjectToHighlight = nullptr;
    // All listeners and the target are dropped, so an action that is to run again needs its
    // highlight and callbacks set anew.
    OnPreActivate.RemoveAllListeners();
    OnActivate.RemoveAllListeners();
    OnComplete.RemoveAllListeners();
    OnActivateCompleted.RemoveAllListeners();
    // Undone here for derived actions that disable cancel, as the road lesson does.
    jBuildConfirmPanelModel->CancelButtonEnabled().SetValue(true);
    SetGuidedFlags(false);
    // A camera move of this action that has not reported its end no longer holds the camera.
    ReleaseCamera();
}

// Ends the step at most once; a second call only logs an error. With `isCancel` true, OnComplete
// still runs but the general completion signal is not sent.
void TutorialAction::DoCompleteAction(bool isCancel) {
    if (IsCompleted) {
        Logging::LogError(LoggingChannel::Tutorial,
                          "SmallAction " + ClassName() + " already complete. Can't complete it twice.");
        return;
    }
    if (BubbleData) {
        if (jDialogService != nullptr) {
            jDialogService->RemoveDriver(BubbleData->Id);
        }
        BubbleData.reset();
    }
    Logging::Log(LoggingChannel::Tutorial, "SmallAction: <b>" + ClassName() + "</b> is completed");
    jSignalHideDialogPanel->Dispatch();
    // Set before listeners are told, so one that calls back into this method meets the guard above
    // instead of completing the action again.
    IsCompleted = true;
    OnComplete.Dispatch();
    if (!isCancel) {
        jTutorialActionCompleteSignal->Dispatch(this);
    }
}

bool IsPanelOfExactType(const UIView* panel, const std::optional<std::type_index>& type) {
    // Compares the object's real class, so a panel derived from the wanted type does not match.
    // The null test has to come first, since typeid on a dereferenced null pointer throws.
    return panel != nullptr && type && std::type_index(typeid(*panel)) == *type;
}

bool IsPanelOfExactTypeOpen(const IUIManager& manager, const std::optional<std::type_index>& type) {
    // With no type given the answer is false, and the manager is not asked.
    return type &&
           manager.IsAnyActiveView([&type](const UIView& view) { return IsPanelOfExactType(&view, type); });
}

}  // namespace fd
