#pragma once

#include <nlohmann/json_fwd.hpp>

#include "views/rendering/CameraRendererSettings.h"
#include "views/rendering/CarConfigsStorage.h"
#include "views/rendering/OrbConfigsStorage.h"
#include "views/rendering/ShipConfigStorage.h"

namespace fd {

// The stored forms of the orb, car and ship settings assets; a field left out keeps the value of a
// new asset, references are GUIDs:
//   OrbConfigsStorage: {"Configs": [{"ArtId": "coin", "OrbRef": "<GUID>"}], "Spread": 4, "Speed": 4,
//                       "Rotation": -27, "SpawnType": 0, "Groups": [{"normal": {"x": 0, "y": 1},
//                       "positions": [{"x": 1, "y": 2}]}], "TimeStart": 1, "TimeEnd": 2}
//   CarConfigsStorage: {"Configs": [{"ArtId": 3, "ViewRef": "<GUID>"}]}
//   ShipConfigStorage: {"Configs": [{"ArtId": "ferry", "ShipRef": "<GUID>"}]}
//   CameraRendererSettings: {"groups": [{"name": "characters", "enabled": true, "layer": 15,
//                       "textureSize": 512, "cameraSize": 2, "scale": 4, "distance": 5, "frameRate": 12,
//                       "material": {"name": "Impostor", "shader": "Unlit/Transparent"},
//                       "renderGroupLODs": [{"maxZoomLevel": 0.5, "frameRate": 4, "textureSize": 128}]}]}
// A spawn type other than 0, 1 or 2, a render group's layer outside 0..31, a negative texture size
// or frame rate, or a value of the wrong kind, is a conversion error.
void from_json(const nlohmann::json& json, OrbConfigsStorage& storage);
void from_json(const nlohmann::json& json, CarConfigsStorage& storage);
void from_json(const nlohmann::json& json, ShipConfigStorage& storage);
void from_json(const nlohmann::json& json, CameraRendererSettings& settings);

}  // namespace fd
