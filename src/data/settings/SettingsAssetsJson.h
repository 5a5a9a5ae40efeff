#pragma once

// JSON forms of the settings assets' stored fields (the settings-asset store reads and writes
// them). Only .cpp files include this header. Reading: absent or null fields keep their current
// value, lists are replaced.

#include <nlohmann/json.hpp>

#include "data/settings/BuildSettingsAsset.h"
#include "data/settings/CityMapSettings.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"

namespace fd {

void to_json(nlohmann::json& json, const BuildSettingsAsset& asset);
void from_json(const nlohmann::json& json, BuildSettingsAsset& asset);

void to_json(nlohmann::json& json, const CityMapSettings& asset);
void from_json(const nlohmann::json& json, CityMapSettings& asset);

// The view settings: references are GUID strings (empty or null: none); a footprint map is
// {"_datas": [{"Dimension": {"x", "y"}, "AssetReference"}]}; the gradient {"colorKeys": [{"color":
// {"r", "g", "b", "a"}, "time"}]}; the curve {"keys": [{"time", "value"}]}; the mode materials
// {"_materialSetting": [{"Key": mode, "Value": {"NeedAnimating", "TimeAnimation",
// "ReferenceMaterial"}}], "_fallbackSettings": the same form or null}; the order {"modes": [mode,
// ...]}. Modes are their numbers, 0 to 10; a mode listed twice in one map is an error.
void from_json(const nlohmann::json& json, GlobalMapObjectViewSettings& asset);

}  // namespace fd
