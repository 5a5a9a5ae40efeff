#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"
#include "tutorial/guide/actions/TutorialAction.h"
#include "vocabulary/Vector2F.h"

namespace fd {

class BasePopupView;
class IConstructionController;
class SignalCloseBuildingConfirmPanel;
class SignalOnConstructControllerChangeState;
class SignalOnResetMergeFromMinishop;
class WindowOpenedSignal;
class IDragAndDropService;
class IMapObjectView;
class IMergeService;
class ITimer;
class ITimerService;
class MapBuilding;
class OnHudButtonsIsClickableSignal;
class PopupOpenedSignal;
class SignalAttentionButtonClearActive;
class SignalDragRuinRequirement;
class SignalMergeCompleted;
class SignalOnCloseConstractInView;
class SignalOnDepositAdded;
class SignalOnLongTapMapObjectView;
class SignalOnRestartToOriginalPosition;
class SignalSetActiveConstructConfirmUI;
class SignalSwitchVisibleCharacter;
struct TimersData;

// The drag lessons: the player drags one thing onto a map object and the game proves the drop.
// Every building but the dragged one is made non-interactable, the touch kinds are cut to a drag
// (or a long tap and a drag), and the hand travels from the highlighted object to the drop target.

// Whether a view's map id is one the server gave: 0 or more and not its type id (a building made
// on the client carries a negative id, or its type id, until the answer comes).
bool HasNormalMapId(const fd::MapObjectView& view);

// The frame the two map drag lessons share. Until the dragged object `MapObjectView` has the map id
// the server gives, the lesson shows nothing and takes no touch, then `OnNormalMapId` goes on; the
// lesson starts in the hold stage when the object's model has an InstanceIndex above 0, otherwise in
// the drag stage.
class MapObjectDragLessonAction : public TutorialAction {
public:
    bool IsWaitingForNormalId() const { return m_normalIdWait.IsConnected(); }

protected:
    // Hides the hand, cuts the touch kinds and makes every building non-interactable, logs
    // `waitLine`, then checks each frame; once the id is normal it logs `gotLine` and goes on. A
    // dragged object that goes away meanwhile ends the wait there.
    void HideLookersAndWaitForNormalMapID(const char* waitLine, const char* gotLine);
    void StopWaitingForNormalId() { m_normalIdWait.Disconnect(); }
    // The hold stage or the drag stage, as the dragged object's model asks.
    void ContinueActivation();

    virtual void OnNormalMapId() = 0;
    virtual void ActivateHold() = 0;
    virtual void ActivateDragFromObjectToObject() = 0;
    virtual void UpdateLookController() = 0;

private:
    signals::ScopedConnection m_normalIdWait;
};

// Drag building `MapObjectView` onto its twin `MapObjectViewToMerge` so that both merge. A source
// whose model has an InstanceIndex above 0 starts in the hold stage (long tap and drag allowed; a
// long tap on the source switches to the drag stage); otherwise it starts in the drag stage. A drop
// on a wrong place returns to the hold stage with the hand shown anew. Completes on the merge's
// completion, at the merge timer's start when `Data.Locked`, on a shortage popup (the player is not
// made to pay), on the character of the source being discovered, or when the source's timer bar
// offers its clear button. A source whose id the server has not given yet shows nothing until it
// has one.
class MergeMapObjectsTutorialAction final : public MapObjectDragLessonAction {
public:
    void Inject(ioc::Injector& in) override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "MergeMapObjectsTutorialAction"; }

    void OnMapObjectViewHold(int time, engine::Vector3 position, fd::MapObjectView* view);
    void OnRestartToOriginalPosition();
    void OnCharacterDiscovered(int characterId);
    void OnNotEnoughPopup(BasePopupView* popup);
    void OnActiveButtonMerge();
    void Timerstarted(const TimersData& data, const std::shared_ptr<ITimer>& timer, int mapId);
    void OnMergeCompleted(const std::shared_ptr<MapBuilding>& building);

    // Which stage runs: none yet (waiting for a normal id, or not active), hold or drag.
    enum class Stage { None, Hold, Drag };
    Stage CurrentStage() const { return m_stage; }
    engine::ObjectRef<fd::MapObjectView> MapObjectViewToMerge;
    bool DidStartWithDummyObject = false;
    bool FreePlay = false;

    IMergeService* jMergeService = nullptr;
    ITimerService* jTimerService = nullptr;
    SignalMergeCompleted* jSignalMergeCompleted = nullptr;
    OnHudButtonsIsClickableSignal* jOnHudButtonsIsClickableSignal = nullptr;
    SignalSetActiveConstructConfirmUI* jSignalSetActiveConstructConfirmUI = nullptr;
    PopupOpenedSignal* jPopupOpenedSignal = nullptr;
    SignalOnRestartToOriginalPosition* jSignalOnRestartToOriginalPosition = nullptr;
    SignalAttentionButtonClearActive* jSignalAttentionButtonClearActive = nullptr;
    SignalOnLongTapMapObjectView* jSignalOnLongTapMapObjectView = nullptr;
    SignalOnCloseConstractInView* jSignalOnCloseConstractInView = nullptr;
    SignalSwitchVisibleCharacter* jSignalSwitchVisibleCharacter = nullptr;

private:
    void OnNormalMapId() override { ContinueActivation(); }
    void ActivateHold() override;
    void ActivateDragFromObjectToObject() override;
    void UpdateLookController() override;
    void ListenToStage();
    // The shared end of every completion path: the game is handed back, then the step moves on.
    void Finish();

    bool _skipWaitTimer = false;
    Stage m_stage = Stage::None;
    // The stage's listeners (timer, merge, clear button, long tap), made anew by each stage.
    signals::ConnectionGroup m_stageListeners;
    // The popup, wrong-drop and character listeners, made once at activation.
    signals::ConnectionGroup m_activationListeners;
};

// Drag a copy of building `MapObjectView` out of its mini shop (the buy-building tooltip of its
// panel) onto it, so that the bought copy merges with it. The mini shop's card is highlighted and
// the hand drags to the target; once the bought building stands on the map and is selected the
// highlight moves onto it. A drop on a wrong cell takes the bought building off the map, flies the
// camera to the target, taps it (its mini shop opens again) and lights the card again, unless the
// merge timer has started. Completes as the map merge does (merge completed, the merge timer's
// start when `Data.Locked`, a shortage popup, the target's clear button).
class MergeFromMinishopTutorialAction final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "MergeFromMinishopTutorialAction"; }

    // The drag origin for the target: the card of the first active mini shop; without one the
    // target is tapped (which opens its shop) and the shops are searched again, inactive ones too.
    // Our mini shop buys with its button: that button stands for the card when it has no card.
    // Null when there is none.
    engine::GameObject* FindDragOrigin(fd::MapObjectView* target);

    void FocusOnMapObjectSwipe();
    void OnResetMergeFromMinishop();
    void OnShownWindow(std::type_index type);
    void OnConstructControllerChangeState(bool selected);
    void OnNotEnoughPopup(BasePopupView* popup);
    void OnActiveButtonMerge();
    void Timerstarted(const TimersData& data, const std::shared_ptr<ITimer>& timer, int mapId);
    void OnMergeCompleted(const std::shared_ptr<MapBuilding>& building);

    bool HidesLookers() const { return _hideLookers; }

    IMergeService* jMergeService = nullptr;
    ITimerService* jTimerService = nullptr;
    IConstructionController* jConstructionController = nullptr;
    SignalMergeCompleted* jSignalMergeCompleted = nullptr;
    OnHudButtonsIsClickableSignal* jOnHudButtonsIsClickableSignal = nullptr;
    SignalSetActiveConstructConfirmUI* jSignalSetActiveConstructConfirmUI = nullptr;
    PopupOpenedSignal* jPopupOpenedSignal = nullptr;
    SignalOnRestartToOriginalPosition* jSignalOnRestartToOriginalPosition = nullptr;
    SignalAttentionButtonClearActive* jSignalAttentionButtonClearActive = nullptr;
    SignalOnResetMergeFromMinishop* jSignalOnResetMergeFromMinishop = nullptr;
    SignalCloseBuildingConfirmPanel* jSignalCloseBuildingConfirmPanel = nullptr;
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;
    WindowOpenedSignal* jWindowOpenedSignal = nullptr;

private:
    void ActivateDragFromButtonToObject();
    void MoveLookerToMapObjectView(fd::MapObjectView* view);
    void Finish();

    bool _skipWaitTimer = false;
    bool _hideLookers = false;
    signals::ConnectionGroup m_listeners;
    signals::ScopedConnection m_constructState;
    signals::ScopedConnection m_reset;
};

// Drag `MapObjectView` (a deposit or a requirement building) onto `TargetObjectView`, which
// consumes it. Completes on any deposit dropped onto a consumer and on any requirement dropped
// onto a ruin, repairable building or dwelling; after a drop elsewhere the camera flies back to
// where the dragged object stood (unless its swipe is locked). A dragged object whose id the server
// has not given yet shows nothing until it has one.
class DragAndDropMapObjectViewTutorialAction final : public MapObjectDragLessonAction {
public:
    void Inject(ioc::Injector& in) override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "DragAndDropMapObjectViewTutorialAction"; }

    void OnDragCompletedDeposit(IMapObjectView* view);
    void OnDragCompletedRuin(int objectTypeId, int level);
    void OnRestartToOriginalPositionCamera();

    engine::ObjectRef<fd::MapObjectView> TargetObjectView;

    IDragAndDropService* jDragAndDropService = nullptr;
    OnHudButtonsIsClickableSignal* jOnHudButtonsIsClickableSignal = nullptr;
    SignalSetActiveConstructConfirmUI* jSignalSetActiveConstructConfirmUI = nullptr;
    SignalOnDepositAdded* jSignalOnDepositAdded = nullptr;
    SignalDragRuinRequirement* jSignalDragRuinRequirement = nullptr;
    SignalOnCloseConstractInView* jSignalOnCloseConstractInView = nullptr;

private:
    void OnNormalMapId() override { StartGuiding(); }
    void ActivateHold() override;
    void ActivateDragFromObjectToObject() override;
    void UpdateLookController() override;
    void StartGuiding();
    void Finish();

    Vector2F _modelPositions;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
