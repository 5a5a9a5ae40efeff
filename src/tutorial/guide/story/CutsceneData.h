#pragma once

#include <string>
#include <vector>

#include "platform/engine/Color.h"

namespace fd {

// One cut-scene of the collection: what the full-screen cut-scene panel shows.
struct CutsceneData {
    // The template of the animated object spawned under the panel; empty for none (the panel then
    // shows its matte and skip button only).
    std::string AnimationObject;
    // The intro's name; the spawned object starts its own animation and this is not read.
    std::string AnimationClipName;
    // The outro played on a skip: a trigger of the object's animator, or a state of it; empty for
    // none (a skip hides at once).
    std::string OutroAnimationClipName;
    bool OutroAnimationClipIsTrigger = false;
    engine::Color BackgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool Skippable = false;
    // A sound effect played with the cut-scene; empty for none.
    std::string clipToPlay;
    bool MuteBackgroundMusic = true;
};

// The game's cut-scenes in index order (the settings asset "CutscenesCollectionsAsset").
struct CutscenesCollectionsAsset {
    static constexpr const char* kAssetName = "CutscenesCollectionsAsset";

    std::vector<CutsceneData> Cutscenes;

    // The record at `index`; null for an index outside the collection.
    const CutsceneData* GetSceneByIndex(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < Cutscenes.size()
                   ? &Cutscenes[static_cast<std::size_t>(index)]
                   : nullptr;
    }
};

}  // namespace fd
