#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/framework/BaseSpecialEffect.h"

namespace fd {

// Switches scene objects on and off in one step: Play switches on every object to activate, then
// off every object to deactivate (an object in both ends switched off), and stops at once. Objects
// already gone are skipped. Copies keep both lists, remapped into the copy.
class SceneObjectsSetActiveStatesEffect final
    : public engine::CloneableComponent<SceneObjectsSetActiveStatesEffect, BaseSpecialEffect> {
public:
    std::vector<engine::ObjectRef<engine::GameObject>> TargetsToActivate;
    std::vector<engine::ObjectRef<engine::GameObject>> TargetsToDeactivate;

    void Play() override;

protected:
    void OnCloned(const engine::CloneMap& clones) override;
};

}  // namespace fd
