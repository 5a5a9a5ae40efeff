#pragma once

#include <nlohmann/json_fwd.hpp>

#include "views/rendering/BuildingConfig.h"
#include "views/rendering/BuildingConfigsStorage.h"

namespace fd {

// The stored forms of the building settings assets:
//   BuildingConfig: {"BuildingId": 205, "Levels": [{"Level": 1, "View": "<template address>",
//                    "Sprite": "<sprite address>", "Collider": "...", "ShopItem": "..."}, ...]}
//   (every address optional). Throws nlohmann's errors on a bad shape.
void from_json(const nlohmann::json& json, BuildingConfig& config);
void from_json(const nlohmann::json& json, BuildingConfigsStorage& storage);

}  // namespace fd
