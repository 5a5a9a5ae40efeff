#pragma once

// Readers of the tutorials' server data. Only .cpp files include this header. Every number is
// read with its range checked; a list member must be a JSON array (null or absent is empty), and
// a member kept as JSON must be of its kind (an object, or an array for a list), so a value that
// cannot be read fails the read as a whole.

#include <nlohmann/json.hpp>

#include "contracts/tutorial/configurable/HintType.h"
#include "contracts/tutorial/configurable/StepStatus.h"
#include "data/tutorial/TutorialData.h"

namespace fd {

void from_json(const nlohmann::json& json, TutorialPoint& value);
void from_json(const nlohmann::json& json, TutorialRect& value);
void from_json(const nlohmann::json& json, TutorialBuildingData& value);
void from_json(const nlohmann::json& json, TutorialProduceProductData& value);
void from_json(const nlohmann::json& json, TutorialActionData& value);
void from_json(const nlohmann::json& json, TutorialStepActionData& value);
void from_json(const nlohmann::json& json, MessageData& value);
void from_json(const nlohmann::json& json, ActionData& value);
void from_json(const nlohmann::json& json, StepActionData& value);
void from_json(const nlohmann::json& json, StepData& value);
void from_json(const nlohmann::json& json, SwitchStateDataOptions& value);
void from_json(const nlohmann::json& json, SwitchStateData& value);
void from_json(const nlohmann::json& json, GeneralTutorialData& value);
void from_json(const nlohmann::json& json, HintStepStatus& value);
void from_json(const nlohmann::json& json, StepStatus& value);
void from_json(const nlohmann::json& json, TutorialConfigDate& value);

}  // namespace fd
