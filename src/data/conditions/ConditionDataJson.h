#pragma once

// JSON forms of configured conditions. Only .cpp files include this header. Client-side members
// are neither read nor written.

#include <nlohmann/json.hpp>

#include "contracts/data/conditions/ConditionData.h"

namespace fd {

void from_json(const nlohmann::json& json, ConditionData& value);
void to_json(nlohmann::json& json, const ConditionData& value);
void from_json(const nlohmann::json& json, ConditionGroup& value);
void to_json(nlohmann::json& json, const ConditionGroup& value);

}  // namespace fd
