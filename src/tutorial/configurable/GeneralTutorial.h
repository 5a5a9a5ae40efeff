#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/tutorial/configurable/StepStatus.h"
#include "data/tutorial/TutorialData.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace engine {
class Engine;
}
namespace ioc {
class Injector;
class InjectionBinder;
}  // namespace ioc

class AnaliticsTutorialStepCompletedSignal;
class ConditionTriggeredSignal;
class ConfigurableActionStep;
class CurrentTutorialStepFinishSignal;
class IConditionTrigger;
class IGameCameraModel;
class IQueltAnalytics;
class IServerCommunicator;
class ITriggersService;
class IUIManager;
class InteractBuildingAttentionsSignal;
class OnTutorialInited;
class SignalOnFinishTutorial;
class TutorialMapObjects;
class TutorialStepCompleteSignal;
class TutorialViewBase;

// The server-configured tutorial: its steps start when a condition group of theirs is fulfilled
// (condition triggers filed under the Tutorial source), run their step actions one after another
// as fresh step-kind objects (StepKinds.h), and a finished step goes to the server, to analytics
// and to CurrentTutorialStepFinishSignal. It holds the flags by which other units hold the player
// back while a step runs. Main thread only; calls re-enter (a trigger may start a step inside
// StartTutorial, a kind may complete inside its own start).
class GeneralTutorial final : public IGeneralTutorial, public IGameService {
public:
    GeneralTutorial();
    ~GeneralTutorial() override;

    void Inject(ioc::Injector& in);

    // IGameService: Init creates the step triggers and listens; Dispose stops listening.
    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    bool IsGeneralTutorialActive() const override { return m_activeStep != nullptr; }
    bool IsBuildingActionActive() const override;
    bool IsGeneralTutorialAvailable() const override { return m_data.has_value(); }
    std::shared_ptr<StepData> GetCurrentStep() const override { return m_activeStep; }
    std::shared_ptr<ActionStep> GetCurrentStepAction() const override;
    const std::vector<std::shared_ptr<StepData>>* CurStepsData() const override;
    const GeneralTutorialData* TutorialData() const override { return m_data ? &*m_data : nullptr; }
    std::shared_ptr<StepData> GetStep(int stepId) const override;
    bool IsBuildingApprovedByTutorial(engine::Vector2Int cell) const override;

    void UpdateTutorialData(std::function<void()> onLoaded) override;
    void StartTutorial() override;
    void SkipTutorial(std::function<void()> onSkipped) override;

    // The flags.
    bool BlockTapOnLockedSector() const override { return m_blockTapOnLockedSector; }
    void BlockTapOnLockedSector(bool value) override { m_blockTapOnLockedSector = value; }
    bool BlockTapOnRoadButton() const override { return m_blockTapOnRoadButton; }
    void BlockTapOnRoadButton(bool value) override { m_blockTapOnRoadButton = value; }
    bool BlockTapOnDrop() const override { return m_blockTapOnDrop; }
    void BlockTapOnDrop(bool value) override { m_blockTapOnDrop = value; }
    bool IsMergeAbilityDeactivated() const override { return m_isMergeAbilityDeactivated; }
    void IsMergeAbilityDeactivated(bool value) override { m_isMergeAbilityDeactivated = value; }
    MapObjectView* IsMergeAbilityDeactivatedExceptView() const override { return m_mergeExceptView; }
    void IsMergeAbilityDeactivatedExceptView(MapObjectView* view) override { m_mergeExceptView = view; }
    MapObjectView* IsTargetObjectView() const override { return m_targetView; }
    void IsTargetObjectView(MapObjectView* view) override { m_targetView = view; }
    bool LockMiniShopAfterConstruction() const override { return m_lockMiniShopAfterConstruction; }
    void LockMiniShopAfterConstruction(bool value) override { m_lockMiniShopAfterConstruction = value; }
    bool DisableHudAppearance() const override { return m_disableHudAppearance; }
    void DisableHudAppearance(bool value) override { m_disableHudAppearance = value; }
    bool TutorialHardBlockWarehouseClick() const override { return m_hardBlockWarehouseClick; }
    // Set as a step starts; the warehouse step clears it.
    void TutorialHardBlockWarehouseClick(bool value) { m_hardBlockWarehouseClick = value; }
    bool TutorialHardBlockLevelClick() const override { return m_hardBlockLevelClick; }
    void TutorialHardBlockLevelClick(bool value) override { m_hardBlockLevelClick = value; }
    bool NeedDisableBank() const override { return m_needDisableBank; }
    void NeedDisableBank(bool value) override { m_needDisableBank = value; }
    bool NeedDisableMiniShop() const override { return m_needDisableMiniShop; }
    void NeedDisableMiniShop(bool value) override { m_needDisableMiniShop = value; }
    bool NeedDisableOffer() const override { return m_needDisableOffer; }
    void NeedDisableOffer(bool value) override { m_needDisableOffer = value; }
    bool NeedDisableMergingCue() const override { return m_needDisableMergingCue; }
    // Written by the panel switches.
    void NeedDisableMergingCue(bool value) { m_needDisableMergingCue = value; }
    bool NeedDisableHighlightSector() const override { return m_needDisableHighlightSector; }
    void NeedDisableHighlightSector(bool value) override { m_needDisableHighlightSector = value; }
    bool NeedDisableHighlightProductForSector() const override { return m_needDisableHighlightProduct; }
    void NeedDisableHighlightProductForSector(bool value) override { m_needDisableHighlightProduct = value; }
    bool CanShowDiscoveryPanel() const override { return m_canShowDiscoveryPanel; }
    void CanShowDiscoveryPanel(bool value) override { m_canShowDiscoveryPanel = value; }
    bool IsCameraControlledByTutorial() const override { return m_cameraControlled; }
    void IsCameraControlledByTutorial(bool value) override { m_cameraControlled = value; }
    bool WaitUntil() const override { return m_waitUntil; }
    void WaitUntil(bool value) override { m_waitUntil = value; }
    bool IsActiveWorkersPlusButtons() const override { return m_workersPlusButtons; }
    void IsActiveWorkersPlusButtons(bool value) override { m_workersPlusButtons = value; }

    // The step-completion answer; not read.
    void UpdateStepsStatus(const std::vector<StepStatus>& /*status*/) {}
    void UpdateActionsStatus(int actionId, bool state) { m_actionCompletionStatus[actionId] = state; }
    // Stores a configuration as the server's answer does (tests, and the loading above).
    void SetTutorialData(GeneralTutorialData data) { m_data = std::move(data); }

    // The services are taken from the context when first used: the tutorial is asked for by many
    // units whose contexts (unit fixtures) hold no server, UI or camera, and it needs them only once
    // a configuration is loaded or a step runs.
    ioc::InjectionBinder* jInjectionBinder = nullptr;
    ConditionTriggeredSignal* jConditionTriggeredSignal = nullptr;
    TutorialStepCompleteSignal* jTutorialStepCompleteSignal = nullptr;
    SignalOnFinishTutorial* jSignalOnFinishTutorial = nullptr;
    OnTutorialInited* jOnTutorialInited = nullptr;
    InteractBuildingAttentionsSignal* jInteractBuildingAttentionsSignal = nullptr;
    AnaliticsTutorialStepCompletedSignal* jAnaliticsTutorialStepCompletedSignal = nullptr;
    CurrentTutorialStepFinishSignal* jCurrentTutorialStepFinishSignal = nullptr;

private:
    template <typename T>
    T* Find() const;
    ITriggersService& Triggers() const;
    void SetGeneralTutorialTriggers();
    void OnStepTriggered(const std::shared_ptr<IConditionTrigger>& trigger);
    void StartStep(const std::shared_ptr<StepData>& step);
    void StartNextActionFromQueue();
    void StartAction(const StepActionData& action);
    void OnActionCompleted(TutorialViewBase* view);
    void FinishStep();
    void SaveCompletedStep(int stepId);
    void DeactivateStep(const std::vector<int>& stepIds);
    void UnlockTutorialBlockers();
    void OnFinishGeneralTutorial();

    std::optional<GeneralTutorialData> m_data;
    std::shared_ptr<StepData> m_activeStep;
    std::shared_ptr<ConfigurableActionStep> m_activeAction;
    // Step objects that have completed: kept until no call of theirs can be on the stack.
    std::vector<std::shared_ptr<ConfigurableActionStep>> m_finishedActions;
    int m_completionDepth = 0;
    std::deque<std::shared_ptr<IConditionTrigger>> m_triggeredStepsQueue;
    std::deque<StepActionData> m_triggeredActionQueue;
    std::map<int, bool> m_actionCompletionStatus;
    signals::ConnectionGroup m_listeners;

    bool m_blockTapOnLockedSector = false;
    bool m_blockTapOnRoadButton = false;
    bool m_blockTapOnDrop = false;
    bool m_isMergeAbilityDeactivated = false;
    MapObjectView* m_mergeExceptView = nullptr;
    MapObjectView* m_targetView = nullptr;
    bool m_lockMiniShopAfterConstruction = false;
    bool m_disableHudAppearance = false;
    bool m_hardBlockWarehouseClick = false;
    bool m_hardBlockLevelClick = false;
    bool m_needDisableBank = false;
    bool m_needDisableMiniShop = false;
    bool m_needDisableOffer = false;
    bool m_needDisableMergingCue = false;
    bool m_needDisableHighlightSector = false;
    bool m_needDisableHighlightProduct = false;
    bool m_canShowDiscoveryPanel = true;
    bool m_cameraControlled = false;
    bool m_waitUntil = false;
    bool m_workersPlusButtons = true;
};

}  // namespace fd
