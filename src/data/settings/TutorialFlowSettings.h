#pragma once

#include <span>
#include <vector>

#include "contracts/tutorial/StepType.h"

namespace fd {

// Whether one HUD button shows and reacts during a step of the opening tutorial.
struct ButtonState {
    bool IsActive = false;
    bool IsInteractable = false;
};

// The HUD's buttons during one step of the opening tutorial.
struct HudStateData {
    ButtonState LevelPanel;
    ButtonState HappinessPanel;
    ButtonState PopulationPanel;
    ButtonState WarehousePanel;
    ButtonState QuestsPanel;
    ButtonState BuildingsPanel;
    ButtonState RoadPanel;
    ButtonState BalancePanel;
    ButtonState SettingsPanel;
    ButtonState EditPanel;
    ButtonState FoodSupplyPanel;
    ButtonState QuestStoryPanel;
    ButtonState MarketplacePanel;
    ButtonState OrdersPanel;
};

class TutorialStepData {
public:
    TutorialStepData() = default;
    TutorialStepData(StepType step, HudStateData hudState) : _step(step), _hudState(hudState) {}

    StepType Step() const { return _step; }
    const HudStateData& HudState() const { return _hudState; }

    StepType _step = StepType::None;
    HudStateData _hudState;
};

// The settings asset "TutorialFlowSettings": the HUD state of each step of the opening tutorial.
// The game ships it with no step listed. Bound in the context as one value.
class TutorialFlowSettings {
public:
    static constexpr const char* kAssetName = "TutorialFlowSettings";

    std::span<const TutorialStepData> TutorialSteps() const { return _tutorialSteps; }
    // The first entry of `step`; null when the asset lists none.
    const TutorialStepData* GetStepData(StepType step) const {
        for (const TutorialStepData& data : _tutorialSteps) {
            if (data.Step() == step) {
                return &data;
            }
        }
        return nullptr;
    }

    std::vector<TutorialStepData> _tutorialSteps;
};

}  // namespace fd
