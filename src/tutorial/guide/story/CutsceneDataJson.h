#pragma once

#include <nlohmann/json_fwd.hpp>

#include "tutorial/guide/story/CutsceneData.h"

namespace fd {

// A record's missing field keeps its default; a collection without "Cutscenes" is empty.
void from_json(const nlohmann::json& json, CutsceneData& data);
void from_json(const nlohmann::json& json, CutscenesCollectionsAsset& asset);

}  // namespace fd
