/*
 * Tutorial actions that hold a step until the game reaches some state, then end it through
 * DoCompleteAction(false). The usual path is PreActivateIsCompletedCheck for a state that already
 * holds, Activate to run the base activation and connect a signal, timer or frame poll, and a
 * private handler that filters events and completes. A handler that may see unrelated events
 * leaves its connection in place until the right one comes, and drops it before completing.
 * Deactivate drops whatever the wait still holds and then calls the base, so a step can also be
 * ended early from outside. The frame polls live in the base's m_frameListeners, which is why
 * those kinds have no Deactivate of their own.
 */
#include "tutorial/guide/actions/WaitActions.h"

#include <cstdio>
#include <typeinfo>
#include <utility>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/loader/ILoaderPanelView.h"
#include "contracts/app/startup/PostLoadingActionsCompleteSignal.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/production/ICityGiftsService.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/PopupSignals.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/Button.h"
#include "ui/framework/UIPanelView.h"
#include "ui/popups/BasePopupView.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

// --- Seconds ---

TutorialActionWaitForSecond::~TutorialActionWaitForSecond() {
    // A timer still running calls back into this action: it goes with it.
    if (_timer != nullptr) {
        // Moving the pointer out empties _timer before the cancel, so code reached from
        // CancelTimer finds no timer to cancel again, while the local copy keeps the object alive
        // for the call. OnFinishTimer and Deactivate follow the same pattern.
        const std::shared_ptr<ITimer> timer = std::move(_timer);
        timer->CancelTimer(false);
    }
}

// Both modes share the timer and the input state; they differ only in whether the base activation
// runs. Free play therefore never enters guided mode through this method, yet it still ends
// through the same Deactivate.
void TutorialActionWaitForSecond::Activate() {
    if (FreePlay) {
        if (rx::ReactiveProperty<bool>* lock = jGameCameraModel->IsNeedToLockSwipeProperty()) {
            lock->SetValue(false);
        }
    } else {
        TutorialAction::Activate();
    }
    // The callback captures the bare `this`, so the timer must not outlive the action:
    // OnFinishTimer, Deactivate and the destructor each cancel it.
    _timer = jTimerManager->StartRealTimer(
        Seconds, [this] { OnFinishTimer(); }, {}, 1.0f);
    // Set after the base activation so that this state replaces the one applied there. The `fd::`
    // is needed because the member InputState hides the type of the same name.
    InputState = fd::InputState::CreateDefault();
    ApplyInputState();
}

// The timer is released before completing, so a Deactivate that follows from the completion finds
// _timer empty and goes straight to the base.
void TutorialActionWaitForSecond::OnFinishTimer() {
    if (_timer != nullptr) {
        const std::shared_ptr<ITimer> timer = std::move(_timer);
        timer->CancelTimer(false);
    }
    DoCompleteAction(false);
}

void TutorialActionWaitForSecond::Deactivate() {
    if (_timer != nullptr) {
        const std::shared_ptr<ITimer> timer = std::move(_timer);
        timer->CancelTimer(false);
    }
    TutorialAction::Deactivate();
}

std::string TutorialActionWaitForSecond::ToString() const {
    char seconds[32];
    // %g drops trailing zeros: 2.5 gives "WaitingTime:2.5s" and 3.0 gives "WaitingTime:3s". Its
    // output is short for any float, so 32 characters are enough.
    std::snprintf(seconds, sizeof(seconds), "%g", static_cast<double>(Seconds));
    return ClassName() + " WaitingTime:" + seconds + "s";
}

// --- Loading screen ---

void TutorialActionWaitForClouds::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jPostLoadingActionsCompleteSignal)(jUIManager);
}

bool TutorialActionWaitForClouds::PreActivateIsCompletedCheck() {
    if (TutorialAction::PreActivateIsCompletedCheck()) {
        return true;
    }
    // A view counts as the loading screen only if it is both an ILoaderPanelView and a
    // UIPanelView, and is visible. A loader panel that is still active but hidden does not hold
    // the step.
    return !jUIManager->IsAnyActiveView([](const UIView& view) {
        const auto* panel = dynamic_cast<const UIPanelView*>(&view);
        return dynamic_cast<const ILoaderPanelView*>(&view) != nullptr && panel != nullptr &&
               panel->Visible();
    });
}

void TutorialActionWaitForClouds::Activate() {
    TutorialAction::Activate();
    // AddOnce limits this to one call, but the connection is still kept so that Deactivate can
    // drop it if the step ends before loading does.
    m_loaded = jPostLoadingActionsCompleteSignal->AddOnce([this] { OnReadyToCompleteAction(); });
}

void TutorialActionWaitForClouds::OnReadyToCompleteAction() {
    DoCompleteAction(false);
}

void TutorialActionWaitForClouds::Deactivate() {
    m_loaded.Disconnect();
    TutorialAction::Deactivate();
}

// --- Map characters ---

void TutorialActionWaitCharactersDataLoaded::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    // The service is optional: when it is not bound the pointer stays null, IsPending answers
    // false and the step does not wait.
    in.IfBound(jMapCharacterService);
}

bool TutorialActionWaitCharactersDataLoaded::IsPending() const {
    return jMapCharacterService != nullptr && jMapCharacterService->IsPendingCharactersUpdate();
}

// Unlike the other checks here that test a state, this one does not ask the base, so a dependency
// set on the action has no say in it.
bool TutorialActionWaitCharactersDataLoaded::PreActivateIsCompletedCheck() {
    return !IsPending();
}

void TutorialActionWaitCharactersDataLoaded::Activate() {
    TutorialAction::Activate();
    m_startTime = jFrameHooks->Time().time;
    m_frameListeners += jFrameHooks->OnPhase(engine::FramePhase::Update)
                            .AddListener(this, &TutorialActionWaitCharactersDataLoaded::OnFrame);
}

// Ends on whichever comes first, the update or the time limit, and completes the same way for
// both. With a start at 100 s, a frame at 119.9 s still waits and the first frame at 120 s or
// later completes even though the update is pending.
void TutorialActionWaitCharactersDataLoaded::OnFrame(const engine::FrameTime& time) {
    if (IsPending() && time.time - m_startTime < MaxTimeWait) {
        return;
    }
    // Replacing the group drops the poll before completion, so later frames do not complete the
    // action again.
    m_frameListeners = signals::ConnectionGroup();
    OnObjectFound();
}

void TutorialActionWaitCharactersDataLoaded::OnObjectFound() {
    DoCompleteAction(false);
}

// --- Food supply ---

void TutorialActionWaitForFoodSupplyGifts::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jCityGiftsService);
}

void TutorialActionWaitForFoodSupplyGifts::Activate() {
    TutorialAction::Activate();
    jCityGiftsService->LoadAvailableGifts({});
    // The first report completes the step whatever it contains; the gifts themselves are not
    // looked at.
    m_updates = jCityGiftsService->GiftsUpdates().AddListener([this] { DoCompleteAction(false); });
}

void TutorialActionWaitForFoodSupplyGifts::Deactivate() {
    m_updates.Disconnect();
    TutorialAction::Deactivate();
}

void TutorialActionWaitForFoodSupplyLoaded::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jFoodSupplyService);
}

void TutorialActionWaitForFoodSupplyLoaded::Activate() {
    TutorialAction::Activate();
    // Tested after the base activation, so completion can happen inside Activate. The return then
    // keeps a finished action from connecting a listener.
    if (jFoodSupplyService->IsDataLoaded()) {
        DoCompleteAction(false);
        return;
    }
    // The first change is taken as the data's arrival; IsDataLoaded is not asked again.
    m_changed =
        jFoodSupplyService->FoodSupplyCityInfoChanged().AddListener([this] { DoCompleteAction(false); });
}

void TutorialActionWaitForFoodSupplyLoaded::Deactivate() {
    m_changed.Disconnect();
    TutorialAction::Deactivate();
}

// --- Level ---

void TutorialActionWaitForLevelUp::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jPlayerProfile)(jUserLevelUpSignal);
}

// The stored level counts from one below the shown one. With MinExpectedLevel 5, a stored 3 gives
// 4 and waits, while a stored 4 gives 5 and finishes.
bool TutorialActionWaitForLevelUp::IsFinished() const {
    return jPlayerProfile->CurrentLevel() + 1 >= MinExpectedLevel;
}

bool TutorialActionWaitForLevelUp::PreActivateIsCompletedCheck() {
    return TutorialAction::PreActivateIsCompletedCheck() || IsFinished();
}

void TutorialActionWaitForLevelUp::Activate() {
    TutorialAction::Activate();
    m_levelUp = jUserLevelUpSignal->AddListener(this, &TutorialActionWaitForLevelUp::OnLevelUp);
}

// A level-up that falls short of the target leaves the listener connected for the next one. The
// veil is hidden before completion is announced.
void TutorialActionWaitForLevelUp::OnLevelUp() {
    if (!IsFinished()) {
        return;
    }
    m_levelUp.Disconnect();
    HideLookers();
    DoCompleteAction(false);
}

void TutorialActionWaitForLevelUp::Deactivate() {
    m_levelUp.Disconnect();
    TutorialAction::Deactivate();
}

// --- Panels and popups ---

void TutorialActionWaitForPanelClose::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(SignalOnHidePanel)(jUIManager);
}

bool TutorialActionWaitForPanelClose::PreActivateIsCompletedCheck() {
    if (TutorialAction::PreActivateIsCompletedCheck()) {
        return true;
    }
    return !IsPanelOfExactTypeOpen(*jUIManager, TargetPanelType);
}

void TutorialActionWaitForPanelClose::Activate() {
    TutorialAction::Activate();
    m_hidden = SignalOnHidePanel->AddListener(this, &TutorialActionWaitForPanelClose::OnHideTargetPanel);
}

// The signal reports every hidden panel, so others are passed over. With no TargetPanelType set,
// no panel matches.
void TutorialActionWaitForPanelClose::OnHideTargetPanel(UIPanelView* panel) {
    if (!IsPanelOfExactType(panel, TargetPanelType)) {
        return;
    }
    m_hidden.Disconnect();
    DoCompleteAction(false);
}

void TutorialActionWaitForPanelClose::Deactivate() {
    m_hidden.Disconnect();
    TutorialAction::Deactivate();
}

void TutorialActionWaitForPopupClose::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jPopupManager)(jPopupClosedSignal);
}

bool TutorialActionWaitForPopupClose::PreActivateIsCompletedCheck() {
    return TutorialAction::PreActivateIsCompletedCheck() || !jPopupManager->IsPopupActive(TargetPopupType);
}

void TutorialActionWaitForPopupClose::Activate() {
    TutorialAction::Activate();
    m_closed = jPopupClosedSignal->AddListener(this, &TutorialActionWaitForPopupClose::OnHideTargetPopup);
}

// Closing a popup of another kind does not end the wait, for example one that was stacked with the
// target.
void TutorialActionWaitForPopupClose::OnHideTargetPopup(BasePopupView* popup) {
    if (popup == nullptr || popup->Kind() != TargetPopupType) {
        return;
    }
    m_closed.Disconnect();
    DoCompleteAction(false);
}

void TutorialActionWaitForPopupClose::Deactivate() {
    m_closed.Disconnect();
    TutorialAction::Deactivate();
}

void TutorialActionWaitForPopupShow::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jPopupManager)(jPopupOpenedSignal);
}

// SecondPopupType is consulted only when it is not empty, so leaving it unset adds no second kind
// to look for. OnShownPopup applies the same rule.
bool TutorialActionWaitForPopupShow::PreActivateIsCompletedCheck() {
    return TutorialAction::PreActivateIsCompletedCheck() || jPopupManager->IsPopupActive(TargetPopupType) ||
           (!SecondPopupType.empty() && jPopupManager->IsPopupActive(SecondPopupType));
}

void TutorialActionWaitForPopupShow::Activate() {
    TutorialAction::Activate();
    // The tap listener is an extra: without a target, or with one that has no Button, the step
    // still completes through the popup signal.
    if (engine::GameObject* target = ObjectToHighlight.Get()) {
        if (auto* button = target->GetComponent<ui::Button>()) {
            m_click = button->OnClick().AddListener([this] { OnButtonClick(); });
        }
    }
    m_opened = jPopupOpenedSignal->AddListener(this, &TutorialActionWaitForPopupShow::OnShownPopup);
}

// A tap only lifts the veil. The action stays active until the popup has really opened.
void TutorialActionWaitForPopupShow::OnButtonClick() {
    HideLookers();
}

void TutorialActionWaitForPopupShow::OnShownPopup(BasePopupView* popup) {
    if (popup == nullptr) {
        return;
    }
    const std::string& kind = popup->Kind();
    if (kind != TargetPopupType && (SecondPopupType.empty() || kind != SecondPopupType)) {
        return;
    }
    m_opened.Disconnect();
    m_click.Disconnect();
    DoCompleteAction(false);
}

void TutorialActionWaitForPopupShow::Deactivate() {
    m_opened.Disconnect();
    m_click.Disconnect();
    TutorialAction::Deactivate();
}

void TutorialActionWaitForQuestsPanelShown::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jSignalOnShownPanel);
}

void TutorialActionWaitForQuestsPanelShown::Activate() {
    TutorialAction::Activate();
    m_shown = jSignalOnShownPanel->AddListener([](UIPanelView* /*panel*/) {});
}

void TutorialActionWaitForQuestsPanelShown::Deactivate() {
    m_shown.Disconnect();
    TutorialAction::Deactivate();
}

// --- Map objects ---

void TutorialActionWaitMapObject::Initialize(int sector, int mapObjectType, int buildingId,
                                             int instanceIndex) {
    // Choosing the search by ids also clears a view given earlier, so an action can be set up
    // again in the other mode.
    SectorID = static_cast<BusinessSectorsTypes>(sector);
    _mapObjectType = static_cast<MapObjectintTypes>(mapObjectType);
    _buildingId = buildingId;
    _instanceIndex = instanceIndex;
    m_hasGivenView = false;
    _mapObjectView = nullptr;
}

void TutorialActionWaitMapObject::Initialize(fd::MapObjectView* view) {
    _mapObjectView = view;
    // The mode is kept in its own flag because the view reference can be empty. A null or
    // destroyed view then means "not found yet" and does not fall back to a search by ids.
    m_hasGivenView = true;
}

// Returns the view of the first object whose catalogue id and instance index both match. Null
// covers three cases the callers treat alike: no objects of that type, no match, or a match that
// has no view.
fd::MapObjectView* TutorialActionWaitMapObject::FindTargetMapObjectView() const {
    const IGameManager::MapObjects* objects =
        jGameManager->FindAllMapObjectsOnMapByType(SectorID, _mapObjectType);
    if (objects == nullptr) {
        return nullptr;
    }
    for (const std::shared_ptr<IMapObject>& object : *objects) {
        if (object->ObjectTypeID().Value() == _buildingId && object->InstanceIndex() == _instanceIndex) {
            return jGameManager->GetMapObjectView(object);
        }
    }
    return nullptr;
}

bool TutorialActionWaitMapObject::Found() const {
    if (m_hasGivenView) {
        const fd::MapObjectView* view = _mapObjectView.Get();
        if (view == nullptr) {
            return false;
        }
        const std::optional<Id_IMapObject> id = view->MapId();
        // A given view counts only once its map id is positive: no id, or an id of 0, keeps
        // waiting, and 1 is found.
        return id && id->Value() > 0;
    }
    return m_found.Get() != nullptr;
}

// When the object is already there, MapObjectView is filled in here, since the action may complete
// without Activate ever running. Completion through the base's check leaves MapObjectView as it
// was.
bool TutorialActionWaitMapObject::PreActivateIsCompletedCheck() {
    if (m_hasGivenView) {
        if (Found()) {
            MapObjectView = _mapObjectView;
            return true;
        }
    } else if (fd::MapObjectView* view = FindTargetMapObjectView()) {
        MapObjectView = view;
        return true;
    }
    return TutorialAction::PreActivateIsCompletedCheck();
}

void TutorialActionWaitMapObject::Activate() {
    TutorialAction::Activate();
    m_startTime = jFrameHooks->Time().time;
    if (!m_hasGivenView) {
        m_found = FindTargetMapObjectView();
    }
    // An object present at activation completes the action at once, and the return avoids starting
    // a poll for it.
    if (Found()) {
        OnObjectFound();
        return;
    }
    m_frameListeners += jFrameHooks->OnPhase(engine::FramePhase::Update)
                            .AddListener(this, &TutorialActionWaitMapObject::OnFrame);
}

void TutorialActionWaitMapObject::OnFrame(const engine::FrameTime& time) {
    // The search is repeated each frame because the object may appear at any time; a given view
    // needs no search, only the id test in Found.
    if (!m_hasGivenView) {
        m_found = FindTargetMapObjectView();
    }
    // With a start at 50 s, the wait is given up on the first frame at 250 s or later. The search
    // comes first, so an object that appears on that very frame still counts.
    if (!Found() && time.time - m_startTime < MaxTimeWait) {
        return;
    }
    m_frameListeners = signals::ConnectionGroup();
    OnObjectFound();
}

// Runs after success and after a timeout alike, so Found is asked again to tell them apart. Users
// of MapObjectView must expect null after a timeout.
void TutorialActionWaitMapObject::OnObjectFound() {
    if (!Found()) {
        Logging::LogError(LoggingChannel::Tutorial,
                          "Building not found. HintStep: " + ClassName() + " skipped");
        MapObjectView = nullptr;
    } else {
        MapObjectView = m_hasGivenView ? _mapObjectView : m_found;
    }
    DoCompleteAction(false);
}

// --- Condition and video ---

void TutorialActionWaitForCondition::Activate() {
    TutorialAction::Activate();
    // An empty function only gets a log entry here; CheckCondition tests for it too, because
    // calling an empty std::function throws.
    if (!ParentFunc) {
        Logging::LogError(LoggingChannel::Tutorial,
                          "SmallAction " + ClassName() + " has no condition to test: it never completes");
    }
    // SignalToReact must be set before activation, as it is read only here. The condition is not
    // tested at this point but at the signal's next dispatch.
    if (SignalToReact != nullptr) {
        m_react = SignalToReact->AddListener(this, &TutorialActionWaitForCondition::CheckCondition);
    }
}

// A false answer keeps the listener, so the condition is tested again at each later dispatch.
void TutorialActionWaitForCondition::CheckCondition() {
    if (!ParentFunc || !ParentFunc()) {
        return;
    }
    m_react.Disconnect();
    DoCompleteAction(false);
}

void TutorialActionWaitForCondition::Deactivate() {
    m_react.Disconnect();
    TutorialAction::Deactivate();
}

bool TutorialActionVideoWatched::PreActivateIsCompletedCheck() {
    // Without an ads service no video is loaded.
    return true;
}

void TutorialActionVideoWatched::Activate() {
    TutorialAction::Activate();
    // If the action is already complete when the base activation returns, stopping here avoids
    // completing it a second time.
    if (IsCompleted) {
        return;
    }
    Logging::LogWarning(LoggingChannel::Tutorial,
                        "SmallAction " + ClassName() + ": no ads service, the video counts as watched");
    OnVideoWatched();
}

void TutorialActionVideoWatched::OnVideoWatched() {
    DoCompleteAction(false);
}

}  // namespace fd
