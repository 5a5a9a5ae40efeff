#pragma once

// The JSON readers of the edit mode's records. A member that is null or absent keeps its default;
// a member of the wrong kind, or a number outside its field's range, fails the read. Only .cpp
// files include this header.

#include <nlohmann/json.hpp>

#include "city/map/EditModeRecords.h"

namespace fd {

void from_json(const nlohmann::json& json, EditModeLayout& value);
void from_json(const nlohmann::json& json, EditModeMapBuildingData& value);
void from_json(const nlohmann::json& json, EditModeStorageBuildingData& value);
void from_json(const nlohmann::json& json, EditModeLayoutData& value);
void from_json(const nlohmann::json& json, EditModeHappinessMap& value);
void from_json(const nlohmann::json& json, EditModeCreateRoadResponse& value);
void from_json(const nlohmann::json& json, EditModeDeleteRoadResponse& value);

}  // namespace fd
