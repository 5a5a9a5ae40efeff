/*
 * Runs the server-configured tutorial with two queues: triggers whose steps wait to start, and the
 * actions of the running step. UpdateTutorialData has to deliver the data before Init, which makes
 * the condition triggers; StartTutorial then activates them. A fired trigger reaches
 * OnStepTriggered, which starts its step or queues it. StartStep fills the action queue, and each
 * action's completion signal comes back through OnActionCompleted until FinishStep reports the
 * step and takes the next.
 */
#include "tutorial/configurable/GeneralTutorial.h"

#include <algorithm>
#include <string>
#include <utility>

#include "camera/input/InputLayerChecker.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/server/ITutorialEndpoints.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/triggers/IConditionTrigger.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/tutorial/OnTutorialInited.h"
#include "contracts/tutorial/TutorialSignals.h"
#include "contracts/ui/framework/IUIManager.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "tutorial/configurable/ConfigurableActionStep.h"
#include "tutorial/configurable/StepKinds.h"
#include "tutorial/guide/core/TutorialMapObjects.h"
#include "ui/framework/UIPanelView.h"
#include "ui/hud/balance/BalancePanelView.h"
#include "ui/hud/panels/HudView.h"

namespace fd {
namespace {

// Id of the step whose completion also sends the tutorial-completed analytics event.
constexpr int kTutorialCompletedStep = 28;

}  // namespace

GeneralTutorial::GeneralTutorial() = default;

GeneralTutorial::~GeneralTutorial() = default;

void GeneralTutorial::Inject(ioc::Injector& in) {
    in(jInjectionBinder)(jConditionTriggeredSignal)(jTutorialStepCompleteSignal)(jSignalOnFinishTutorial)(jOnTutorialInited)(jInteractBuildingAttentionsSignal)(jAnaliticsTutorialStepCompletedSignal)(jCurrentTutorialStepFinishSignal);
}

template <typename T>
T* GeneralTutorial::Find() const {
    // Null when T is not bound, so callers test the result; Triggers() has no such test and needs
    // its binding.
    return jInjectionBinder->HasBinding<T>() ? jInjectionBinder->GetInstance<T>().get() : nullptr;
}

ITriggersService& GeneralTutorial::Triggers() const {
    return *jInjectionBinder->GetInstance<ITriggersService>();
}

std::shared_ptr<ActionStep> GeneralTutorial::GetCurrentStepAction() const {
    return m_activeAction;
}

bool GeneralTutorial::IsBuildingActionActive() const {
    // Both are checked, since a step can be active without an action: between two actions
    // m_activeAction is null.
    return m_activeStep != nullptr && m_activeAction != nullptr && m_activeAction->IsBuildingAction();
}

const std::vector<std::shared_ptr<StepData>>* GeneralTutorial::CurStepsData() const {
    return m_data ? &m_data->StepsData : nullptr;
}

std::shared_ptr<StepData> GeneralTutorial::GetStep(int stepId) const {
    if (!m_data) {
        return nullptr;
    }
    for (const std::shared_ptr<StepData>& step : m_data->StepsData) {
        if (step != nullptr && step->StepId == stepId) {
            return step;
        }
    }
    return nullptr;
}

bool GeneralTutorial::IsBuildingApprovedByTutorial(engine::Vector2Int cell) const {
    if (m_activeStep == nullptr || m_activeAction == nullptr) {
        return true;
    }
    return m_activeAction->IsAllowedBuildPosition(
        Vector2F{static_cast<float>(cell.x), static_cast<float>(cell.y)});
}

void GeneralTutorial::UpdateTutorialData(std::function<void()> onLoaded) {
    jInjectionBinder->GetInstance<IServerCommunicator>()->Endpoints<ITutorialEndpoints>().GetTutorialData(
        [this, onLoaded = std::move(onLoaded)](GeneralTutorialData data) {
            // Stored before onLoaded runs, so the callback can already look up steps. No triggers
            // are made here; that happens in Init.
            m_data = std::move(data);
            if (onLoaded) {
                onLoaded();
            }
        });
}

void GeneralTutorial::Init() {
    if (jOnTutorialInited != nullptr) {
        jOnTutorialInited->Dispatch();
    }
    SetGeneralTutorialTriggers();
    m_listeners += jConditionTriggeredSignal->AddListener(
        [this](const std::shared_ptr<IConditionTrigger>& trigger) { OnStepTriggered(trigger); });
    m_listeners +=
        jTutorialStepCompleteSignal->AddListener([this](TutorialViewBase* view) { OnActionCompleted(view); });
    m_listeners += jSignalOnFinishTutorial->AddListener([this] { OnFinishGeneralTutorial(); });
}

void GeneralTutorial::Dispose() {
    // The listeners go first, so nothing that Deactivate sets off can come back into
    // OnActionCompleted.
    m_listeners.DisconnectAll();
    if (m_activeAction != nullptr) {
        m_activeAction->Deactivate();
        m_finishedActions.push_back(std::move(m_activeAction));
    }
}

void GeneralTutorial::SetGeneralTutorialTriggers() {
    if (!m_data) {
        engine::Log::Error("No tutorial data");
        return;
    }
    // An invalid step ends the set-up with an error: triggers made for the steps before it stay,
    // the steps after it get none.
    for (const std::shared_ptr<StepData>& step : m_data->StepsData) {
        if (step == nullptr) {
            engine::Log::Error("Invalid tutorial step data");
            return;
        }
        if (step->ConditionGroup.empty()) {
            engine::Log::Error("Invalid tutorial condition data list. Step id " +
                               std::to_string(step->StepId));
            return;
        }
        for (ConditionGroup& group : step->ConditionGroup) {
            if (group.ConditionData.empty()) {
                // A group with no condition can never be fulfilled: nothing to watch.
                continue;
            }
            // With AllowConditionIndex the conditions are met in order, so only the first is
            // watched and OnStepTriggered makes the trigger for the next. A group of three then
            // starts with one trigger, otherwise with three.
            const std::size_t count = group.AllowConditionIndex ? 1 : group.ConditionData.size();
            for (std::size_t i = 0; i < count; ++i) {
                fd::ConditionData& condition = group.ConditionData[i];
                // The triggers service copies the record as it is: the ids go in first.
                condition.CacheSourceId = step->StepId;
                condition.CacheGroupId = group.Id;
                Triggers().CreateConditionTrigger(condition, ConditionSource::Tutorial);
            }
        }
    }
}

void GeneralTutorial::StartTutorial() {
    Triggers().ActivateHintTriggers(ConditionSource::Tutorial);
}

// Removes the fired condition from its group; the step is due when the last condition left in the
// group fires. With A, B and C, A leaves B and C, B leaves C, and C finds a size of 1 and goes on
// to start the step. The groups of a step are alternatives: the first one used up is enough.
void GeneralTutorial::OnStepTriggered(const std::shared_ptr<IConditionTrigger>& trigger) {
    if (trigger == nullptr || trigger->ConditionData().ConditionSource != ConditionSource::Tutorial) {
        return;
    }
    // Switched off at once, so it does not fire again while its step waits in the queue.
    trigger->Deactivate();
    const fd::ConditionData& fired = trigger->ConditionData();
    std::shared_ptr<StepData> step = GetStep(fired.CacheSourceId);
    if (step != nullptr) {
        const auto group = std::find_if(step->ConditionGroup.begin(), step->ConditionGroup.end(),
                                        [&](const ConditionGroup& g) { return g.Id == fired.CacheGroupId; });
        if (group != step->ConditionGroup.end() && group->ConditionData.size() > 1) {
            const auto condition =
                std::find_if(group->ConditionData.begin(), group->ConditionData.end(),
                             [&](const fd::ConditionData& c) { return c.ConditionId == fired.ConditionId; });
            if (condition != group->ConditionData.end()) {
                group->ConditionData.erase(condition);
            } else {
                // No record has the fired id, yet a condition was met: the group must still shrink
                // by one to get down to its last.
                group->ConditionData.erase(group->ConditionData.begin());
            }
            if (!group->AllowConditionIndex) {
                return;
            }
            // There is a front element, because the size was above 1 before the erase. The ids are
            // copied over, as the set-up gave them only to the condition it watched.
            fd::ConditionData& next = group->ConditionData.front();
            next.CacheSourceId = fired.CacheSourceId;
            next.CacheGroupId = fired.CacheGroupId;
            if (std::shared_ptr<IConditionTrigger> made =
                    Triggers().CreateConditionTrigger(next, ConditionSource::Tutorial)) {
                made->Activate();
            }
            return;
        }
        if (m_activeStep == nullptr && !step->NeedToSkip) {
            StartStep(step);
            return;
        }
    }
    // Kept for FinishStep, which starts the step once the running one ends, passes over a step
    // marked NeedToSkip and logs an error for an id without data.
    m_triggeredStepsQueue.push_back(trigger);
}

void GeneralTutorial::StartStep(const std::shared_ptr<StepData>& step) {
    m_hardBlockWarehouseClick = true;
    m_hardBlockLevelClick = true;
    m_activeStep = step;
    if (auto* analytics = Find<IQueltAnalytics>()) {
        analytics->OnTutorialStepActivate(step->StepId);
    }
    // A step ended by TutorialFinished can leave actions behind; they must not run as part of this
    // one.
    m_triggeredActionQueue.clear();
    m_actionCompletionStatus.clear();
    for (const StepActionData& action : step->StepActions) {
        m_triggeredActionQueue.push_back(action);
        m_actionCompletionStatus[action.Id] = false;
    }
    if (m_triggeredActionQueue.empty()) {
        FinishStep();
        return;
    }
    DeactivateStep(step->DeactivateSteps);
    StartNextActionFromQueue();
}

void GeneralTutorial::StartNextActionFromQueue() {
    while (!m_triggeredActionQueue.empty()) {
        // Moved out of the queue, so the action stays valid if a nested StartStep clears the queue
        // during StartAction.
        StepActionData action = std::move(m_triggeredActionQueue.front());
        m_triggeredActionQueue.pop_front();
        // Handled before the kind lookup: this type runs nothing and ends the step, even with more
        // actions queued behind it.
        if (action.Type == ConfigurableType::TutorialFinished) {
            FinishStep();
            return;
        }
        if (FindStepKind(action.Type) != nullptr) {
            StartAction(action);
            return;
        }
        engine::Log::Error("Can not find _boundHintStepsTypes " + ConfigurableTypeName(action.Type));
    }
    FinishStep();
}

void GeneralTutorial::StartAction(const StepActionData& action) {
    const StepKind* kind = FindStepKind(action.Type);
    std::shared_ptr<ConfigurableActionStep> made = kind->make(*jInjectionBinder);
    if (made == nullptr) {
        return;
    }
    // Set before StartTutorialStep, because an action may complete inside that call and
    // OnActionCompleted accepts only the object held here.
    m_activeAction = made;
    made->TutorialData = action.ActionData;
    made->ActionId = action.Id;
    made->StartTutorialStep();
    if (auto* analytics = Find<IQueltAnalytics>()) {
        analytics->OnTutorialActionActivate(action.Id, ConfigurableTypeName(action.Type));
    }
}

void GeneralTutorial::OnActionCompleted(TutorialViewBase* view) {
    auto* completed = dynamic_cast<ConfigurableActionStep*>(view);
    if (completed == nullptr) {
        return;
    }
    if (m_activeAction == nullptr || completed != m_activeAction.get()) {
        Logging::LogError(LoggingChannel::Tutorial,
                          "Completed action of step isn't equal to current active action of step.");
        return;
    }
    if (m_completionDepth == 0) {
        // Nothing of the earlier steps runs now but the one that reports: the others may go.
        std::erase_if(m_finishedActions,
                      [completed](const std::shared_ptr<ConfigurableActionStep>& finished) {
                          return finished.get() != completed;
                      });
    }
    // Actions that complete inside StartTutorialStep nest these calls. Only the outermost one, at
    // depth 0, purges m_finishedActions, since deeper down the earlier actions are still on the
    // call stack.
    ++m_completionDepth;
    completed->Deactivate();
    // The reference moves to m_finishedActions because `completed` may still be dispatching the
    // signal that led here; dropping the last one would destroy it in the middle of its own
    // method.
    m_finishedActions.push_back(std::move(m_activeAction));
    m_activeAction = nullptr;
    if (m_triggeredActionQueue.empty()) {
        FinishStep();
    } else {
        UpdateActionsStatus(completed->ActionId, true);
        StartNextActionFromQueue();
    }
    --m_completionDepth;
}

void GeneralTutorial::FinishStep() {
    if (m_activeStep != nullptr) {
        m_activeStep->IsCompleted = true;
        SaveCompletedStep(m_activeStep->StepId);
    }
    // Takes queued triggers until one starts a step; when that step ends, it comes back here for
    // the rest. The blockers thus stay on from one step to the next and are lifted when none
    // follows.
    while (!m_triggeredStepsQueue.empty()) {
        const std::shared_ptr<IConditionTrigger> trigger = m_triggeredStepsQueue.front();
        m_triggeredStepsQueue.pop_front();
        const int stepId = trigger->ConditionData().CacheSourceId;
        std::shared_ptr<StepData> step = GetStep(stepId);
        if (step == nullptr) {
            Logging::LogError(LoggingChannel::Tutorial, "Can't find data to step " + std::to_string(stepId));
            UnlockTutorialBlockers();
            return;
        }
        if (step->NeedToSkip) {
            continue;
        }
        StartStep(step);
        return;
    }
    UnlockTutorialBlockers();
}

void GeneralTutorial::SaveCompletedStep(int stepId) {
    Logging::Log(LoggingChannel::Tutorial, "--==Finish step " + std::to_string(stepId) + "==--");
    if (stepId == kTutorialCompletedStep) {
        if (auto* analytics = Find<IQueltAnalytics>()) {
            analytics->OnTutorialCompletedFirebase();
        }
    }
    // The finished step is marked too, so triggers of its other groups neither fire nor, if
    // already queued, start it again.
    DeactivateStep({stepId});
    jAnaliticsTutorialStepCompletedSignal->Dispatch(stepId);
    jInjectionBinder->GetInstance<IServerCommunicator>()
        ->Endpoints<ITutorialEndpoints>()
        .GeneralTutorialStepCompleted(
            stepId, [this](const std::vector<StepStatus>& status) { UpdateStepsStatus(status); });
    jCurrentTutorialStepFinishSignal->Dispatch(stepId);
    // Cleared last: a trigger that fires during the dispatches above still sees a running step and
    // is queued, where the loop in FinishStep picks it up.
    m_activeStep = nullptr;
}

void GeneralTutorial::DeactivateStep(const std::vector<int>& stepIds) {
    for (const int stepId : stepIds) {
        std::shared_ptr<StepData> step = GetStep(stepId);
        if (step == nullptr) {
            Logging::LogError(LoggingChannel::Tutorial, "Can't find step to deactivate with id " +
                                                            std::to_string(stepId) + ", check admin panel");
            return;
        }
        // Both halves are needed: the flag stops triggers that are already queued, Deactivate
        // those that have not fired yet.
        step->NeedToSkip = true;
        if (ITriggersService::TriggerList* triggers =
                Triggers().GetConditionsList(ConditionSource::Tutorial)) {
            for (const std::shared_ptr<IConditionTrigger>& trigger : *triggers) {
                if (trigger != nullptr && trigger->ConditionData().CacheSourceId == stepId) {
                    trigger->Deactivate();
                }
            }
        }
    }
}

// Gives the player back the swipe, the default input state, the HUD buttons and the building
// attentions, and clears the two flags StartStep set. A service that is not bound is passed over,
// so the rest is still unlocked.
void GeneralTutorial::UnlockTutorialBlockers() {
    if (auto* camera = Find<IGameCameraModel>()) {
        if (rx::ReactiveProperty<bool>* lock = camera->IsNeedToLockSwipeProperty()) {
            lock->SetValue(false);
        }
    }
    if (auto* engine = Find<engine::Engine>()) {
        if (auto* checker = engine->FindObjectOfType<InputLayerChecker>()) {
            checker->CurrentInputState = InputState::CreateDefault();
        }
    }
    if (auto* ui = Find<IUIManager>()) {
        for (const std::type_index type :
             {std::type_index(typeid(HudView)), std::type_index(typeid(BalancePanelView))}) {
            // A null view, or one that is no UIPanelView, gives a null cast and is left alone.
            if (auto* panel = dynamic_cast<UIPanelView*>(ui->GetActiveView(type))) {
                panel->SetButtonsAndTogglesEnabled(true);
            }
        }
    }
    jInteractBuildingAttentionsSignal->Dispatch(true);
    m_hardBlockWarehouseClick = false;
    m_hardBlockLevelClick = false;
}

void GeneralTutorial::SkipTutorial(std::function<void()> onSkipped) {
    // Both queues are emptied first, so that finishing the running step below finds no further
    // action or waiting step to start.
    m_triggeredStepsQueue.clear();
    m_triggeredActionQueue.clear();
    for (auto& [actionId, done] : m_actionCompletionStatus) {
        done = true;
    }
    // The running step is reported once, by its own id; without one nothing goes to the server.
    if (m_activeStep != nullptr && m_activeAction == nullptr) {
        m_activeStep->IsCompleted = true;
        SaveCompletedStep(m_activeStep->StepId);
    }
    if (auto* markers = Find<TutorialMapObjects>()) {
        markers->SetActive(false);
    }
    if (m_activeAction != nullptr) {
        // Its completion finds the queues empty and finishes (and reports) the step.
        std::shared_ptr<ConfigurableActionStep> running = m_activeAction;
        // The local copy keeps the object alive through its own completion, during which
        // m_activeAction is moved away.
        running->ForceCompleteStep();
    }
    if (onSkipped) {
        onSkipped();
    }
}

void GeneralTutorial::OnFinishGeneralTutorial() {
    // The graphics quality offer after the tutorial is not in the game: nothing to show.
}

}  // namespace fd
