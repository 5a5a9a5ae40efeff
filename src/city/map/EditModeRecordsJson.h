#pragma once

// The JSON readers of the edit mode's records. A member that is null or absent keeps its default;
// a member of the wrong kind, or a number outside its field's range, fails the read. Only .cpp
// files include this header.

#include <nlohmann/json.hpp>

#include "city/map/EditModeRecords.h"

namespace fd {

class ConversionContext;

void Read(const nlohmann::json& json, EditModeLayout& value, ConversionContext& context);
void Read(const nlohmann::json& json, EditModeMapBuildingData& value, ConversionContext& context);
void Read(const nlohmann::json& json, EditModeStorageBuildingData& value, ConversionContext& context);
void Read(const nlohmann::json& json, EditModeLayoutData& value, ConversionContext& context);
void Read(const nlohmann::json& json, EditModeHappinessMap& value, ConversionContext& context);
void Read(const nlohmann::json& json, EditModeCreateRoadResponse& value, ConversionContext& context);
void Read(const nlohmann::json& json, EditModeDeleteRoadResponse& value, ConversionContext& context);

}  // namespace fd
