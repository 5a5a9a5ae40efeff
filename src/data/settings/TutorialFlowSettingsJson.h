#pragma once

// The stored form of the tutorial flow settings: {"_tutorialSteps": [{"_step": n, "_hudState":
// {"LevelPanel": {"IsActive", "IsInteractable"}, ...}}]}. A button left out stays off. Only .cpp
// files include this header.

#include <nlohmann/json.hpp>

#include "data/settings/TutorialFlowSettings.h"

namespace fd {

void from_json(const nlohmann::json& json, TutorialFlowSettings& asset);

}  // namespace fd
