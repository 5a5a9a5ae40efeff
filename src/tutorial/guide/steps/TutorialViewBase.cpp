/*
 * Drives one tutorial step through its list of actions and gives steps lookups for buildings on
 * the city maps. ProcessNextTutorialAction picks and activates an action, and the completion
 * signal leads back into it through OnTutorialActionComplete, so control circles between the two
 * until the whole list is complete. The current action is the only cursor into the list. Injection
 * has to come before PostConstruct, which connects to an injected signal. The lookups read maps
 * through the game manager and differ in what they return when nothing matches.
 */
#include "tutorial/guide/steps/TutorialViewBase.h"

#include <any>
#include <typeinfo>
#include <utility>

#include "camera/input/InputLayerChecker.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/citylife/BubbleSignals.h"
#include "contracts/tutorial/TutorialSignals.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IDialogPanelView.h"
#include "platform/engine/Engine.h"
#include "tutorial/guide/actions/TutorialAction.h"
#include "tutorial/guide/actions/WaitActions.h"
#include "tutorial/guide/core/TutorialMapObjects.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {
namespace {

// Limit for a squared distance, which spares a square root: an offset of 0.000005 gives 2.5e-11
// and counts as the same place, 0.00002 gives 4e-10 and does not.
constexpr float kSamePositionSquared = 9.99999944e-11f;

// A negative level returns before the coordinates are read, so a cell given without a level
// filters nothing. Coordinates lose their fraction: an object at (3.9, 4.2) matches cell (3, 4).
bool MatchesLevelAndCell(const IMapObject& object, int level, int xPos, int yPos) {
    if (level < 0) {
        return true;
    }
    if (object.Level() != level) {
        return false;
    }
    if (xPos < 0 || yPos < 0) {
        return true;
    }
    const Vector2F position = object.MapPosition();
    return static_cast<int>(position.X) == xPos && static_cast<int>(position.Y) == yPos;
}

}  // namespace

TutorialViewBase::TutorialViewBase() = default;

TutorialViewBase::~TutorialViewBase() = default;

void TutorialViewBase::Inject(ioc::Injector& in) {
    in(jInjectionBinder)(jGameManager)(jTutorialMapObjects)(jTutorialActionCompleteSignal)(jTutorialStepCompleteSignal)(jShowWindowSignal)(jSignalShowBubble)(jEngine);
}

void TutorialViewBase::PostConstruct() {
    OnPostConstruct();
}

void TutorialViewBase::Deconstruct() {
    OnDeconstruct();
}

void TutorialViewBase::OnPostConstruct() {
    // An override that neither calls this nor connects by itself leaves the step stuck after its
    // first action, since completions no longer reach it.
    m_completions =
        jTutorialActionCompleteSignal->AddListener(this, &TutorialViewBase::OnTutorialActionComplete);
}

void TutorialViewBase::OnDeconstruct() {
    m_completions.Disconnect();
}

void TutorialViewBase::ActionData(std::vector<TutorialActionData> data) {
    // Only the first entry decides; a Default entry further down is kept. The empty test must come
    // first, as front() needs an element.
    if (data.empty() || data.front().ActionType == TutorialActionType::Default) {
        m_actionData = GetLocalActionData();
        return;
    }
    m_actionData = std::move(data);
}

void TutorialViewBase::BaseInit(bool waitForClouds) {
    if (const auto* checker = jEngine->FindObjectOfType<InputLayerChecker>()) {
        InputState = checker->CurrentInputState;
    } else {
        // Drops the state taken by an earlier call, so that a scene without a checker leaves none.
        InputState.reset();
    }
    if (waitForClouds) {
        std::shared_ptr<TutorialActionWaitForClouds> clouds =
            CreateActionAndAdd<TutorialActionWaitForClouds>();
        clouds->Init(static_cast<engine::GameObject*>(nullptr), true);
    }
}

// True for an empty list, so a step without actions completes as soon as it is processed.
bool TutorialViewBase::IsAllActionsCompleted() const {
    for (const std::shared_ptr<TutorialAction>& action : ActionsToDoList) {
        if (!action->IsCompleted) {
            return false;
        }
    }
    return true;
}

void TutorialViewBase::ProcessNextTutorialAction() {
    if (IsAllActionsCompleted()) {
        jTutorialStepCompleteSignal->Dispatch(this);
        return;
    }
    HideAllElements();
    m_currentAction = GetNextAction();
    // Reached when the last action is behind but one in the list is still incomplete: no step
    // completion is sent, and with no current action a later call starts at the front again.
    if (m_currentAction == nullptr) {
        return;
    }
    m_currentAction->ActionId = ActionId;
    ActivateCurrentAction();
}

std::shared_ptr<TutorialAction> TutorialViewBase::GetNextAction() const {
    if (m_currentAction == nullptr) {
        return ActionsToDoList.empty() ? nullptr : ActionsToDoList.front();
    }
    // The position is searched anew each time, so actions appended while the step runs are found.
    // With A, B, C and B current this returns C; with C current it returns null. Writing i + 1
    // keeps an empty list from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < ActionsToDoList.size(); ++i) {
        if (ActionsToDoList[i] == m_currentAction) {
            return ActionsToDoList[i + 1];
        }
    }
    return nullptr;
}

void TutorialViewBase::ActivateCurrentAction() {
    // Held for the call: a completion inside may move the step on to its next action.
    const std::shared_ptr<TutorialAction> action = m_currentAction;
    // An action whose goal is already met is completed without showing its bubble or dialog and
    // without being activated.
    if (action->PreActivateIsCompletedCheck()) {
        action->DoCompleteAction(false);
        return;
    }
    // The bubble wins over the dialog; an action with bubbles enabled but no bubble data can still
    // show its dialog.
    if (action->IsBubbleEnabled && action->BubbleData) {
        jSignalShowBubble->Dispatch(*action->BubbleData);
    } else if (action->IsDialogEnabled) {
        jShowWindowSignal->Dispatch(typeid(IDialogPanelView), std::any(action->DialogData));
    }
    action->Activate();
}

void TutorialViewBase::OnTutorialActionComplete(TutorialAction* completedAction) {
    // The null test matters when no action is current: null would equal null and the code below
    // would dereference it.
    if (completedAction == nullptr || completedAction != m_currentAction.get()) {
        return;
    }
    const std::shared_ptr<TutorialAction> action = m_currentAction;
    // Comes before the next action starts, so that the old one's cleanup cannot undo what the new
    // one sets up.
    action->Deactivate();
    ProcessNextTutorialAction();
}

void TutorialViewBase::Deactivate() {
    if (m_currentAction != nullptr) {
        // The action stays current and the listener stays connected; Deconstruct is what ends the
        // listening.
        m_currentAction->Deactivate();
    }
}

void TutorialViewBase::HideAllElements() {
    jTutorialMapObjects->Hide();
}

MapObjectView* TutorialViewBase::FindMapObjectView(BusinessSectorsTypes sectorType,
                                                   MapObjectintTypes mapObjectType) const {
    const CityMapView* view = jGameManager->GetMapView(sectorType);
    return view != nullptr ? view->GetMapObjectViewByType(mapObjectType) : nullptr;
}

MapObjectView* TutorialViewBase::FindMapObjectViewInSector(BusinessSectorsTypes sectorId,
                                                           MapObjectintTypes typeObjectToFind,
                                                           int mapObjectId, int level) const {
    const IGameManager::MapObjects* objects =
        jGameManager->FindAllMapObjectsOnMapByType(sectorId, typeObjectToFind);
    if (objects == nullptr) {
        return nullptr;
    }
    for (const std::shared_ptr<IMapObject>& object : *objects) {
        // The id is compared with the object's type id, not with an instance. Without a match the
        // result is null, with no fallback to the selected object.
        if (object->ObjectTypeID().Value() == mapObjectId && (level < 0 || object->Level() == level)) {
            return jGameManager->GetMapObjectView(object);
        }
    }
    return nullptr;
}

MapObjectView* TutorialViewBase::FindMapObjectViewOnMapByType(BusinessSectorsTypes sectorId,
                                                              MapObjectintTypes typeObjectToFind, int level,
                                                              int xPos, int yPos) const {
    const IGameManager::MapObjects* objects =
        jGameManager->FindAllMapObjectsOnMapByType(sectorId, typeObjectToFind);
    if (objects == nullptr || objects->empty()) {
        return nullptr;
    }
    for (const std::shared_ptr<IMapObject>& object : *objects) {
        if (MatchesLevelAndCell(*object, level, xPos, yPos)) {
            return jGameManager->GetMapObjectView(object);
        }
    }
    // Nothing here ties the selected view to the requested sector, kind or level, so a non-null
    // result does not prove a match.
    return jGameManager->CurrentSelectedObjectView();
}

std::optional<std::vector<MapObjectView*>> TutorialViewBase::FindMapObjectsViewOnMapByType(
    BusinessSectorsTypes sectorId, MapObjectintTypes typeObjectToFind, int level, int xPos, int yPos) const {
    const IGameManager::MapObjects* objects =
        jGameManager->FindAllMapObjectsOnMapByType(sectorId, typeObjectToFind);
    if (objects == nullptr || objects->empty()) {
        return std::nullopt;
    }
    std::vector<MapObjectView*> views;
    for (const std::shared_ptr<IMapObject>& object : *objects) {
        if (MatchesLevelAndCell(*object, level, xPos, yPos)) {
            views.push_back(jGameManager->GetMapObjectView(object));
        }
    }
    if (views.empty()) {
        views.push_back(jGameManager->CurrentSelectedObjectView());
    }
    // Never an empty list at this point, but views are stored as the game manager returns them,
    // without a null check.
    return views;
}

bool TutorialViewBase::HasBuildingOnMap(BusinessSectorsTypes sectorType, int objectTypeId, int level,
                                        std::optional<Vector2F> position) const {
    const IGameManager::MapObjects* objects =
        jGameManager->FindAllMapObjectsOnMapByType(sectorType, objectTypeId);
    if (objects == nullptr) {
        return false;
    }
    for (const std::shared_ptr<IMapObject>& object : *objects) {
        // The level must be equal here; a negative one is no wildcard, unlike in the view lookups.
        if (object->Level() != level) {
            continue;
        }
        if (!position) {
            return true;
        }
        // Compares unrounded coordinates: for position (3, 4) an object at (3.5, 4) gives 0.25 and
        // fails, though the cell test of the view lookups would accept it.
        const Vector2F at = object->MapPosition();
        const float dx = at.X - position->X;
        const float dy = at.Y - position->Y;
        if (dx * dx + dy * dy < kSamePositionSquared) {
            return true;
        }
    }
    return false;
}

void SoftTutorialView::Inject(ioc::Injector& in) {
    // The base call fills the dependencies that running any step relies on.
    TutorialViewBase::Inject(in);
    in(jSignalLaunchSoftTutorial);
}

void SoftTutorialView::OnLaunchSoftTutorial() {
    // The order counts: the loading-screen wait is queued ahead of the tutorial's own actions, and
    // processing starts once the list is filled.
    BaseInit();
    AddTutorialActions();
    ProcessNextTutorialAction();
}

}  // namespace fd
