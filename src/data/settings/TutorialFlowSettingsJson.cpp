/*
 * Fills the tutorial flow settings from their JSON form, one entry per listed step in list order.
 * The steps are walked by from_json, which hands each HUD object to ReadHudState, and that calls
 * ReadButton once per panel. Missing parts fall back to buttons that are off.
 */
#include "data/settings/TutorialFlowSettingsJson.h"

#include <string>
#include <utility>

#include "core/logging/Logging.h"

namespace fd {
namespace {

void ReadButton(const nlohmann::json& hud, const char* key, ButtonState& button) {
    const auto it = hud.find(key);
    // Leaves the button as it came in, which is off because ReadHudState starts from a default
    // state.
    if (it == hud.end() || !it->is_object()) {
        return;
    }
    // The false default covers an absent key only; a present value that isn't a boolean, null
    // included, makes value() throw.
    button.IsActive = it->value("IsActive", false);
    button.IsInteractable = it->value("IsInteractable", false);
}

HudStateData ReadHudState(const nlohmann::json& hud) {
    HudStateData state;
    ReadButton(hud, "LevelPanel", state.LevelPanel);
    ReadButton(hud, "HappinessPanel", state.HappinessPanel);
    ReadButton(hud, "PopulationPanel", state.PopulationPanel);
    ReadButton(hud, "WarehousePanel", state.WarehousePanel);
    ReadButton(hud, "QuestsPanel", state.QuestsPanel);
    ReadButton(hud, "BuildingsPanel", state.BuildingsPanel);
    ReadButton(hud, "RoadPanel", state.RoadPanel);
    ReadButton(hud, "BalancePanel", state.BalancePanel);
    ReadButton(hud, "SettingsPanel", state.SettingsPanel);
    ReadButton(hud, "EditPanel", state.EditPanel);
    ReadButton(hud, "FoodSupplyPanel", state.FoodSupplyPanel);
    ReadButton(hud, "QuestStoryPanel", state.QuestStoryPanel);
    ReadButton(hud, "MarketplacePanel", state.MarketplacePanel);
    ReadButton(hud, "OrdersPanel", state.OrdersPanel);
    return state;
}

}  // namespace

void from_json(const nlohmann::json& json, TutorialFlowSettings& asset) {
    const auto steps = json.find("_tutorialSteps");
    if (steps == json.end() || !steps->is_array()) {
        return;
    }
    // Reached only when a list is present, so an empty list removes the current steps while a
    // missing one keeps them.
    asset._tutorialSteps.clear();
    for (const nlohmann::json& entry : *steps) {
        const auto step = entry.is_object() ? entry.find("_step") : entry.end();
        if (!entry.is_object() || step == entry.end() || !step->is_number_integer()) {
            Logging::LogError(
                LoggingChannel::Tutorial,
                "WRONG CONFIG! No \"_step\" in a step of TutorialFlowSettings: " + entry.dump());
            // One bad entry doesn't stop the load: [{"_step": 2}, {}, {"_step": 5}] logs one error
            // and yields two steps.
            continue;
        }
        const auto hud = entry.find("_hudState");
        asset._tutorialSteps.emplace_back(
            static_cast<StepType>(step->get<int>()),
            hud != entry.end() && hud->is_object() ? ReadHudState(*hud) : HudStateData{});
    }
}

}  // namespace fd
