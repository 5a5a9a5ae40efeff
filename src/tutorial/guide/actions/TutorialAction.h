#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "contracts/citylife/BubbleSignals.h"
#include "core/input/InputState.h"
#include "data/tutorial/DialogData.h"
#include "data/tutorial/TutorialData.h"
#include "data/tutorial/VeilParams.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Vector2F.h"

namespace fd {

namespace engine {
class Engine;
class GameObject;
class IFrameHooks;
struct FrameTime;
}  // namespace engine
namespace ioc {
class Injector;
}
namespace localization {
class TranslationTable;
}

class GameCameraSettings;
class IBuildConfirmPanelModel;
class ICityMapSettings;
class IDialogService;
class IGameCamera;
class IGameCameraModel;
class IGameManager;
class IGeneralTutorial;
class IMapObject;
class IUIManager;
class InputLayerChecker;
class InteractBuildingAttentionsSignal;
class ITimer;
class ITimerManager;
class MapObjectView;
class OnHudBottomPanelIsVisibleSignal;
class SignalGeneralTutorialActionStarted;
class SignalHideDialogPanel;
class SignalOnCameraAutoSwipeEnded;
class TutorialActionCompleteSignal;
class TutorialPanelsProvider;
class UIView;

enum class CameraSwipeMode : std::int32_t;

// How the kinds that wait for a panel tell it apart: by the panel's own class, exactly (a class
// derived from it is another panel), whatever key the UI manager opened it under. False without a
// panel or a type.
bool IsPanelOfExactType(const UIView* panel, const std::optional<std::type_index>& type);
// Whether the UI manager has a panel of exactly `type` open.
bool IsPanelOfExactTypeOpen(const IUIManager& manager, const std::optional<std::type_index>& type);

// One small step of a tutorial: highlight this, wait for that. A step (TutorialViewBase) makes its
// actions through the context (each request a new, injected action), configures them with the
// builder operations, and runs them one after another: the dialog or bubble, Activate, then, at
// TutorialActionCompleteSignal, Deactivate and the next action.
//
// While an action is active the game is in guided mode: the veil of a highlight panel over
// everything but its target (when `_blockOtherElements`), only the touch kinds of `InputState`
// on the map (none when the creator set none), taps on locked sectors and the road button,
// camera swipes and merging blocked, buildings optionally not interactable, the camera flown or
// jumped to a target. Deactivate restores the free game. Everything an activation starts (its
// delayed start, the target search's retries, the camera's end listener) belongs to the action
// and ends with its deactivation. Main thread only.
class TutorialAction {
public:
    using Event = signals::Signal<>;

    TutorialAction();
    TutorialAction(const TutorialAction&) = delete;
    TutorialAction& operator=(const TutorialAction&) = delete;
    virtual ~TutorialAction();

    virtual void Inject(ioc::Injector& in);

    // --- Builders (all but Init return the action, so that calls chain) ---

    void Init(engine::GameObject* objectToHighlight, bool blockOtherElements,
              std::optional<fd::VeilParams> veilParams = std::nullopt);
    void Init(std::function<engine::GameObject*()> getObjectToHighlight, bool blockOtherElements,
              std::optional<fd::VeilParams> veilParams = std::nullopt);
    TutorialAction& SetHighlight(engine::GameObject* objectToHighlight, bool blockOtherElements,
                                 std::optional<fd::VeilParams> veilParams,
                                 std::function<engine::GameObject*()> getObjectToHighlight);
    TutorialAction& SetInputState(InputActionType input);
    TutorialAction& SetCamera(Vector2F newCameraPos, float cameraZoom, float speed);
    TutorialAction& SetCamera(Vector2F newCameraPos);
    TutorialAction& SetCamera(const std::shared_ptr<IMapObject>& mapObject, float cameraZoom, float speed,
                              bool fly);
    TutorialAction& SetCamera(const std::shared_ptr<IMapObject>& mapObject, bool fly);
    TutorialAction& SetCameraInSector(Vector2F newCameraPos, BusinessSectorsTypes sectorType,
                                      float cameraZoom, float speed, bool fly);
    TutorialAction& SetDialog(const fd::DialogData& data);
    TutorialAction& SetDialogAcceptButtons(bool isEnabled, const std::string& acceptText,
                                           const std::string& declineText,
                                           std::function<void(bool)> acceptResultAction,
                                           bool useMessageBoxPopup);
    // A completion test: true at activation time completes the action without running it.
    TutorialAction& SetDependencyWithAction(std::function<bool()> parentFunc);

    // A negative zoom is the camera's current zoom, 0 the default tutorial zoom, any other value
    // itself.
    float GetNeededZoom(float zoomValue) const;
    // The translation of a localization key: the table's text when it differs from the key,
    // otherwise the key's text under "Localization/".
    std::string GetLocalizedText(const std::string& localizationKey) const;

    // --- Running ---

    virtual bool PreActivateIsCompletedCheck();
    virtual void Activate();
    virtual void Deactivate();
    virtual void DoCompleteAction(bool isCancel);
    // Shows or hides the veil for the present target.
    virtual void SetLookController();
    virtual std::string ToString() const;

    void SwitchHighlight(engine::GameObject* objectToHighlight, bool blockOtherElements,
                         std::optional<fd::VeilParams> veilParams);
    void HideLookers();
    void ApplyInputState();
    void SetAllBuildingsInteractable(bool isInteractable);
    void EnableHud(bool enable);

    // The class name, shown in the log; each kind gives its own.
    virtual std::string ClassName() const { return "TutorialAction"; }

    // --- State ---

    Event OnPreActivate;
    Event OnActivate;
    Event OnComplete;
    Event OnActivateCompleted;

    bool IsLookerCollidersActive = true;
    engine::ObjectRef<engine::GameObject> ObjectToHighlight;
    std::function<engine::GameObject*()> GetObjectToHighlight;
    std::function<bool()> ParentFunc;
    std::optional<fd::InputState> InputState;
    int ActionId = 0;
    bool IsCompleted = false;
    engine::ObjectRef<fd::MapObjectView> MapObjectView;
    BusinessSectorsTypes SectorID = BusinessSectorsTypes::Global;
    bool IsBuildingsNotInteractable = false;
    engine::ObjectRef<fd::MapObjectView> InteractableBuilding;
    bool IsAttentionsInteractable = false;
    fd::VeilParams VeilParams;

    bool IsDialogEnabled = false;
    bool IsBubbleEnabled = false;
    bool IsDialogDarkness = false;
    bool HideDialogOnTap = false;
    fd::CharacterType CharacterTypeToShow = fd::CharacterType::None;
    fd::BubblePosition BubblePosition = fd::BubblePosition::Standard;
    fd::CharacterExpression CharacterExpression = fd::CharacterExpression::Hide;
    std::string DialogText;
    bool ShowAcceptButtons = false;
    std::string AcceptButtonText;
    std::string DeclineButtonText;
    std::function<void(bool)> AcceptResult;
    bool UseMessageBoxPopup = false;
    bool IsDialogButtonEnabled = false;
    bool IsDialogButtonRewardType = false;
    std::string DialogButtonText;

    bool IsCameraSetFly = false;
    bool IsCameraSetJump = false;
    Vector2F TargetCameraPos;
    float TargetCameraZoom = 0.0f;
    float TargetCameraSpeed = -1.0f;

    fd::DialogData DialogData;
    std::optional<BubbleServerData> BubbleData;
    // The configured parameters of the action, when a configurable step made it; only its delay
    // is read here.
    std::optional<ActionData> Data;
    bool AllowDelayedLookers = true;

    // Whether Activate has put the game in guided mode and Deactivate has not yet ended it.
    bool IsGuiding() const { return m_guiding; }

    IGameCamera* jGameCamera = nullptr;
    IGameCameraModel* jGameCameraModel = nullptr;
    GameCameraSettings* jGameCameraSettings = nullptr;
    SignalOnCameraAutoSwipeEnded* jSignalOnCameraAutoSwipeEnded = nullptr;
    IGameManager* jGameManager = nullptr;
    ITimerManager* jTimerManager = nullptr;
    ICityMapSettings* jCityMapSettings = nullptr;
    TutorialPanelsProvider* jTutorialPanelsProvider = nullptr;
    IGeneralTutorial* jGeneralTutorial = nullptr;  // when bound
    IDialogService* jDialogService = nullptr;      // when bound
    IBuildConfirmPanelModel* jBuildConfirmPanelModel = nullptr;
    TutorialActionCompleteSignal* jTutorialActionCompleteSignal = nullptr;
    SignalGeneralTutorialActionStarted* jSignalGeneralTutorialActionStarted = nullptr;
    InteractBuildingAttentionsSignal* jInteractBuildingAttentionsSignal = nullptr;
    SignalHideDialogPanel* jSignalHideDialogPanel = nullptr;
    OnHudBottomPanelIsVisibleSignal* jOnHudBottomPanelIsVisibleSignal = nullptr;
    engine::Engine* jEngine = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;

protected:
    // Flies the camera to the target the camera builders set, as an activation does.
    void FlyCameraToTarget();
    // Whether the highlight puts the veil over everything but its target.
    bool IsBlockingOtherElements() const { return m_blockOtherElements; }
    // The scene's input layer checker, found at activation; null before and without one.
    InputLayerChecker* Checker() const { return m_inputLayerChecker.Get(); }
    // The target search: the getter's object becomes the target, else a retry in 0.5 s of real
    // time, until the object exists or the action is deactivated.
    void TryToGetObject();
    virtual void OnFoundObjectToHighlight(engine::GameObject* /*object*/) {}
    // Looks up the scene's input layer checker (Activate does it; kinds that skip the base's
    // activation call it themselves).
    void FindInputLayerChecker();
    // A frame listener of this action's (its polls), ended with its deactivation.
    signals::ConnectionGroup m_frameListeners;

private:
    void InitExplicit(engine::GameObject* objectToHighlight, bool blockOtherElements,
                      std::optional<fd::VeilParams> veilParams,
                      std::function<engine::GameObject*()> getObjectToHighlight);
    // The activation's body; runs at once, or after the configured delay of game time.
    void RunActivation();
    void OnDelayFrame(const engine::FrameTime& time);
    void MoveCameraToTarget(CameraSwipeMode mode);
    void SetGuidedFlags(bool guided);
    // Ends this action's hold on the camera (the tutorial's IsCameraControlledByTutorial).
    void ReleaseCamera();
    float CurrentZoom() const;

    engine::ObjectRef<fd::InputLayerChecker> m_inputLayerChecker;
    std::shared_ptr<ITimer> m_callFuncTimer;
    // The activation in progress: the frame listener of a delayed start (or an empty handle once
    // it ran); disconnected by Deactivate.
    signals::ScopedConnection m_activation;
    signals::ScopedConnection m_cameraEnd;
    double m_activationDelayEnd = 0.0;
    bool m_guiding = false;
    bool m_controlsCamera = false;
    bool m_blockOtherElements = false;
    // Shared with the timers and listeners the action starts, which do nothing once it is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace fd
