/*
 * Applies two lists of object handles inside a single Play call, with no work left for later
 * frames, and on cloning passes both lists through the clone map.
 */
#include "ui/framework/SceneObjectsSetActiveStatesEffect.h"

#include "platform/engine/CloneMap.h"

namespace fd {

void SceneObjectsSetActiveStatesEffect::Play() {
    BaseSpecialEffect::Play();
    for (const auto& target : TargetsToActivate) {
        if (engine::GameObject* object = target.Get()) {
            object->SetActive(true);
        }
    }
    for (const auto& target : TargetsToDeactivate) {
        if (engine::GameObject* object = target.Get()) {
            object->SetActive(false);
        }
    }
    Stop();
}

// Handles are replaced in place after the base has done its own step, so list order and length
// stay the same.
void SceneObjectsSetActiveStatesEffect::OnCloned(const engine::CloneMap& clones) {
    BaseSpecialEffect::OnCloned(clones);
    for (auto& target : TargetsToActivate) {
        target = clones.Remap(target);
    }
    for (auto& target : TargetsToDeactivate) {
        target = clones.Remap(target);
    }
}

}  // namespace fd
