#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "contracts/tutorial/configurable/ActionStep.h"
#include "platform/engine/Vector2Int.h"

namespace fd {

class MapObjectView;
class StepData;
struct GeneralTutorialData;

// The server-configured general tutorial.
class IGeneralTutorial {
public:
    IGeneralTutorial() = default;
    IGeneralTutorial(const IGeneralTutorial&) = delete;
    IGeneralTutorial& operator=(const IGeneralTutorial&) = delete;
    virtual ~IGeneralTutorial() = default;

    // The action step of the active step, or nullptr.
    virtual std::shared_ptr<ActionStep> GetCurrentStepAction() const = 0;
    // Whether a step of the general tutorial is active: by default, whether it has an action step.
    virtual bool IsGeneralTutorialActive() const { return GetCurrentStepAction() != nullptr; }
    // Whether the running step action is one that builds, merges or holds (a step that waits for a
    // building's request to go out first).
    virtual bool IsBuildingActionActive() const { return false; }
    // Whether the tutorial's configuration has been loaded.
    virtual bool IsGeneralTutorialAvailable() const { return false; }
    // The running step; null when none runs.
    virtual std::shared_ptr<StepData> GetCurrentStep() const { return nullptr; }
    // Loads the configuration from the server; `onLoaded` runs once it is in. A request that fails
    // goes to the common error handling and `onLoaded` does not run.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void UpdateTutorialData(std::function<void()> onLoaded) {
        if (onLoaded) {
            onLoaded();
        }
    }

    // Game elements a step switches off (panel switches); a tutorial that holds none keeps
    // everything on.
    virtual bool BlockTapOnDrop() const { return false; }
    virtual void BlockTapOnDrop(bool /*value*/) {}
    virtual bool LockMiniShopAfterConstruction() const { return false; }
    virtual void LockMiniShopAfterConstruction(bool /*value*/) {}
    virtual bool TutorialHardBlockLevelClick() const { return false; }
    virtual void TutorialHardBlockLevelClick(bool /*value*/) {}
    virtual bool NeedDisableBank() const { return false; }
    virtual void NeedDisableBank(bool /*value*/) {}
    virtual bool NeedDisableMiniShop() const { return false; }
    virtual void NeedDisableMiniShop(bool /*value*/) {}
    virtual bool NeedDisableOffer() const { return false; }
    virtual void NeedDisableOffer(bool /*value*/) {}
    virtual bool CanShowDiscoveryPanel() const { return true; }
    virtual void CanShowDiscoveryPanel(bool /*value*/) {}
    // The step data of the pending general tutorial; nullptr (or empty) when there is none.
    virtual const std::vector<std::shared_ptr<StepData>>* CurStepsData() const = 0;
    // Whether the tutorial has switched off the highlight of locked sectors, and the highlight of
    // the debris that yields a product a locked sector needs.
    virtual bool NeedDisableHighlightSector() const = 0;
    virtual void NeedDisableHighlightSector(bool value) = 0;
    virtual bool NeedDisableHighlightProductForSector() const = 0;
    virtual void NeedDisableHighlightProductForSector(bool value) = 0;

    // The members below are answered by the tutorial of the running game; the defaults serve doubles
    // that do not need them (no step restricts anything).

    // The one view that may still merge while the active step switches merging off for the
    // others; null when no step does.
    virtual MapObjectView* IsMergeAbilityDeactivatedExceptView() const { return nullptr; }
    // Set by a merge lesson while it runs (null again at its end); a tutorial that does not hold it
    // keeps nothing.
    virtual void IsMergeAbilityDeactivatedExceptView(MapObjectView* /*view*/) {}
    // The view the active step points the player at; null when none. Merging stays off meanwhile.
    virtual MapObjectView* IsTargetObjectView() const { return nullptr; }
    // Set by a drag lesson while it runs (null again at its end).
    virtual void IsTargetObjectView(MapObjectView* /*view*/) {}
    // Whether the active step switched merging off; the merge service clears it when it activates.
    virtual bool IsMergeAbilityDeactivated() const { return false; }
    virtual void IsMergeAbilityDeactivated(bool /*value*/) {}
    // Whether the current step action is a merge step (its merge is confirmed when it finishes).
    virtual bool IsMergeStepActive() const { return false; }
    // Whether the active step lets the player build on that cell.
    virtual bool IsBuildingApprovedByTutorial(engine::Vector2Int /*cell*/) const { return true; }
    // The active step waits (true) until the building it asked for is on the map.
    virtual void WaitUntil(bool /*value*/) {}
    virtual bool WaitUntil() const { return false; }
    // Whether the active step keeps the HUD from coming back when a panel closes.
    virtual bool DisableHudAppearance() const { return false; }
    // Whether the active step ignores taps on the HUD's terrain button.
    virtual bool BlockTapOnRoadButton() const { return false; }
    // Whether the active step ignores taps on locked sectors.
    virtual bool BlockTapOnLockedSector() const { return false; }

    // The flags a running tutorial action writes while it guides the player (set at its
    // activation, cleared at its deactivation); a tutorial that does not hold them keeps nothing.
    virtual void DisableHudAppearance(bool /*value*/) {}
    virtual void BlockTapOnRoadButton(bool /*value*/) {}
    virtual void BlockTapOnLockedSector(bool /*value*/) {}
    // Whether the tutorial lets the workers counter show its plus buttons (its panel switch
    // sets it).
    virtual bool IsActiveWorkersPlusButtons() const { return true; }
    virtual void IsActiveWorkersPlusButtons(bool /*value*/) {}
    // Whether a tutorial step drives the camera (the camera states then select nothing).
    virtual bool IsCameraControlledByTutorial() const { return false; }
    virtual void IsCameraControlledByTutorial(bool /*value*/) {}
    // Whether the active step keeps the idle merge cue from starting.
    virtual bool NeedDisableMergingCue() const { return false; }
    // Whether the tutorial keeps the warehouse panel closed (it closes again as it opens).
    virtual bool TutorialHardBlockWarehouseClick() const { return false; }
    // The step of that id among the tutorial's steps; null when it has none.
    virtual std::shared_ptr<StepData> GetStep(int /*stepId*/) const { return nullptr; }
    // The tutorial's configuration (steps and switch states); null while none is loaded.
    virtual const GeneralTutorialData* TutorialData() const { return nullptr; }
    // Starts the general tutorial from the player's saved step.
    virtual void StartTutorial() {}
    // Saves every step as completed without showing it; `onSkipped` (may be empty) runs after.
    // Taken by value: a tutorial that saves through the server keeps it until the answer.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void SkipTutorial(std::function<void()> onSkipped) {
        if (onSkipped) {
            onSkipped();
        }
    }
};

}  // namespace fd
