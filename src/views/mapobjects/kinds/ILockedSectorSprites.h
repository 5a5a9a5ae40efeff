#pragma once

#include <vector>

#include "platform/engine/Material.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ui {
class SpriteRenderer;
}

// The sprites of a locked sector's art as the view components reach them: the flat list, or
// stacked states of which the front one shows, with the materials they take for highlight and
// focus (the art's sprite component, found on the inserted copy of the area template). States are
// addressed from the back: index GetStatesNumber() - 1 is the front. Main thread only.
class ILockedSectorSprites {
public:
    ILockedSectorSprites() = default;
    ILockedSectorSprites(const ILockedSectorSprites&) = default;
    ILockedSectorSprites& operator=(const ILockedSectorSprites&) = default;
    virtual ~ILockedSectorSprites() = default;

    virtual int GetStatesNumber() const = 0;
    // The sprites of a state by its index from the back (the flat list without a stack).
    virtual std::vector<ui::SpriteRenderer*> GetStateSprites(int stateIdx) const = 0;
    // The front state's first sprite; null when none.
    virtual ui::SpriteRenderer* GetSpriteRendererForCurrentState() const = 0;
    // The front state's sprites take the material (the others go back to the default one).
    virtual void SetHighlightingForCurrentState(const engine::MaterialPtr& material) = 0;
    // Every sprite takes the recorded default material, which is then forgotten.
    virtual void RevertMaterialToDefault() = 0;
    // Records the default material.
    virtual void SetIdleMaterial(engine::MaterialPtr material) = 0;
    // Dispatched with the number of states left after they changed.
    virtual signals::Signal<int>& OnStateIndexChanged() = 0;
};

}  // namespace fd
