#pragma once

// JSON forms of the settings assets' stored fields (the settings-asset store reads and writes
// them). Only .cpp files include this header. Reading: absent or null fields keep their current
// value, lists are replaced.

#include <nlohmann/json.hpp>

#include "data/settings/BuildSettingsAsset.h"
#include "data/settings/CityMapSettings.h"

namespace fd {

void to_json(nlohmann::json& json, const BuildSettingsAsset& asset);
void from_json(const nlohmann::json& json, BuildSettingsAsset& asset);

void to_json(nlohmann::json& json, const CityMapSettings& asset);
void from_json(const nlohmann::json& json, CityMapSettings& asset);

}  // namespace fd
