/*
 * Teaches the player to lay road cells and confirm them, by switching between a draw-road hint and
 * a press-confirm hint. Road signals add to or take from `_currentPositions`, and after either
 * change CheckCompleteAmountPositions compares the list with the goal and starts the other hint
 * when the answer flips. A hint runs as an end-of-frame listener: its first call sets marks and
 * buttons, a later one shows the pointer and ends it. PreActivateIsCompletedCheck has to run
 * before Activate, because it clears and fills the list that Activate goes on to count.
 */
#include "tutorial/guide/actions/RoadAction.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/tutorial/TutorialRoadSignals.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/ui/hud/IBuildConfirmPanelView.h"
#include "core/logging/Logging.h"
#include "platform/engine/Animator.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/Button.h"
#include "tutorial/TutorialConstructSignals.h"
#include "tutorial/guide/core/TutorialGuideSignals.h"
#include "tutorial/guide/core/TutorialLookAtPanels.h"
#include "tutorial/guide/core/TutorialMapObjects.h"
#include "tutorial/guide/core/TutorialPanelsProvider.h"
#include "ui/hud/buildconfirm/BuildConfirmPanelView.h"
#include "views/map/CityMapView.h"
#include "views/map/RoadViewGrid.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {
namespace {

bool Contains(const std::vector<Vector2F>& cells, Vector2F cell) {
    // Exact float equality is enough for the stored cells, which are whole numbers converted from
    // integers.
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// The grid cell of a configured position: rounded to the nearest integer, halves to even.
engine::Vector2Int RoundedCell(Vector2F position) {
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4, so halves do not all move the
    // same way.
    return {static_cast<int>(std::nearbyint(position.X)), static_cast<int>(std::nearbyint(position.Y))};
}

}  // namespace

// A hint routine in progress: which hint, whether its first stage ran, and when its pointer is due.
struct TutorialActionBuildRoad::Hint {
    bool pressConfirm = false;
    bool staged = false;
    // Absolute frame time in seconds. It is set in the first stage and means nothing while
    // `staged` is false.
    double pointerAt = 0.0;
};

// Constructor and destructor are defined here because the header only declares Hint, and
// destroying the unique_ptr to it needs the full type.
TutorialActionBuildRoad::TutorialActionBuildRoad() = default;
TutorialActionBuildRoad::~TutorialActionBuildRoad() = default;

void TutorialActionBuildRoad::Inject(ioc::Injector& in) {
    TutorialAction::Inject(in);
    in(jUIManager)(jSignalTutorialRoadCreate)(jSignalRemoveMapObjectView)(jSignalOnMapObjectRemoved)(jSignalEnableTutorialPointerImage)(jSignalChangeConfirmButtonTutorial);
    // Optional binding: the pointer may stay null, so OnHintFrame tests it before each use.
    in.IfBound(jTutorialMapObjects);
}

// Returns true when the lesson has nothing left to teach, which includes an empty list of required
// cells. Cells found before the first one without road stay in `_currentPositions` as the starting
// count: with three required cells and road on the first two, it returns false with two cells
// counted.
bool TutorialActionBuildRoad::PreActivateIsCompletedCheck() {
    if (TutorialAction::PreActivateIsCompletedCheck()) {
        return true;
    }
    _currentPositions.clear();
    const CityMapView* map = jGameManager->GetMapView(SectorID);
    const RoadViewGrid* grid = map != nullptr ? map->RoadGrid() : nullptr;
    for (const Vector2F required : RequiredPositions) {
        const engine::Vector2Int cell = RoundedCell(required);
        if (grid == nullptr || !grid->InRange(cell)) {
            Logging::LogError(LoggingChannel::Tutorial,
                              "[Tutorial] The road cell (" + std::to_string(cell.x) + ", " +
                                  std::to_string(cell.y) +
                                  ") is outside the sector map: the road lesson is skipped");
            // A cell off the map can never receive a road, so the lesson counts as done instead of
            // waiting forever.
            return true;
        }
        const std::shared_ptr<IMapObject> road = grid->GetModel(cell);
        if (road == nullptr || road->MapObjectType() != MapObjectintTypes::Road) {
            return false;
        }
        const Vector2F found(static_cast<float>(cell.x), static_cast<float>(cell.y));
        // Two configured positions can round to the same cell; storing it once keeps the count
        // equal to the number of distinct cells.
        if (!Contains(_currentPositions, found)) {
            _currentPositions.push_back(found);
        }
    }
    return true;
}

void TutorialActionBuildRoad::SetUpLocalVariables() {
    // An IntValue of 3 asks for three cells; with no Data, or an IntValue of 0, four required
    // positions ask for four.
    _minAmount = Data && Data->IntValue >= 1 ? Data->IntValue : static_cast<int>(RequiredPositions.size());
    _delay = Data ? Data->Delay : 0.0f;
}

void TutorialActionBuildRoad::SetAccept(bool enabled) {
    // The forced form notifies listeners even if the flag already holds this value, so the button
    // is brought in line whatever it showed before.
    jBuildConfirmPanelModel->AcceptButtonEnabled().SetValueAndForceNotify(enabled);
}

void TutorialActionBuildRoad::Activate() {
    TutorialAction::Activate();
    // Listeners called by the base activation may have completed the action already; then no road
    // listener or hint may start.
    if (IsCompleted) {
        return;
    }
    SetUpLocalVariables();
    m_listeners += jSignalTutorialRoadCreate->AddListener(this, &TutorialActionBuildRoad::OnRoadWasCreated);
    m_listeners += jSignalRemoveMapObjectView->AddListener(this, &TutorialActionBuildRoad::OnRoadWasRemoved);
    m_listeners += jSignalOnMapObjectRemoved->AddListener(this, &TutorialActionBuildRoad::OnRoadWasRemoved);
    SetAccept(false);
    // With cancel off the player cannot leave the build mode from this panel; the base Deactivate
    // turns it on again.
    jBuildConfirmPanelModel->CancelButtonEnabled().SetValueAndForceNotify(false);
    // The panel shows its buttons for the lesson; its accept button is the one to press.
    jSignalChangeConfirmButtonTutorial->Dispatch(true);
    // The view is looked up by its interface type, but AcceptButton belongs to the concrete class.
    // The cast gives null when no such panel is active, and the lesson then goes on without veil
    // or click listener.
    if (auto* panel =
            dynamic_cast<BuildConfirmPanelView*>(jUIManager->GetActiveView(typeid(IBuildConfirmPanelView)))) {
        _confirmButton = panel->AcceptButton();
    }
    if (ui::Button* accept = _confirmButton.Get()) {
        _confirmAnimator = accept->GetComponent<engine::Animator>();
        m_listeners += accept->OnClick().AddListener(this, &TutorialActionBuildRoad::OnConfirmClick);
        TutorialLookAtParameters parameters;
        parameters.Target = &accept->GetGameObject();
        parameters.VeilParams = VeilParams;
        parameters.IsLookerCollidersActive = IsLookerCollidersActive;
        parameters.Delay = _delay;
        jTutorialPanelsProvider->Show(typeid(TutorialLookAtControllerOverlay), parameters, true);
    } else {
        Logging::LogWarning(LoggingChannel::Tutorial,
                            "[Tutorial] The build confirm panel is not shown: no accept button");
    }
    // Must agree with the draw-road hint started next. If enough cells already lie, the check
    // after it replaces that hint before its first frame.
    _waitForConfirm = false;
    EnableDrawRoadHint();
    CheckCompleteAmountPositions();
}

void TutorialActionBuildRoad::EnableDrawRoadHint() {
    StartHint(false);
}

void TutorialActionBuildRoad::EnablePressConfirmHint() {
    StartHint(true);
}

void TutorialActionBuildRoad::StartHint(bool pressConfirm) {
    // Ending the old routine first ensures that a hint cut short never shows its pointer over the
    // new one.
    m_hintRoutine.Disconnect();
    m_hint = std::make_unique<Hint>();
    m_hint->pressConfirm = pressConfirm;
    m_hintRoutine = jFrameHooks->OnPhase(engine::FramePhase::EndOfFrame)
                        .AddListener(this, &TutorialActionBuildRoad::OnHintFrame);
}

void TutorialActionBuildRoad::OnHintFrame(const engine::FrameTime& time) {
    Hint& hint = *m_hint;
    if (!hint.staged) {
        hint.staged = true;
        // The delay counts from this frame, not from StartHint: a first call at 10.0 with a delay
        // of 0.5 makes the pointer due at 10.5. With no delay it comes at the next call, since
        // this stage returns.
        hint.pointerAt = time.time + _delay;
        if (hint.pressConfirm) {
            // Takes down the world-space hand that the draw-road hint leaves up when it finishes.
            jSignalEnableTutorialPointerImage->Dispatch(TutorialPointerType::Hand,
                                                        TutorialCanvasType::WorldSpace, false);
            if (jTutorialMapObjects != nullptr) {
                jTutorialMapObjects->HideDrawRoadHint();
            }
            SetAccept(true);
        } else {
            jSignalEnableTutorialPointerImage->Dispatch(TutorialPointerType::Tweety,
                                                        TutorialCanvasType::Overlay, false);
            if (jTutorialMapObjects != nullptr && !RequiredPositions.empty()) {
                const Vector2F first = RequiredPositions.front();
                const Vector2F last = RequiredPositions.back();
                jTutorialMapObjects->ShowRoadPlace(SectorID, engine::Vector2(first.X, first.Y),
                                                   engine::Vector2(last.X, last.Y));
            }
            SetAccept(false);
        }
        // The accept button's animation runs only while the button is the thing to press. The
        // reference is empty if no panel was found.
        if (engine::Animator* animator = _confirmAnimator.Get()) {
            animator->SetEnabled(hint.pressConfirm);
        }
        return;
    }
    if (time.time + engine::kFrameTimeTolerance < hint.pointerAt) {
        return;
    }
    // Disconnecting first makes the pointer a one-time event. `hint` stays valid, since `m_hint`
    // still owns it.
    m_hintRoutine.Disconnect();
    if (hint.pressConfirm) {
        const TutorialPointerType pointer =
            PointerButton == TutorialPointerType::Default ? TutorialPointerType::Arrow : PointerButton;
        jSignalEnableTutorialPointerImage->Dispatch(pointer, TutorialCanvasType::Overlay, true);
    } else {
        jSignalEnableTutorialPointerImage->Dispatch(TutorialPointerType::Hand, TutorialCanvasType::WorldSpace,
                                                    true);
    }
}

void TutorialActionBuildRoad::OnRoadWasCreated(fd::MapObjectView* road) {
    if (road == nullptr || IsCompleted) {
        return;
    }
    const engine::Vector2Int cell = road->GridPosition();
    const Vector2F position(static_cast<float>(cell.x), static_cast<float>(cell.y));
    // A second report for the same cell must not raise the count.
    if (!Contains(_currentPositions, position)) {
        _currentPositions.push_back(position);
    }
    CheckCompleteAmountPositions();
}

void TutorialActionBuildRoad::OnRoadWasRemoved(const std::shared_ptr<IMapObject>& mapObject) {
    if (mapObject == nullptr || IsCompleted) {
        return;
    }
    const auto found =
        std::find(_currentPositions.begin(), _currentPositions.end(), mapObject->MapPosition());
    // Two signals lead here, so one removal can be reported twice; the second report finds nothing
    // and changes nothing.
    if (found != _currentPositions.end()) {
        _currentPositions.erase(found);
    }
    CheckCompleteAmountPositions();
}

void TutorialActionBuildRoad::CheckCompleteAmountPositions() {
    // With a minimum of 3 and (4,7) as first required cell, roads on (4,7), (4,8) and (4,9) are
    // enough. Removing (4,7) undoes that however many other cells lie.
    const bool done = static_cast<int>(_currentPositions.size()) >= _minAmount &&
                      !RequiredPositions.empty() && Contains(_currentPositions, RequiredPositions.front());
    // Acting only on a change keeps each further road cell from restarting the running hint and
    // its delay.
    if (done && !_waitForConfirm) {
        EnablePressConfirmHint();
        _waitForConfirm = true;
    } else if (!done && _waitForConfirm) {
        EnableDrawRoadHint();
        _waitForConfirm = false;
    }
}

void TutorialActionBuildRoad::OnConfirmClick() {
    // Clicks before the goal is reached are ignored, even if the button could be pressed.
    if (!IsCompleted && _waitForConfirm) {
        DoCompleteAction(false);
    }
}

void TutorialActionBuildRoad::Deactivate() {
    TutorialAction::Deactivate();
    m_listeners = signals::ConnectionGroup();
    // The routine has to stop before the hint is freed, because OnHintFrame dereferences `m_hint`
    // without a test.
    m_hintRoutine.Disconnect();
    m_hint.reset();
}

}  // namespace fd
