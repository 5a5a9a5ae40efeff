/*
 * Fills cut-scene records from parsed JSON. nlohmann finds both overloads by argument type, so
 * reading the collection calls the record reader for each entry it keeps.
 */
#include "tutorial/guide/story/CutsceneDataJson.h"

#include <nlohmann/json.hpp>

namespace fd {

void from_json(const nlohmann::json& json, CutsceneData& data) {
    data.AnimationObject = json.value("AnimationObject", std::string());
    data.AnimationClipName = json.value("AnimationClipName", std::string());
    data.OutroAnimationClipName = json.value("OutroAnimationClipName", std::string());
    data.OutroAnimationClipIsTrigger = json.value("OutroAnimationClipIsTrigger", false);
    data.Skippable = json.value("Skippable", false);
    data.clipToPlay = json.value("clipToPlay", std::string());
    data.MuteBackgroundMusic = json.value("MuteBackgroundMusic", true);
    // A partial colour is completed: {"r": 1} gives (1, 0, 0, 1). A value that is not an object
    // leaves the colour as it was.
    if (const auto color = json.find("BackgroundColor"); color != json.end() && color->is_object()) {
        data.BackgroundColor = engine::Color{color->value("r", 0.0f), color->value("g", 0.0f),
                                             color->value("b", 0.0f), color->value("a", 1.0f)};
    }
}

void from_json(const nlohmann::json& json, CutscenesCollectionsAsset& asset) {
    asset.Cutscenes.clear();
    if (const auto list = json.find("Cutscenes"); list != json.end() && list->is_array()) {
        for (const nlohmann::json& entry : *list) {
            // The record reader needs an object, as value() throws on other types. Dropped entries
            // take no index: [A, 5, B] puts B at 1.
            if (entry.is_object()) {
                asset.Cutscenes.push_back(entry.get<CutsceneData>());
            }
        }
    }
}

}  // namespace fd
